#include "MyWindow.h"

#include "Announcer.h"
#include "CalculationReply.h"
#include "CalculationRequest.h"
#include "ConnectionWarmer.h"
#include "Contrast.h"
#include "DayCount.h"
#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "FittingLabel.h"
#include "MainMenuBar.h"
#include "MyURLConnection.h"
#include "Placement.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "ScaledLayout.h"
#include "ServiceError.h"
#include "StartDatePicker.h"
#include "TextFit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

constexpr QRgb black = 0x000000;
constexpr QRgb darkGrey = 0xA9A9A9;
constexpr QRgb white = 0xFFFFFF;

constexpr QSize designedContent(750, 700);
constexpr int rowHeight = 26;
// Until the window manager has framed the window, room is kept for a title bar of this height.
constexpr QMargins expectedFrame(0, 30, 0, 0);
// Wayland tells a window nothing of the desktop's panels; room is kept for one of the usual size.
constexpr int unseenPanel = 48;

QSize outerSize(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A label's text colour is fixed by design; it is kept with the label so that a change of the
// desktop's appearance can draw it again, readable on the new window background.
const char *const fixedColour = "fixedColour";

void setLabelColour(QLabel *label, const QColor &colour)
{
    label->setProperty(fixedColour, colour);
    setTextColour(label, QPalette::WindowText, Contrast::onWindow(colour, label->window()->palette()));
}

// Sets up a label of the result area: colour first, then its settings.
template <class Label>
Label *setUp(Label *label, const char *name, const QColor &colour, ScaledLayout &layout, const QRect &geometry,
             int fontPixels = 0)
{
    setLabelColour(label, colour);
    label->setObjectName(QLatin1String(name));
    layout.place(label, geometry, fontPixels, fontPixels > 0);
    return label;
}

// The start and end dates: large bold type, drawn smaller only where a date would not fit.
FittingLabel *dateLabel(QWidget *parent, const char *name, const QColor &colour, ScaledLayout &layout,
                        const QRect &geometry)
{
    return setUp(new FittingLabel(parent, FittingLabel::OneLine), name, colour, layout, geometry, 32);
}

// A caption keeps the desktop's font, drawn smaller where a large desktop font would not fit.
FittingLabel *caption(QWidget *parent, const char *name, const QColor &colour, ScaledLayout &layout,
                      const QRect &geometry, const QString &text)
{
    FittingLabel *caption = setUp(new FittingLabel(parent, FittingLabel::OneLine), name, colour, layout, geometry);
    caption->setFittingText(text);
    return caption;
}

QString days(const QString &count)
{
    if (count.isEmpty())
        return QStringLiteral("no day count");
    return count == QLatin1String("1") ? QStringLiteral("1 day") : count + QStringLiteral(" days");
}

// What the note beside an end date says while the field holds another day count than the one
// the date was calculated for.
QString staleNote(const QString &answered, const QString &typed)
{
    if (typed.isEmpty())
        return QStringLiteral("This date is for %1. Type a day count and press Return.").arg(days(answered));
    return QStringLiteral("This date is for %1, not %2. Press Return to calculate it for %2.")
        .arg(days(answered), days(typed));
}

// What a label holding "Er ..." is called: the waiting text read aloud would be "er".
const char *const waitingName = "Calculating the end date";
const char *const noAnswerName = "No answer from the calculator service";

// What the note beside "Er ..." says once the latest calculation has ended without an end date.
QString lostNote()
{
    return QLatin1String(noAnswerName) + QStringLiteral(". Press Return to try again.");
}

QString unreadableNote(bool procedureChosen)
{
    if (!procedureChosen)
        return QStringLiteral("No procedure is chosen, and the calculator service sent no end date. Choose one "
                              "in the list.");
    return QStringLiteral("The calculator service sent no end date for these inputs. Press Return to try again.");
}

} // namespace

MyWindow *MyWindow::instance()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MyWindow *>(widget); window && !window->isHidden())
            return window;
    }
    return new MyWindow;
}

MyWindow::MyWindow(const ServiceEndpoint &endpoint, std::chrono::milliseconds requestTimeout)
    : m_requestTimeout(requestTimeout)
{
    setMenuBar(MainMenuBar::instance());
    setUpWindow();
    createControls(endpoint);
    fitToScreen(expectedFrame);
    appear();
}

MyWindow::~MyWindow()
{
    // The menu bar is shared for the whole run: take it back before QMainWindow deletes it.
    if (QWidget *bar = menuWidget())
        bar->setParent(nullptr);
}

void MyWindow::setUpWindow()
{
    setWindowTitle(QStringLiteral("Datewell"));
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setCentralWidget(new QWidget(this));
    // The content area, below an in-window menu bar, is 750 x 700 as designed.
    resize(designedContent + QSize(0, menuWidget()->sizeHint().height()));
}

void MyWindow::createControls(const ServiceEndpoint &endpoint)
{
    QWidget *content = centralWidget();

    m_connection = new MyURLConnection(endpoint, this);
    m_connection->setObjectName(QStringLiteral("MyURLConnection"));
    connect(m_connection, &MyURLConnection::ContentReceived, this, &MyWindow::MyURLConnection_ContentReceived);
    connect(m_connection, &MyURLConnection::ExchangeFailed, this, &MyWindow::MyURLConnection_ExchangeFailed);
    m_warmer = new ConnectionWarmer(this, m_connection);

    m_startDatePicker = new StartDatePicker(content);
    m_startDatePicker->setObjectName(QStringLiteral("StartDatePicker"));
    m_layout.place(m_startDatePicker, {20, 527, 139, 153}, StartDatePicker::fontPixels);
    connect(m_startDatePicker, &StartDatePicker::DateChanged, this, &MyWindow::StartDatePicker_DateChanged);

    m_dayCountPicker = new DayCountPicker(content);
    setTextColour(m_dayCountPicker, QPalette::Base, white);
    setTextColour(m_dayCountPicker, QPalette::Text, black);
    setTextColour(m_dayCountPicker, QPalette::PlaceholderText, QColor(0, 0, 0, 128)); // as on a light desktop
    m_dayCountPicker->setObjectName(QStringLiteral("DayCountPicker"));
    m_layout.place(m_dayCountPicker, {171, 527, 55, 23}, 16);
    m_dayCountPicker->setText(QStringLiteral("30"));
    m_dayCountPicker->setPlaceholderText(QStringLiteral("Days"));
    m_dayCountPicker->setToolTip(QStringLiteral("Days"));
    m_dayCountPicker->setAccessibleName(QStringLiteral("Day count"));
    m_dayCountPicker->setAccessibleDescription(QStringLiteral("The number of days the scrutiny period runs"));
    // The keyboard's way to do what the arrows do, and to count a typed day count at once.
    connect(m_dayCountPicker, &DayCountPicker::UpPressed, this, &MyWindow::DayCountPicker_UpPressed);
    connect(m_dayCountPicker, &DayCountPicker::DownPressed, this, &MyWindow::DayCountPicker_DownPressed);
    connect(m_dayCountPicker, &DayCountPicker::ReturnPressed, this, &MyWindow::DayCountPicker_ReturnPressed);
    // Typing sends nothing, but the end date must not pass for the answer to a count it is not for.
    connect(m_dayCountPicker, &QLineEdit::textChanged, this, &MyWindow::DayCountPicker_TextChanged);

    m_procedurePicker = new ProcedurePicker(content);
    m_procedurePicker->setObjectName(QStringLiteral("ProcedurePicker"));
    m_layout.place(m_procedurePicker, {20, 20, 710, 495}, 16);
    m_procedurePicker->setAccessibleName(QStringLiteral("Procedure"));
    m_procedurePicker->setAccessibleDescription(QStringLiteral("The legislative procedure whose scrutiny period ends"));
    m_procedurePicker->setSelectionMode(QAbstractItemView::SingleSelection);
    m_procedurePicker->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_procedurePicker->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_procedurePicker->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_procedurePicker->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_procedurePicker->setUniformItemSizes(true);
    m_procedurePicker->addRows(ProcedureCatalogue::entries(), rowHeight);
    connect(m_procedurePicker, &QListWidget::itemSelectionChanged, this, &MyWindow::ProcedurePicker_SelectionChanged);

    m_dayCountAdjuster = new DayCountAdjuster(content);
    m_dayCountAdjuster->setObjectName(QStringLiteral("DayCountAdjuster"));
    m_layout.place(m_dayCountAdjuster, {238, 527, 13, 23});
    connect(m_dayCountAdjuster, &DayCountAdjuster::UpPressed, this, &MyWindow::DayCountAdjuster_UpPressed);
    connect(m_dayCountAdjuster, &DayCountAdjuster::DownPressed, this, &MyWindow::DayCountAdjuster_DownPressed);

    m_endDateLabel = dateLabel(content, "AnticipatedScrutinyEndDateLabel", black, m_layout, {171, 627, 232, 37});
    // The end date goes into letters: Copy on its context menu, and from the keyboard wherever the
    // focus is (Ctrl+C stays with the day count field and the Edit menu).
    m_copyEndDate = new QAction(QStringLiteral("&Copy"), m_endDateLabel);
    m_copyEndDate->setObjectName(QStringLiteral("CopyEndDate"));
    m_copyEndDate->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    m_copyEndDate->setShortcutContext(Qt::WindowShortcut);
    connect(m_copyEndDate, &QAction::triggered, this, &MyWindow::CopyEndDate_Triggered);
    m_endDateLabel->addAction(m_copyEndDate);
    m_endDateLabel->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The result labels' names are their texts (the end date's says its waiting and no-answer
    // states in words); the description says what the text is (markEndDate).
    m_endDateCaption = caption(content, "AnticipatedScrutinyEndDateCaption", black, m_layout, {171, 660, 205, 20},
                               QStringLiteral("Anticipated scrutiny end date"));
    m_endDateCaption->hide();
    m_startDateLabel = dateLabel(content, "StartDateLabel", darkGrey, m_layout, {171, 555, 205, 40});
    m_startDateLabel->setFittingText(QStringLiteral("Untitled"));
    m_startDateLabel->setAccessibleDescription(QStringLiteral("Start date"));
    m_startDateCaption =
        caption(content, "StartDateCaption", darkGrey, m_layout, {171, 588, 205, 20}, QStringLiteral("Start date"));
    m_dayCountCaption =
        caption(content, "DayCountCaption", black, m_layout, {263, 527, 85, 20}, QStringLiteral("Day count"));
    m_procedureLabel =
        setUp(new FittingLabel(content, FittingLabel::Wrapped), "ProcedureLabel", black, m_layout, {171, 614, 559, 23});
    m_procedureLabel->setAccessibleDescription(QStringLiteral("The procedure, as the calculator service names it"));
    m_endDateNote =
        setUp(new FittingLabel(content, FittingLabel::Wrapped), "EndDateNote", black, m_layout, {411, 637, 319, 43});
    m_endDateNote->hide();
    m_announcer = new Announcer(content);

    // While the end date is for an earlier day count, or no end date came, Return calculates for
    // the inputs on screen from anywhere in the window, not only from the field.
    m_calculateAgain = new QShortcut(this);
    m_calculateAgain->setKeys({Qt::Key_Return, Qt::Key_Enter});
    m_calculateAgain->setEnabled(false);
    connect(m_calculateAgain, &QShortcut::activated, this, &MyWindow::CalculateAgain_Activated);
    markEndDate();

    setTabOrder(m_startDatePicker, m_dayCountPicker);
    setTabOrder(m_dayCountPicker, m_procedurePicker);
}

QRect MyWindow::workArea() const
{
    QRect area = screen()->availableGeometry();
    if (area == screen()->geometry() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        area.setTop(area.top() + unseenPanel);
    return area;
}

bool MyWindow::fitToScreen(const QMargins &frame)
{
    // The same layout, larger for a larger desktop font, smaller where the screen's work area has
    // no room for it: every control stays usable and the end date in view.
    const QSize room = workArea().size() - outerSize(frame) - QSize(0, menuWidget()->sizeHint().height());
    const double growth = ScaledLayout::fontGrowth(QApplication::font());
    const double factor = Placement::scaleToFit(designedContent, room, growth);
    if (std::abs(factor - m_layout.factor()) < 0.005)
        return false;
    m_layout.setFactor(factor, growth);
    // Rounded down: all rows stay in view.
    m_procedurePicker->setRowHeight(int(rowHeight * factor), std::max(1, m_layout.scaled(TextFit::smallestPixels)));
    resize(m_layout.scaled(designedContent.width()),
           m_layout.scaled(designedContent.height()) + menuWidget()->sizeHint().height());
    return true;
}

void MyWindow::place(const QMargins &frame)
{
    // The position of a window is that of its frame, title bar included.
    move(Placement::centred(size() + outerSize(frame), workArea()));
}

void MyWindow::firstFrameDrawn()
{
    // Now the window manager's frame is known: if it takes more room than was kept, fit again.
    if (const QWindow *handle = windowHandle(); handle && fitToScreen(handle->frameMargins()))
        place(handle->frameMargins());
    // Not before: nothing the connection does may delay the first frame.
    m_warmer->start();
}

void MyWindow::appear()
{
    place(expectedFrame);
    show();
    // Without a window manager nobody else would make the new window the active one.
    activateWindow();
}

bool MyWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activated();
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Paint && !m_drawn) {
        m_drawn = true;
        // Posted, so that the frame being drawn is finished first.
        QTimer::singleShot(0, this, &MyWindow::firstFrameDrawn);
    }
    return handled;
}

void MyWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        for (QLabel *label : centralWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            setLabelColour(label, label->property(fixedColour).value<QColor>());
        markEndDate();
    }
    QMainWindow::changeEvent(event);
}

void MyWindow::Calculate()
{
    const QString procedureCode = QString::number(ProcedureCatalogue::codeForRow(m_procedurePicker->selectedRow()));
    m_endDateLabel->setFittingText(QStringLiteral("Er ..."));
    m_endDateLabel->setAccessibleName(QLatin1String(waitingName));
    m_answeredDayCount.reset();
    m_failureNote.clear();
    markEndDate();
    // Said with the inputs it is for, as is the answer: a stepped count or a moved date is heard
    // whichever control has the focus, and whichever of the two a screen reader gets to say.
    const QString count = m_dayCountPicker->text();
    m_spokenInputs = QStringLiteral("for %1 from %2")
                         .arg(days(count), StartDatePicker::spokenDate(m_startDatePicker->selectedDate()));
    m_announcer->announce(QLatin1String(waitingName) + QLatin1Char(' ') + m_spokenInputs);
    try {
        MyURLConnection *connection = m_connection;
        const QString startDate = CalculationRequest::startDateText(m_startDatePicker->selectedDate());
        const QString dayCount = m_dayCountPicker->text();
        const QString url = CalculationRequest::url(connection->serviceHost(), startDate, procedureCode, dayCount);
        connection->Send("GET", url, m_requestTimeout);
        m_sentDayCount = dayCount;
    } catch (const std::exception &error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    } catch (...) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("The calculation could not be started."));
    }
}

void MyWindow::markEndDate()
{
    const bool stale = m_answeredDayCount && *m_answeredDayCount != m_dayCountPicker->text();
    const bool failed = !m_failureNote.isEmpty();
    setLabelColour(m_endDateLabel, black);
    if (stale) {
        // Dimmed, yet still readable: the date stays there to compare with, but plainly not as
        // the answer for what the field now holds.
        const QColor window = palette().color(QPalette::Window);
        const QColor drawn = m_endDateLabel->palette().color(QPalette::WindowText);
        setTextColour(m_endDateLabel, QPalette::WindowText,
                      Contrast::atLeast(Contrast::dimmed, Contrast::mixed(drawn, window, 0.55), {window}));
        m_endDateNote->setFittingText(staleNote(*m_answeredDayCount, m_dayCountPicker->text()));
    } else if (failed) {
        m_endDateNote->setFittingText(m_failureNote);
    }
    m_endDateNote->setVisible(stale || failed);
    m_calculateAgain->setEnabled(stale || failed);
    m_copyEndDate->setEnabled(m_answeredDayCount.has_value());
    m_endDateLabel->setAccessibleDescription(
        stale ? QStringLiteral("Anticipated scrutiny end date for %1; the day count field now holds %2")
                    .arg(days(*m_answeredDayCount), days(m_dayCountPicker->text()))
              : QStringLiteral("Anticipated scrutiny end date"));
}

void MyWindow::showStartDate()
{
    m_startDateLabel->setFittingText(CalculationRequest::startDateText(m_startDatePicker->selectedDate()));
}

void MyWindow::Event_Activated()
{
    showStartDate();
}

void MyWindow::StartDatePicker_DateChanged()
{
    showStartDate();
    instance()->Calculate();
}

void MyWindow::ProcedurePicker_SelectionChanged()
{
    instance()->Calculate();
}

void MyWindow::DayCountPicker_ReturnPressed()
{
    instance()->Calculate();
}

void MyWindow::DayCountPicker_TextChanged()
{
    markEndDate();
}

void MyWindow::CalculateAgain_Activated()
{
    instance()->Calculate();
}

void MyWindow::CopyEndDate_Triggered()
{
    QGuiApplication::clipboard()->setText(m_endDateLabel->text());
}

void MyWindow::DayCountPicker_UpPressed()
{
    stepDayCount(+1);
}

void MyWindow::DayCountPicker_DownPressed()
{
    stepDayCount(-1);
}

void MyWindow::DayCountAdjuster_UpPressed()
{
    stepDayCount(+1);
}

void MyWindow::DayCountAdjuster_DownPressed()
{
    stepDayCount(-1);
}

void MyWindow::stepDayCount(int step)
{
    m_dayCountPicker->write(DayCount::stepped(m_dayCountPicker->text(), step));
    instance()->Calculate();
}

void MyWindow::MyURLConnection_ContentReceived(const QString &, int, const QByteArray &body)
{
    CalculationReply reply;
    try {
        reply = CalculationReply::read(body);
    } catch (const ServiceError &) {
        // An unreadable reply changes none of the results shown; the note says what came.
        showNoAnswer(unreadableNote(m_procedurePicker->selectedRow() >= 0));
        return;
    }
    m_endDateCaption->show();
    m_endDateLabel->setFittingText(reply.anticipatedScrutinyEndDate);
    m_procedureLabel->setFittingText(reply.procedure);
    m_answeredDayCount = m_sentDayCount;
    markEndDate();
    m_endDateLabel->setAccessibleName(QString()); // its text, the date
    m_announcer->announce(
        QStringLiteral("Anticipated scrutiny end date %1, %2").arg(reply.anticipatedScrutinyEndDate, m_spokenInputs));
}

void MyWindow::MyURLConnection_ExchangeFailed()
{
    showNoAnswer(lostNote());
}

void MyWindow::showNoAnswer(const QString &note)
{
    // "Er ..." stays on screen until the next calculation; the note and a screen reader say why.
    m_failureNote = note;
    markEndDate();
    m_endDateLabel->setAccessibleName(QLatin1String(noAnswerName));
    m_announcer->announce(note);
}
