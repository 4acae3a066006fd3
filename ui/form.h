#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {

// A window of the program. It exists once for the whole run and keeps its state between
// showings. Its mode lives in its tag: for editors 1 = new, 2 = change; for lists 0 = list mode,
// another value names the opener in picker mode.
class Form : public QDialog {
    Q_OBJECT

public:
    Form(const QString& name, const QString& caption, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Runs when the window becomes the active window: when it is shown, and again when a window
    // opened from it closes. Message boxes do not count.
    virtual void formActivate() {}

private:
    int tag_ = 0;
};

// A label naming `field`, which it stands beside: assistive technology reads the field by it.
QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* field);

// A push button named as the control it is. Enter presses it while it has the focus, as Space
// does; with the focus on any other control Enter presses the window's default button. The
// default stays with the window's default button when another button takes the focus.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);

}  // namespace ui
