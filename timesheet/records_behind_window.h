#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>
#include <optional>

class QLabel;
class QModelIndex;
class QPushButton;
namespace ui { class DataGrid; }

// The shift records behind a figure, read-only: the records of a timesheet day cell or of a
// row's total, and those behind a utility work's average piece rate. Each record with its date,
// shift, product mark, operation, pieces, defects, good pieces, hours, price, sum and acceptance
// mark; under them the sum that makes the figure, and a warning when the figure and its records
// disagree (the month not rebuilt since the records changed). Escape closes it.
class RecordsBehindWindow : public ui::Form {
    Q_OBJECT

public:
    RecordsBehindWindow(data::Connection& connection, QWidget* parent = nullptr);

    QLabel* figureLabel;
    ui::DataGrid* recordsGrid;
    QLabel* sumLabel;
    QLabel* disagreementLabel;
    QPushButton* closeButton;

    data::Dataset records;
    data::Dataset sums;   // one row: hours, earnings, rate

    // Whose figure it is.
    struct Worker {
        qint64 id = 0;
        QString name;
    };

    // A day cell of `shift`: `cellHours` is what the cell holds (nothing for an empty cell).
    void showDayCell(const Worker& worker, int shift, const QDate& day, std::optional<qint64> cellHours);
    // A row's total of `shift` over the month of `month`.
    void showMonthTotal(const Worker& worker, int shift, const QDate& month, qint64 total);
    // A utility work of kind 7778: the worker's records of the month on products of the work's
    // nomenclature group, and the division that makes the rate. `storedRate` is the work's price.
    void showAverageRate(const Worker& worker, qint64 groupId, const QString& groupName, const QDate& month,
                         const QString& storedRate);

private:
    void read(const QString& where, const QVariantList& values);
    void showHours(const QString& figure, std::optional<qint64> shown);
    void showList();
};

// A double-click or Enter on a cell of a timesheet grid of `shift` showing the month of `month`:
// a day of the month shows that day's records, the total ("Итого") the month's; other cells
// (the name, the earnings, days beyond the month) show nothing.
void showRecordsBehindCell(RecordsBehindWindow& window, const ui::DataGrid& grid, int shift, const QModelIndex& cell,
                           const QDate& month);

// The statements behind a day cell or a total of one shift: the records, and their hours and
// earnings. Parameters :worker, :shift, :first and :after (the day after the last one counted).
QString shiftRecordsBehindSql();
QString shiftSumsBehindSql();
