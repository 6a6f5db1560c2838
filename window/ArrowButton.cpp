#include "ArrowButton.h"

ArrowButton::ArrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    setArrowType(arrow);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(name);
}
