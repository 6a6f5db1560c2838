#pragma once

#include "FittingButton.h"

// Today's day number on a small framed calendar page, a band across its top: the button goes to
// that day. Framed as a page it reads as a way to a day, which a bare mark in so small a room
// does not.
class TodayPage : public FittingButton
{
    Q_OBJECT

public:
    explicit TodayPage(QWidget *parent);

    // Inside the page's frame, below its band.
    QRect textBox() const override;

protected:
    void paintFace(QPainter &painter) const override;
    QFont shownFont(const QFont &fitted, const QString &text) const override;

private:
    // As thick as the text at its full size makes it.
    int lineWidth() const;
    QRect page() const;
};
