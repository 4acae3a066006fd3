/*
 * Lists a month's records that carry at least one plausibility flag, each with its reasons in a
 * computed column, and lets users who may change records open one in the record editor. showMonth
 * fixes the month and runs the window modally. Each activation re-reads the list through
 * readMonth, which binds the month's span and fills checks_ row by row, and the computed column
 * reads checks_ by row number. openCurrentRecord maps the current row to its check and asks the
 * journal to show that record before the editor opens.
 */
#include "journal/month_check_window.h"

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "ui/data_grid.h"
#include "ui/guard.h"
#include "ui/hourglass.h"
#include "ui/modal.h"
#include "ui/roster.h"
#include "ui/user_locale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This field is not in the statement; the grid fills its cells from checks_.
const QString reasonsField = QStringLiteral("reasons");

QList<ui::GridColumn> markedRecordColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("Дата"), QStringLiteral("data"), 80, centred},
        {QStringLiteral("Смена"), QStringLiteral("smena"), 0, centred},
        {QStringLiteral("Фамилия И.О."), QStringLiteral("fio"), 200, left},
        {QStringLiteral("Марка изделия"), QStringLiteral("marka"), 200, left},
        {QStringLiteral("Операция"), QStringLiteral("vid"), 130, left},
        {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), 0, left},
        {QStringLiteral("Брак"), QStringLiteral("brak"), 0, left},
        {QStringLiteral("Часы"), QStringLiteral("time"), 0, left},
        {QStringLiteral("Цена"), QStringLiteral("price"), 0, left},
        {QStringLiteral("Причина"), reasonsField, 400, left},
    };
}

}  // namespace

MonthCheckWindow::MonthCheckWindow(Roster& roster, QWidget* parent)
    : ui::Form(QStringLiteral("monthCheck"), QStringLiteral("Проверка месяца"), parent),
      markedRecords(roster.dataModule->connection, journal::plausibility::markedRecordsStatement()),
      roster_(roster) {
    markedRecords.setFieldSize(QStringLiteral("fio"), 50);
    markedRecords.setFieldSize(QStringLiteral("marka"), 50);
    buildControls();
    resize(1300, 500);
}

void MonthCheckWindow::buildControls() {
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    recordGrid = new ui::DataGrid(QStringLiteral("recordGrid"), this);
    recordGrid->setAccessibleName(QStringLiteral("Отмеченные записи"));
    recordGrid->setColumns(markedRecordColumns());
    // Rows index checks_, which readMonth fills in the dataset's order. Any row outside checks_,
    // as after showMonth has cleared it, gets an empty cell. A cell shows the reasons joined by
    // semicolons, and its tooltip shows one reason per line.
    recordGrid->datasetModel()->setComputedCells([this](int row, const ui::GridColumn&, int role) -> QVariant {
        if (row < 0 || row >= int(checks_.size())) return {};
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        const QStringList reasons = journal::plausibility::reasons(checks_[row], ui::userDecimalSeparator());
        return reasons.join(role == Qt::DisplayRole ? QStringLiteral("; ") : QStringLiteral("\n"));
    });
    recordGrid->setDataset(&markedRecords);
    openButton = ui::makeButton(this, QStringLiteral("openButton"), QStringLiteral("Открыть"));
    closeButton = ui::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"));
    // Enter in the window opens the current record.
    openButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addWidget(recordGrid, 1);
    layout->addLayout(buttons);

    connect(recordGrid, &ui::DataGrid::dblClick, this, ui::guarded([this] { openCurrentRecord(); }));
    connect(recordGrid, &ui::DataGrid::spacePressed, this, ui::guarded([this] { openCurrentRecord(); }));
    connect(openButton, &QPushButton::clicked, this, ui::guarded([this] { openCurrentRecord(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void MonthCheckWindow::showMonth(const QDate& anyDay) {
    // The month is kept as its first day: the 17th of a month gives the 1st, and readMonth's span
    // ends at the 1st of the next month.
    firstDay_ = QDate(anyDay.year(), anyDay.month(), 1);
    setWindowTitle(QStringLiteral("Проверка месяца %1").arg(firstDay_.toString(QStringLiteral("MM.yyyy"))));
    ui::showModal(*this);
    // Runs after the modal window returns, so nothing of the month is held between showings.
    markedRecords.close();
    checks_.clear();
}

void MonthCheckWindow::formActivate() { readMonth(); }

void MonthCheckWindow::readMonth() {
    ui::HourglassCursor hourglass;
    // Keeps the position across a re-read, such as when the editor closes. The position is
    // restored only when there was a current row.
    const int row = markedRecords.recNo();
    markedRecords.close();
    checks_.clear();
    journal::plausibility::bindSpan(markedRecords, firstDay_, firstDay_.addMonths(1));
    // The journal leaves out the records with this mark; so does the list.
    markedRecords.setParam(QStringLiteral("ok"), roster_.dataModule->shiftRecords(1).param(QStringLiteral("ok")));
    markedRecords.open();
    // One check per row, in order, so index i of checks_ belongs to row i of the list.
    for (int index = 0; index < markedRecords.recordCount(); ++index)
        checks_.push_back(journal::plausibility::checkOfRow(markedRecords, index));
    recordGrid->datasetModel()->computedCellsChanged();
    if (row > 0) markedRecords.setRecNo(row);
    summaryLabel->setText(markedRecords.isEmpty()
                              ? QStringLiteral("Отмеченных записей за месяц нет")
                              : QStringLiteral("Отмеченных записей за месяц: %1").arg(markedRecords.recordCount()));
    openButton->setEnabled(!markedRecords.isEmpty());
}

void MonthCheckWindow::openCurrentRecord() {
    if (markedRecords.isEmpty()) return;
    JournalWindow& journal = *roster_.journal;
    // The roles that may not change records see the list only.
    if (!journal.changeButton->isEnabled()) return;
    // The index subtracts one because recNo counts rows from 1, while checks_ is indexed from 0.
    const journal::plausibility::RecordCheck& check = checks_.at(markedRecords.recNo() - 1);
    // A record the journal no longer lists has been deleted or changed, so the list is re-read
    // instead of opening the editor.
    if (!journal.showRecord(check.day, check.shift, check.id)) {
        readMonth();
        return;
    }
    // showRecord made the record the journal's current row, which openForChange then edits.
    roster_.recordEditor->openForChange();
}
