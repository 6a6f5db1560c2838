#pragma once

#include "FittingButton.h"

#include <QPointer>

#include <functional>

class QMenu;

// A button that opens a menu below itself, marked as a menu by a small downward mark after its
// text: the indicator a tool button's own menu draws would cover so short a text.
class MenuButton : public FittingButton
{
    Q_OBJECT

public:
    // The menu is made as it is first opened: few starts of the program ever open it.
    MenuButton(std::function<QMenu *()> makeMenu, QWidget *parent);

    // Less the mark beside the text.
    QRect textBox() const override;

protected:
    void paintFace(QPainter &painter) const override;

private:
    void open();
    // As large as the text at its full size makes them.
    int markWidth() const;
    int markGap() const;

    std::function<QMenu *()> m_makeMenu;
    QPointer<QMenu> m_menu;
};
