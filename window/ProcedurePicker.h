#pragma once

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

    // The selected row, or -1 when none is.
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void updateGeometries() override;
};
