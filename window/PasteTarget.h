#pragma once

#include <QtPlugin>

class QWidget;

// A window whose controls take a paste of their own, beyond a text field's plain insertion: the
// Edit menu's Paste asks it first, so that the menu and the keys do the same.
class PasteTarget
{
public:
    virtual ~PasteTarget() = default;

    // Whether a paste with the focus on this control is the window's to carry out.
    virtual bool takesPaste(const QWidget *focused) const = 0;
    virtual void paste(QWidget *focused) = 0;
};

#define PasteTarget_iid "org.datewell.Datewell.PasteTarget"
Q_DECLARE_INTERFACE(PasteTarget, PasteTarget_iid)
