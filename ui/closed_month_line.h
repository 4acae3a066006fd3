#pragma once

#include "data/closed_months.h"

#include <QLabel>
#include <QList>
#include <optional>

namespace ui {

// The line a window shows while its month is closed: which month, who closed it, from where and
// when. Hidden while the month is open.
class ClosedMonthLine : public QLabel {
    Q_OBJECT

public:
    ClosedMonthLine(const QString& name, QWidget* parent = nullptr);

    void showMonth(const QDate& day, const std::optional<data::ClosedMonth>& closed);
};

// "Месяц март 2024 г. закрыт (sys, ws-12, полный доступ, 05.04.2024 10:15)".
QString closedMonthText(const QDate& day, const data::ClosedMonth& closed);

// Disables the controls whose writes a closed month refuses, and gives back, once the month is
// open, only what the login's role had left enabled.
void holdWhileMonthClosed(const QList<QWidget*>& controls, bool closed);

}  // namespace ui
