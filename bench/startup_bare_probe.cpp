// The floor of the start-up benchmark: a bare Qt dialog of the login window's size and kind (a
// caption, a word to type, two buttons), started and shown the same way as the program, with
// nothing behind it. Ends once it is shown.

#include "bench/first_window_shown.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    FirstWindowShown shown;
    application.installEventFilter(&shown);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Word")));
    auto* word = new QLineEdit;
    word->setEchoMode(QLineEdit::Password);
    layout->addWidget(word);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("OK")));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    dialog.show();
    return QApplication::exec();
}
