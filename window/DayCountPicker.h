#pragma once

#include <QLineEdit>

// The day count field. What a person types or pastes can only leave at most three digits in it;
// text the program writes (the arrows can make 1000 or -1) is kept whole.
class DayCountPicker : public QLineEdit
{
    Q_OBJECT

public:
    explicit DayCountPicker(QWidget *parent);
};
