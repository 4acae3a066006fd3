#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdio>

// Watches a start-up probe's application: at the first top-level window exposed on the screen it
// prints "shown TITLE" on stdout and ends the run, which the start-up benchmark times from the
// probe's start to that line.
class FirstWindowShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (reported_ || event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || window->parent() || !window->isExposed()) return false;
        reported_ = true;
        std::printf("shown %s\n", window->title().toUtf8().constData());
        std::fflush(stdout);
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        return false;
    }

private:
    bool reported_ = false;
};
