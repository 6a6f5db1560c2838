#pragma once

#include "TextFit.h"

#include <QElapsedTimer>
#include <QListWidget>

// The procedure list: one row per catalogue entry, all of them in view at once. Once a row is
// selected no click or key can clear the selection. Letters typed in quick succession pick the
// next row that starts with them; one letter repeated steps through the rows starting with it.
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

    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void updateGeometries() override;

private:
    // The first row from start on, round to the top, whose text starts with the prefix; -1 if none.
    int rowStartingWith(const QString &prefix, int start) const;

    QString m_typed; // the letters typed so far in quick succession
    QElapsedTimer m_sinceTyped;
};
