#pragma once

#include "TextFit.h"

#include <QListWidget>

// The procedure list: one row per catalogue entry, all of them in view at once. Once a row is
// selected no click or key can clear the selection.
class ProcedurePicker : public QListWidget
{
    Q_OBJECT

public:
    explicit ProcedurePicker(QWidget *parent);

    // One row per text, each drawn small enough to be read whole.
    void addRows(const QStringList &texts, int rowHeight);
    // Every row this high, its text fitted again to the list's font, no smaller than the minimum.
    void setRowHeight(int rowHeight, int minimumPixels = TextFit::smallestPixels);

    // The selected row, or -1 when none is.
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void updateGeometries() override;
};
