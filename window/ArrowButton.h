#pragma once

#include <QToolButton>

// A button that shows only an arrow, named for screen readers by what it does, and that never
// takes the focus: the keyboard has keys of its own for what it does.
class ArrowButton : public QToolButton
{
    Q_OBJECT

public:
    ArrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent);
};
