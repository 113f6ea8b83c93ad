#pragma once
// Runs steps inside the application's own event loop, as a program runs its windows'
// commands, and tells whether the program still ran after them: a program that is
// ending has every event loop opened after that return at once, or take the quit.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace ovtest {

inline bool StillRunningAfter(const std::function<void()>& steps)
{
    bool running = false;
    QTimer::singleShot(0, [&] {
        steps();
        QEventLoop later;
        QTimer::singleShot(20, &later, [&later] { later.exit(1); });
        running = later.exec() == 1;
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    return running;
}

} // namespace ovtest
