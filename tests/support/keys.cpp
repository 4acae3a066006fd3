#include "tests/support/keys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

void activate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        ADD_FAILURE() << window.objectName().toStdString() << " did not become the active window";
    // A window hidden and shown again can count as active to the platform while the application
    // has no active window, and then no control of it takes the focus: it is told once more.
    if (QApplication::activeWindow() != &window) QApplication::setActiveWindow(&window);
}

void focusOn(QWidget* control) {
    activate(*control->window());
    control->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != control)
        ADD_FAILURE() << control->objectName().toStdString() << " did not take the focus";
}

QWidget* focused() { return QApplication::focusWidget(); }

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = focused();
    if (!target) {
        ADD_FAILURE() << "no control has the focus";
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

// Each key carries the character it types, Cyrillic ones too.
void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focused();
        if (!target) {
            ADD_FAILURE() << "no control has the focus";
            return;
        }
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

void tabOutOf(QWidget* field) {
    focusOn(field);
    pressKey(Qt::Key_Tab);
}

}  // namespace testing_support
