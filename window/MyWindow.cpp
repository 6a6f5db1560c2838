#include "MyWindow.h"

#include "CalculationReply.h"
#include "CalculationRequest.h"
#include "ConnectionWarmer.h"
#include "DayClock.h"
#include "DayCount.h"
#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "ExchangeDeadline.h"
#include "FittingLabel.h"
#include "MyURLConnection.h"
#include "OutsideText.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "ResultArea.h"
#include "ScaledLayout.h"
#include "ScreenFit.h"
#include "ServiceError.h"
#include "SpokenDate.h"
#include "StartDatePicker.h"
#include "TextColour.h"
#include "accessibility/Announcer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr QRgb black = 0x000000;
constexpr QRgb darkGrey = 0xA9A9A9;
constexpr QRgb white = 0xFFFFFF;

constexpr QSize designedContent(750, 700);
constexpr int rowHeight = 26;

// Sets up a label of the result area: colour first, then its settings.
FittingLabel *setUp(FittingLabel *label, const char *name, const QColor &colour, ScaledLayout &layout,
                    const QRect &geometry, int fontPixels = 0)
{
    TextColour::fix(label, colour);
    label->setObjectName(QLatin1String(name));
    layout.placeFitting(label, geometry, fontPixels, fontPixels > 0);
    return label;
}

// The start and end dates: large bold type, drawn smaller only where a date would not fit.
FittingLabel *dateLabel(QWidget *parent, const char *name, const QColor &colour, ScaledLayout &layout,
                        const QRect &geometry)
{
    return setUp(new FittingLabel(parent, FittedText::OneLine), name, colour, layout, geometry, 32);
}

// A caption keeps the desktop's font, drawn smaller where a large desktop font would not fit.
FittingLabel *caption(QWidget *parent, const char *name, const QColor &colour, ScaledLayout &layout,
                      const QRect &geometry, const QString &text)
{
    FittingLabel *caption = setUp(new FittingLabel(parent, FittedText::OneLine), name, colour, layout, geometry);
    caption->setFittingText(text);
    return caption;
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

MyWindow::MyWindow(const ServiceEndpoint &endpoint, std::chrono::milliseconds requestTimeout,
                   ExchangeDeadline *deadline, DayClock *days)
    : m_requestTimeout(requestTimeout)
{
    if (auto *shared = qobject_cast<QMenuBar *>(qApp->property(sharedMenuBarProperty).value<QObject *>()))
        setMenuBar(shared);
    setUpWindow();
    createControls(endpoint, deadline, days);
    m_fit->fitCentred();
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
    // menuBar() makes an empty bar where start-up made none, so the window always has one.
    resize(designedContent + QSize(0, menuBar()->sizeHint().height()));
}

void MyWindow::createControls(const ServiceEndpoint &endpoint, ExchangeDeadline *deadline, DayClock *days)
{
    // The exchanges and every wait on them keep one clock.
    if (!deadline)
        deadline = new ExchangeDeadline;
    if (!days)
        days = new DayClock;
    days->setParent(this);
    // In the order of the design, the connection first; each control gets its colours, then its
    // settings, then its handlers.
    createConnection(endpoint, deadline);
    createStartDatePicker(*days);
    createDayCountPicker();
    createProcedurePicker();
    createDayCountAdjuster();
    createResultArea(*deadline);

    setTabOrder(m_startDatePicker, m_dayCountPicker);
    setTabOrder(m_dayCountPicker, m_procedurePicker);

    m_fit = new ScreenFit(this, m_layout, designedContent);
    // Rounded down: all rows stay in view.
    connect(m_fit, &ScreenFit::Fitted, this,
            [this] { m_procedurePicker->setRowHeight(int(rowHeight * m_layout.factor())); });
}

void MyWindow::createConnection(const ServiceEndpoint &endpoint, ExchangeDeadline *deadline)
{
    m_connection = new MyURLConnection(endpoint, this, deadline);
    m_connection->setObjectName(QStringLiteral("MyURLConnection"));
    connect(m_connection, &MyURLConnection::ContentReceived, this, &MyWindow::MyURLConnection_ContentReceived);
    connect(m_connection, &MyURLConnection::ExchangeFailed, this, &MyWindow::MyURLConnection_ExchangeFailed);
    m_warmer = new ConnectionWarmer(this, m_connection);
}

void MyWindow::createStartDatePicker(const DayClock &days)
{
    m_startDatePicker = new StartDatePicker(days, centralWidget());
    m_startDatePicker->setObjectName(QStringLiteral("StartDatePicker"));
    m_layout.place(m_startDatePicker, {20, 527, 139, 153}, StartDatePicker::fontPixels);
    connect(m_startDatePicker, &StartDatePicker::DateChanged, this, &MyWindow::StartDatePicker_DateChanged);
    connect(m_startDatePicker, &StartDatePicker::DateTyped, this, &MyWindow::StartDatePicker_DateTyped);
    connect(m_startDatePicker, &StartDatePicker::TypingDropped, this, &MyWindow::StartDatePicker_TypingDropped);
}

void MyWindow::createDayCountPicker()
{
    m_dayCountPicker = new DayCountPicker(centralWidget());
    TextColour::set(m_dayCountPicker, QPalette::Base, white);
    TextColour::set(m_dayCountPicker, QPalette::Text, black);
    TextColour::set(m_dayCountPicker, QPalette::PlaceholderText, QColor(0, 0, 0, 128)); // as on a light desktop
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
    connect(m_dayCountPicker, &DayCountPicker::PasteRefused, this, &MyWindow::DayCountPicker_PasteRefused);
    // Typing sends nothing, but the end date must not pass for the answer to a count it is not for.
    connect(m_dayCountPicker, &QLineEdit::textChanged, this, &MyWindow::DayCountPicker_TextChanged);
}

void MyWindow::createProcedurePicker()
{
    m_procedurePicker = new ProcedurePicker(centralWidget());
    m_procedurePicker->setObjectName(QStringLiteral("ProcedurePicker"));
    m_layout.placeFitting(m_procedurePicker, {20, 20, 710, 495}, 16);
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
    connect(m_procedurePicker, &ProcedurePicker::PastePressed, this, &MyWindow::ProcedurePicker_PastePressed);
}

void MyWindow::createDayCountAdjuster()
{
    m_dayCountAdjuster = new DayCountAdjuster(centralWidget());
    m_dayCountAdjuster->setObjectName(QStringLiteral("DayCountAdjuster"));
    m_layout.place(m_dayCountAdjuster, {238, 527, 13, 23});
    connect(m_dayCountAdjuster, &DayCountAdjuster::UpPressed, this, &MyWindow::DayCountAdjuster_UpPressed);
    connect(m_dayCountAdjuster, &DayCountAdjuster::DownPressed, this, &MyWindow::DayCountAdjuster_DownPressed);
}

void MyWindow::createResultArea(const ExchangeDeadline &clock)
{
    QWidget *content = centralWidget();
    FittingLabel *endDate = dateLabel(content, "AnticipatedScrutinyEndDateLabel", black, m_layout, {171, 627, 232, 37});
    // The result labels' names are their texts (the end date's says its waiting and no-answer
    // states in words); the description says what the text is.
    FittingLabel *endDateCaption = caption(content, "AnticipatedScrutinyEndDateCaption", black, m_layout,
                                           {171, 660, 205, 20}, QStringLiteral("Anticipated scrutiny end date"));
    m_startDateLabel = dateLabel(content, "StartDateLabel", darkGrey, m_layout, {171, 555, 205, 40});
    m_startDateLabel->setFittingText(QStringLiteral("Untitled"));
    m_startDateLabel->setAccessibleDescription(QStringLiteral("Start date"));
    caption(content, "StartDateCaption", darkGrey, m_layout, {171, 588, 205, 20}, QStringLiteral("Start date"));
    caption(content, "DayCountCaption", black, m_layout, {263, 527, 85, 20}, QStringLiteral("Day count"));
    FittingLabel *procedure =
        setUp(new FittingLabel(content, FittedText::Wrapped), "ProcedureLabel", black, m_layout, {171, 614, 559, 23});
    procedure->setAccessibleDescription(QStringLiteral("The procedure, as the calculator service names it"));
    FittingLabel *note =
        setUp(new FittingLabel(content, FittedText::Wrapped), "EndDateNote", black, m_layout, {411, 637, 319, 43});
    m_result = new ResultArea({endDate, endDateCaption, procedure, note}, new Announcer(content), clock, this);
    m_result->dayCountTyped(m_dayCountPicker->text());
    connect(m_result, &ResultArea::CalculateAgain, this, &MyWindow::CalculateAgain_Activated);
}

void MyWindow::firstFrameDrawn()
{
    m_fit->frameDrawn();
    // Not before: nothing the connection does may delay the first frame.
    m_warmer->start();
}

void MyWindow::appear()
{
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
            TextColour::redraw(label);
        m_result->redraw();
    }
    // The desktop's font reaches the window alone: its controls' fonts are the layout's.
    if (event->type() == QEvent::FontChange && m_fit)
        m_fit->desktopFontChanged();
    QMainWindow::changeEvent(event);
}

void MyWindow::Calculate()
{
    const QString procedureCode = QString::number(ProcedureCatalogue::codeForRow(m_procedurePicker->selectedRow()));
    m_result->calculationStarted({m_dayCountPicker->text(), SpokenDate::withWeekday(m_startDatePicker->selectedDate()),
                                  m_procedurePicker->selectedRow() >= 0});
    try {
        MyURLConnection *connection = m_connection;
        const QString startDate = CalculationRequest::startDateText(m_startDatePicker->selectedDate());
        const QString dayCount = m_dayCountPicker->text();
        const QString url = CalculationRequest::url(connection->serviceHost(), startDate, procedureCode, dayCount);
        connection->Send("GET", url, m_requestTimeout);
    } catch (const std::exception &error) {
        m_result->calculationNotStarted();
        warn(QString::fromUtf8(error.what()));
    } catch (...) {
        m_result->calculationNotStarted();
        warn(QStringLiteral("The calculation could not be started."));
    }
}

void MyWindow::warn(const QString &message)
{
    // An error's message may quote what came from outside: shown as its characters, never as markup.
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MyWindow::takesPaste(const QWidget *focused) const
{
    return focused == m_procedurePicker || focused == m_dayCountPicker || m_startDatePicker->takesPaste(focused);
}

void MyWindow::paste(QWidget *focused)
{
    if (focused == m_dayCountPicker)
        m_dayCountPicker->pasteClipboard();
    else
        m_startDatePicker->paste(QClipboard::Clipboard);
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

void MyWindow::StartDatePicker_DateTyped(const TypedDate::Reading &reading)
{
    // A taken date has changed the date as any other way does; what is left to say is how a
    // date in numbers was read, or why a text was refused.
    if (!reading.date.isValid())
        m_result->inputRefused(reading.refusal);
    else
        m_result->startDateTaken(reading.sayHowRead ? SpokenDate::withWeekday(reading.date) : QString());
}

void MyWindow::StartDatePicker_TypingDropped()
{
    m_result->refusedTextDropped();
}

void MyWindow::ProcedurePicker_PastePressed()
{
    m_startDatePicker->paste(QClipboard::Clipboard);
}

void MyWindow::DayCountPicker_PasteRefused(const QString &text)
{
    m_result->inputRefused(
        QStringLiteral("A day count is at most three digits: %1 was not pasted.").arg(OutsideText::quoted(text)));
}

void MyWindow::ProcedurePicker_SelectionChanged()
{
    instance()->Calculate();
}

void MyWindow::DayCountPicker_ReturnPressed()
{
    // The same inputs again would only be refused again: the refusal is said once more instead.
    if (m_result->refusedAsGiven())
        m_result->remindOfRefusal();
    else
        instance()->Calculate();
}

void MyWindow::DayCountPicker_TextChanged()
{
    m_result->dayCountTyped(m_dayCountPicker->text());
}

void MyWindow::CalculateAgain_Activated()
{
    instance()->Calculate();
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

void MyWindow::MyURLConnection_ContentReceived(const QString &, int status, const QByteArray &body)
{
    try {
        m_result->answered(CalculationReply::read(body));
    } catch (const ServiceError &) {
        // An unreadable reply changes none of the results shown; the note says what came. A 4xx
        // status is the service refusing the inputs themselves: asking again would not help.
        if (status >= 400 && status <= 499)
            m_result->noAnswer(ResultArea::NoAnswer::Refused, CalculationReply::refusalReason(body));
        else
            m_result->noAnswer(ResultArea::NoAnswer::Unreadable);
    }
}

void MyWindow::MyURLConnection_ExchangeFailed()
{
    m_result->noAnswer(ResultArea::NoAnswer::Lost);
}
