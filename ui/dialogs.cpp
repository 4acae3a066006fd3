/*
 * Routes the program's messages and yes/no questions through one replaceable Dialogs object. By
 * default that object is QtDialogs, which runs a modal QMessageBox over the active window.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

QtDialogs desktopDialogs;
// setDialogs swaps this pointer; dialogs() always dereferences it.
Dialogs* current = &desktopDialogs;

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    // Icon::None and any unlisted value fall through to NoIcon.
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget* activeWindow() {
    // An open modal dialog takes precedence, so the box stacks over it. Otherwise the active
    // window is used, which may be null and leaves the box without a parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace

void QtDialogs::message(const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, activeWindow());
    // Qt's Russian catalogue keeps the Latin letters; a Russian desktop writes the word in Cyrillic.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    activeWindow());
    // Yes is the default, so Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::standardError(const QString& text) {
    message(text, errorCaption, Icon::Error);
}

Dialogs& dialogs() { return *current; }

// Passing null restores the desktop dialogs.
void setDialogs(Dialogs* dialogs) { current = dialogs ? dialogs : &desktopDialogs; }

void showError(const QString& text, const QString& caption) {
    dialogs().message(text, caption, Icon::Error);
}

bool confirmDelete(const QString& text) { return dialogs().question(text, deleteCaption); }

}  // namespace ui
