#include "ProcedurePicker.h"

#include "FocusRing.h"
#include "TextFit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

ProcedurePicker::ProcedurePicker(QWidget *parent)
    : QListWidget(parent)
{
    new FocusRing(this);
}

void ProcedurePicker::addRows(const QStringList &texts, int rowHeight)
{
    for (const QString &text : texts)
        new QListWidgetItem(text, this);
    setRowHeight(rowHeight);
}

void ProcedurePicker::setRowHeight(int rowHeight, int minimumPixels)
{
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The frame's inside, not the viewport: a hidden list resizes its viewport only once shown.
    const QSize textBox(contentsRect().width() - 2 * textMargin, rowHeight);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = item(i);
        row->setSizeHint(QSize(0, rowHeight));
        row->setFont(TextFit::fitting(font(), row->text(), textBox, false, minimumPixels));
    }
}

int ProcedurePicker::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ProcedurePicker::keyPressEvent(QKeyEvent *event)
{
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
