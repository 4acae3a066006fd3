/*
 * Builds the column list of the three shift grids, fits its day columns to a chosen month and
 * picks how each cell is drawn. gridColumns names the day columns d1 to d31, and dayOf reads the
 * day back from that field, so the two must keep the same naming. styleCell tells a weekend or a
 * day beyond the month only by the colour and read-only flag that markMonth wrote, so markMonth
 * must run for the chosen month before the cells are drawn.
 */
#include "timesheet/timesheet_columns.h"

#include <QApplication>
#include <QDate>
#include <QPalette>

namespace timesheet {

namespace {

QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor windowBackground() { return QApplication::palette().color(QPalette::Window); }

// Sunday 1 .. Saturday 7.
int weekdayNumber(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

}  // namespace

QList<ui::GridColumn> gridColumns(bool withEarnings) {
    QList<ui::GridColumn> columns{{QStringLiteral("Фамилия И. О."), QStringLiteral("fio"), 208}};
    for (int day = 1; day <= 31; ++day)
        columns << ui::GridColumn{QString::number(day), QStringLiteral("d%1").arg(day), 20, Qt::AlignCenter};
    columns << ui::GridColumn{QStringLiteral("Итого"), QStringLiteral("summ"), 47};
    if (withEarnings) {
        // Their titles are in the regular font: in bold the two columns would not fit beside the
        // month at the window's size.
        ui::GridColumn average{QStringLiteral("Ср. сдел."), QStringLiteral("average_price")};
        ui::GridColumn earnings{QStringLiteral("Цена всего"), QStringLiteral("cena_all")};
        average.boldTitle = earnings.boldTitle = false;
        columns << average << earnings;
    }
    return columns;
}

int dayOf(const ui::GridColumn& column) {
    // Any field without the leading d, with nothing numeric after it, or with a number outside
    // 1..31 (as in d0 or d32) gives 0.
    if (!column.field.startsWith(u'd')) return 0;
    bool number = false;
    const int day = column.field.mid(1).toInt(&number);
    return number && day >= 1 && day <= 31 ? day : 0;
}

void markMonth(QList<ui::GridColumn>& columns, int month, int year) {
    const QDate first(year, month, 1);
    const int days = first.daysInMonth();
    const int w = weekdayNumber(first);
    for (ui::GridColumn& column : columns) {
        const int n = dayOf(column);
        if (n == 0) continue;
        if (n <= days) {
            // With w the weekday number of the first, r is 1 on a Saturday and 2 on a Sunday: for
            // a month starting on a Saturday, w is 7, so day 1 gives (1+7)%7 = 1 and day 2 gives
            // 2.
            const int r = (n + w) % 7;
            column.color = r == 1 || r == 2 ? weekendRed : windowText();
            column.titleColor = column.color;
            column.readOnly = false;
        } else {
            column.color = windowBackground();
            column.titleColor = silver;
            column.readOnly = true;
        }
    }
}

void styleCell(const QVariant& value, const ui::GridColumn& column, ui::CellStyle& style) {
    if (column.field == QLatin1String("summ")) {
        style.bold = true;
        style.background = totalBlue;
        return;
    }
    if (dayOf(column) == 0) return;
    // A day beyond the month holds no hours of it, whatever an older row may keep there.
    style.textInBackground = column.readOnly;
    const int v = value.toInt();   // an empty day reads 0
    const bool weekend = column.color == weekendRed;
    // A zero on a weekday turns silver while a weekend keeps its red; beyond the month the window
    // background overrides both.
    if (v == 0) {
        if (!weekend) style.text = silver;
        if (column.readOnly) style.text = windowBackground();
    } else if (v == 8) {
        style.bold = true;
        if (!weekend) style.text = windowText();
    } else if (v > 8) {
        style.bold = true;
        style.background = longDayGreen;
    }
}

}  // namespace timesheet
