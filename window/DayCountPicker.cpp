#include "DayCountPicker.h"

#include <QRegularExpressionValidator>

DayCountPicker::DayCountPicker(QWidget *parent)
    : QLineEdit(parent)
{
    // A validator, not an input mask: a mask would also cut the program's own 1000 to "100".
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
}
