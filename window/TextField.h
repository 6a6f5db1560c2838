#pragma once

#include <QLineEdit>

// A line edit that keeps its selection while the menus have the focus, so the Edit menu opened
// from the keyboard finds what to cut or copy: a stock line edit keeps it for a popup menu but
// drops it for the menu bar.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
