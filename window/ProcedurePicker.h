#pragma once

#include "FittedText.h"
#include "FittingControl.h"

#include <QElapsedTimer>
#include <QList>
#include <QListWidget>

// The procedure list: one row per catalogue entry, all of them in view at once. Once a row is
// selected no click or key can clear the selection. Letters typed in quick succession pick the
// next row that starts with them; one letter repeated steps through the rows starting with it.
// Each row's text is drawn small enough to be read whole, fitted again as the list's width, its
// font or the rows' height changes.
class ProcedurePicker : public QListWidget, public FittingControl
{
    Q_OBJECT

public:
    explicit ProcedurePicker(QWidget *parent);

    // One row per text, each drawn small enough to be read whole.
    void addRows(const QStringList &texts, int rowHeight);
    // Every row this high.
    void setRowHeight(int rowHeight);
    QWidget *widget() override { return this; }
    // The list's font, the rows' texts drawn no smaller than the minimum.
    void setFullSize(const QFont &font, int minimumPixels) override;

    // The selected row, or -1 when none is.
    int selectedRow() const;

    void keyboardSearch(const QString &search) override;

signals:
    // Ctrl+V: the list takes no text, so a paste here is a start date's.
    void PastePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void customEvent(QEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void updateGeometries() override;

private:
    // The first row from start on, round to the top, whose text starts with the prefix; -1 if none.
    int rowStartingWith(const QString &prefix, int start) const;
    void fitRows();

    QString m_typed; // the letters typed so far in quick succession
    QElapsedTimer m_sinceTyped;
    QList<FittedText> m_texts; // one per row
    int m_rowHeight = 0;
    int m_minimumPixels = TextFit::smallestPixels;
};
