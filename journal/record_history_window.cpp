/*
 * Shows, in a modal window, the write history of a single shift record or utility work record. The
 * constructor prepares one dataset per table from recordHistorySql, and both public entry points
 * pass their dataset to showHistory. showHistory reopens that dataset for the given id, binds it
 * to the grid and blocks in showModal. When the window closes, a scope guard unbinds the grid and
 * closes the dataset, so nothing stays open between showings.
 */
#include "journal/record_history_window.h"

#include "journal/record_history_query.h"
#include "ui/data_grid.h"
#include "ui/modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Each entry is a title, the result column of recordHistorySql it shows, and a width; the fields
// must match the names that query returns.
QList<ui::GridColumn> historyColumns() {
    return {
        {QStringLiteral("Когда"), QStringLiteral("changed_at"), 130},
        {QStringLiteral("Запись"), QStringLiteral("action"), 80},
        {QStringLiteral("Пользователь"), QStringLiteral("db_user"), 90},
        {QStringLiteral("Рабочее место"), QStringLiteral("workstation"), 110},
        {QStringLiteral("Роль"), QStringLiteral("role"), 100},
        {QStringLiteral("Изменения"), QStringLiteral("changes"), 700},
    };
}

}  // namespace

RecordHistoryWindow::RecordHistoryWindow(data::Connection& connection, QWidget* parent)
    : ui::Form(QStringLiteral("recordHistoryWindow"), QStringLiteral("История записи"), parent),
      shiftRecordHistory(connection, journal::recordHistorySql(QStringLiteral("smena"))),
      utilityWorkHistory(connection, journal::recordHistorySql(QStringLiteral("fatigue"))) {
    recordLabel = new QLabel(this);
    recordLabel->setObjectName(QStringLiteral("recordLabel"));
    recordLabel->setWordWrap(true);
    historyGrid = new ui::DataGrid(QStringLiteral("historyGrid"), this);
    historyGrid->setColumns(historyColumns());
    // Together with the wide "changes" column, word wrap and the later row resize, this lets a
    // long multi-field change list wrap inside its cell.
    historyGrid->horizontalHeader()->setStretchLastSection(true);
    historyGrid->setWordWrap(true);
    closeButton = ui::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(recordLabel);
    layout->addWidget(historyGrid, 1);
    layout->addLayout(buttons);
    resize(1250, 420);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordHistoryWindow::showForShiftRecord(qint64 recordId, const QString& description) {
    showHistory(shiftRecordHistory, recordId, description);
}

void RecordHistoryWindow::showForUtilityWork(qint64 workId, const QString& description) {
    showHistory(utilityWorkHistory, workId, description);
}

void RecordHistoryWindow::showHistory(data::Dataset& history, qint64 recordId, const QString& description) {
    // The dataset is closed before the parameter is set, so the next open runs the query for the
    // new id and not for the previous one.
    history.close();
    history.setParam(QStringLiteral("record"), recordId);
    history.open();
    // The guard is created only after open succeeds, so a failed open leaves nothing to undo. It
    // runs when showModal returns or throws, and it unbinds the grid before the dataset it reads
    // is closed.
    const auto closeHistory = qScopeGuard([&history, this] {
        historyGrid->setDataset(nullptr);
        history.close();
    });
    recordLabel->setText(description);
    historyGrid->setDataset(&history);
    // Rows are sized only after the dataset is bound, because their height depends on the wrapped
    // "changes" text.
    historyGrid->resizeRowsToContents();
    historyGrid->setFocus();
    ui::showModal(*this);
}
