#pragma once

#include <QWidget>

// A ring in the palette's highlight colour, drawn over the edge of a control while the control,
// or the part of it that takes the keyboard focus, has the focus: the same clear cue for every
// control, whatever the style draws of its own.
class FocusRing : public QWidget
{
    Q_OBJECT

public:
    static constexpr int thickness = 2;

    // The ring belongs to the framed control; focusHolder is the framed control or a part of it.
    explicit FocusRing(QWidget *framed, QWidget *focusHolder = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_focusHolder;
};
