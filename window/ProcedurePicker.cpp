#include "ProcedurePicker.h"

#include "FocusRing.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

ProcedurePicker::ProcedurePicker(QWidget *parent)
    : QListWidget(parent)
{
    new FocusRing(this);
}

void ProcedurePicker::addRows(const QStringList &texts, int rowHeight)
{
    for (const QString &text : texts) {
        new QListWidgetItem(text, this);
        m_texts.append(FittedText(font(), FittedText::OneLine, m_minimumPixels));
        m_texts.last().setText(text);
    }
    setRowHeight(rowHeight);
}

void ProcedurePicker::setRowHeight(int rowHeight)
{
    m_rowHeight = rowHeight;
    fitRows();
}

void ProcedurePicker::setFullSize(const QFont &font, int minimumPixels)
{
    m_minimumPixels = minimumPixels;
    setFont(font);
    fitRows();
}

void ProcedurePicker::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitRows();
}

void ProcedurePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitRows();
    QListWidget::changeEvent(event);
}

void ProcedurePicker::focusInEvent(QFocusEvent *event)
{
    // Qt draws the whole list again as it takes the focus, for the selection's colours: by a
    // click, that would come before the click's answer on screen ("Er ..."). The list is drawn
    // again in the frame after, posted below the priority of Qt's own request to draw the window.
    viewport()->setUpdatesEnabled(false);
    QListWidget::focusInEvent(event);
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
}

void ProcedurePicker::customEvent(QEvent *event)
{
    if (event->type() == QEvent::User)
        viewport()->setUpdatesEnabled(true); // which draws it whole
    QListWidget::customEvent(event);
}

void ProcedurePicker::fitRows()
{
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The frame's inside, not the viewport: a hidden list resizes its viewport only once shown.
    const QSize textBox(contentsRect().width() - 2 * textMargin, m_rowHeight);
    for (int i = 0; i < int(m_texts.size()); ++i) {
        FittedText &text = m_texts[i];
        text.setFullSize(font(), m_minimumPixels);
        text.setRoom(textBox);
        QListWidgetItem *row = item(i);
        row->setSizeHint(QSize(0, m_rowHeight));
        row->setFont(text.font());
    }
}

int ProcedurePicker::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ProcedurePicker::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        emit PastePressed();
        event->accept();
        return;
    }
    // Entering the list marks its first row current without selecting it; the first Up or Down
    // then picks that row rather than moving past the one the person sees marked.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && selectedRow() < 0
        && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
        // The current row stays, so the list tells screen readers of it itself, as a move would.
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&focus);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ProcedurePicker::keyboardSearch(const QString &search)
{
    const bool quick = m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
    m_sinceTyped.start();
    m_typed = quick ? m_typed + search : search;
    if (m_typed.isEmpty())
        return;
    // A new letter, or one letter again, looks past the selected row; a longer prefix may still
    // be the selected row's.
    const bool oneLetter = m_typed.count(m_typed.front()) == m_typed.size();
    const int selected = selectedRow();
    const int start = oneLetter ? selected + 1 : std::max(selected, 0);
    const int row = rowStartingWith(oneLetter ? m_typed.left(1) : m_typed, start);
    if (row >= 0)
        setCurrentIndex(model()->index(row, 0));
}

int ProcedurePicker::rowStartingWith(const QString &prefix, int start) const
{
    for (int i = 0; i < count(); ++i) {
        const int row = (start + i) % count();
        if (item(row)->text().startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

QItemSelectionModel::SelectionFlags ProcedurePicker::selectionCommand(const QModelIndex &index, const QEvent *) const
{
    // Selecting another row replaces the selection; nothing else (Ctrl+click, Ctrl+Space, a click
    // beside the rows) may touch it.
    if (!index.isValid() || selectionModel()->isSelected(index))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void ProcedurePicker::updateGeometries()
{
    QListWidget::updateGeometries();
    // The rows are laid out to fit; the list never scrolls, not even by the pixel the frame takes.
    verticalScrollBar()->setRange(0, 0);
}
