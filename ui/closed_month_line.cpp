/*
 * Shows a closed month as a dark red bold line and keeps month-bound controls disabled while it
 * lasts. showMonth sets text and visibility together, leaving the text empty while the month is
 * open.
 */
#include "ui/closed_month_line.h"

#include <QStringList>
#include <QVariant>

namespace ui {
namespace {

// The enabled state a control had before a closed month first disabled it: the role's choice.
const char* const enabledByRole = "enabledByRole";

}  // namespace

ClosedMonthLine::ClosedMonthLine(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    hide();
}

void ClosedMonthLine::showMonth(const QDate& day, const std::optional<data::ClosedMonth>& closed) {
    setText(closed ? closedMonthText(day, *closed) : QString());
    setVisible(bool(closed));
}

QString closedMonthText(const QDate& day, const data::ClosedMonth& closed) {
    // The closer's name always leads; workstation, role and time follow it only when not empty.
    QStringList who{closed.closedBy};
    for (const QString& part : {closed.workstation, closed.role, closed.closedAt})
        if (!part.isEmpty()) who << part;
    return QStringLiteral("Месяц ") + data::monthInWords(day) + QStringLiteral(" закрыт (") +
           who.join(QStringLiteral(", ")) + u')';
}

void holdWhileMonthClosed(const QList<QWidget*>& controls, bool closed) {
    for (QWidget* control : controls) {
        // The enabled state is stored only on the first call; later calls restore that stored
        // state, not the control's current one.
        if (!control->property(enabledByRole).isValid()) control->setProperty(enabledByRole, control->isEnabled());
        control->setEnabled(!closed && control->property(enabledByRole).toBool());
    }
}

}  // namespace ui
