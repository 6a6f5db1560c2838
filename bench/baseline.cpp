// A bare Qt program with a window of the same kinds of widgets as Datewell's, showing the same
// texts in the same font sizes, and no logic, stopped at its first frame: what any Qt Widgets
// program of this size costs to start.

#include "FirstFrame.h"
#include "ProcedureCatalogue.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QToolButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.installEventFilter(new FirstFrame(&app));

    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    for (const char *item : {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"})
        edit->addAction(QLatin1String(item));
    bar->addMenu(QStringLiteral("&Help"));

    auto *content = new QWidget(&window);
    window.setCentralWidget(content);
    new QNetworkAccessManager(&window);
    auto *list = new QListWidget(content);
    list->setGeometry(20, 20, 710, 495);
    QFont rowFont = list->font();
    rowFont.setPixelSize(16);
    list->setFont(rowFont);
    list->addItems(ProcedureCatalogue::entries());
    (new QCalendarWidget(content))->setGeometry(20, 527, 139, 153);
    (new QLineEdit(QStringLiteral("30"), content))->setGeometry(171, 527, 55, 23);
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow})
        (new QToolButton(content))->setArrowType(arrow);
    QFont large = content->font();
    large.setPixelSize(32);
    large.setBold(true);
    for (const char *text : {"2026-12-15", "2027-01-14"})
        (new QLabel(QLatin1String(text), content))->setFont(large);
    for (const char *text : {"Start date", "Day count", "Anticipated scrutiny end date", ""})
        new QLabel(QLatin1String(text), content);
    window.resize(750, 720);
    window.show();
    return app.exec();
}
