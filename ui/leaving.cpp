/*
 * Runs a rule when the focus leaves a field for another control in the same window. It does this
 * through an event filter owned by the field.
 */
#include "ui/leaving.h"

#include "ui/guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace ui {
namespace {

class LeavingWatch : public QObject {
public:
    // Parented to the field, so the watch is deleted with it.
    LeavingWatch(QWidget* field, std::function<void()> rule) : QObject(field), field_(field), rule_(std::move(rule)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::FocusOut && movesWithinWindow(static_cast<QFocusEvent*>(event)))
            runGuarded(rule_);
        // Returns false, so the field still gets its own focus-out handling.
        return false;
    }

private:
    // By the time the field hears of it, the focus is already on the control it went to.
    bool movesWithinWindow(const QFocusEvent* event) const {
        // Only Tab, Shift+Tab, mouse and shortcut moves count; other reasons, such as switching
        // windows or a popup, never run the rule.
        switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            break;
        default:
            return false;
        }
        const QWidget* next = QApplication::focusWidget();
        // Focus that moved to another window, or to nothing, does not run the rule.
        return next && next != field_ && next->window() == field_->window();
    }

    QWidget* field_;
    std::function<void()> rule_;
};

}  // namespace

// No handle is returned, since the field owns the watch. Each call adds one more watch, so two
// calls on a field run both rules.
void whenLeft(QWidget* field, std::function<void()> rule) { new LeavingWatch(field, std::move(rule)); }

}  // namespace ui
