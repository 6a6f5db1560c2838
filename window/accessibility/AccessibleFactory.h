#pragma once

#include <QAccessible>
#include <QList>

namespace AccessibleFactory {

// Installs a factory of screen-reader interfaces the first time a control that needs it is made.
inline void installOnce(QAccessible::InterfaceFactory factory)
{
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed.append(factory);
    QAccessible::installFactory(factory);
}

} // namespace AccessibleFactory
