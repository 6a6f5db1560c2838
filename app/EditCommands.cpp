#include "EditCommands.h"

#include "PasteTarget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

EditCommands::EditCommands(const Actions &actions, QObject *parent)
    : QObject(parent)
    , m_actions(actions)
{
    const auto onField = [this](auto command) {
        return [this, command] {
            if (m_field)
                (m_field->*command)();
        };
    };
    connect(m_actions.undo, &QAction::triggered, this, onField(&QLineEdit::undo));
    connect(m_actions.cut, &QAction::triggered, this, onField(&QLineEdit::cut));
    connect(m_actions.copy, &QAction::triggered, this, onField(&QLineEdit::copy));
    connect(m_actions.paste, &QAction::triggered, this, &EditCommands::paste);
    connect(m_actions.clear, &QAction::triggered, this, onField(&QLineEdit::del));
    connect(m_actions.selectAll, &QAction::triggered, this, onField(&QLineEdit::selectAll));

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Opening the menus from the keyboard moves the focus to the menu bar; the commands
        // still act on the field that had it.
        if (!qobject_cast<QMenuBar *>(now) && !qobject_cast<QMenu *>(now))
            follow(now);
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::updateEnabled);
    follow(QApplication::focusWidget());
}

void EditCommands::follow(QWidget *focused)
{
    if (m_field)
        m_field->disconnect(this);
    m_focused = focused;
    m_field = qobject_cast<QLineEdit *>(focused);
    if (m_field) {
        connect(m_field, &QLineEdit::textChanged, this, &EditCommands::updateEnabled);
        connect(m_field, &QLineEdit::selectionChanged, this, &EditCommands::updateEnabled);
    }
    updateEnabled();
}

void EditCommands::updateEnabled()
{
    const bool field = m_field;
    const bool writable = field && !m_field->isReadOnly();
    const bool selection = field && m_field->hasSelectedText();
    m_actions.undo->setEnabled(writable && m_field->isUndoAvailable());
    m_actions.cut->setEnabled(writable && selection);
    m_actions.copy->setEnabled(selection);
    m_actions.paste->setEnabled((writable || pasteTarget()) && !QGuiApplication::clipboard()->text().isEmpty());
    m_actions.clear->setEnabled(writable && selection);
    m_actions.selectAll->setEnabled(field && !m_field->text().isEmpty());
}

PasteTarget *EditCommands::pasteTarget() const
{
    if (!m_focused)
        return nullptr;
    auto *target = qobject_cast<PasteTarget *>(m_focused->window());
    return target && target->takesPaste(m_focused) ? target : nullptr;
}

void EditCommands::paste()
{
    if (PasteTarget *target = pasteTarget())
        target->paste(m_focused);
    else if (m_field)
        m_field->paste();
}
