#pragma once

#include "ui/guard.h"

#include <QApplication>

// The program's application object: catches whatever an event handler let through, so that an
// error never ends the run.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        ui::runGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};
