#pragma once

#include <QApplication>

// The application object. It adds nothing to Qt's own.
class App : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;
};
