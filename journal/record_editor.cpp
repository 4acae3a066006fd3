/*
 * Builds the modal form that adds a shift record to the journal's date and shift or changes the
 * journal's current one, and writes the record together with the worker's timesheet day cell.
 * openForAdd and openForChange set the tag (1 or 2), changedRecordId_ and the boxes, then show the
 * form modally. The worker and price list pickers call back receiveWorker and receiveOperation,
 * which set the ids, finalPrice and basePrice_; recomputePrices redraws the price boxes from those
 * fields. save checks empty fields, number ranges and duplicates, then calls saveRecordAndDayCell,
 * rereads the journal's shift dataset and closes the three timesheet datasets.
 */
#include "journal/record_editor.h"

#include "data/data_module.h"
#include "data/dataset.h"
#include "data/sql_text.h"
#include "data/transaction.h"
#include "journal/duplicate_record.h"
#include "journal/journal_window.h"
#include "journal/timesheet_day_cell.h"
#include "refbooks/operation_price.h"
#include "refbooks/price_list.h"
#include "refbooks/worker_list.h"
#include "ui/clock.h"
#include "ui/date_picker.h"
#include "ui/dialogs.h"
#include "ui/digits_only.h"
#include "ui/entry_checks.h"
#include "ui/guard.h"
#include "ui/leaving.h"
#include "ui/modal.h"
#include "ui/roster.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString allFieldsMessage = QStringLiteral("Все поля должны быть заполнены!");
const QString recordGoneMessage = QStringLiteral(
    "Изменяемая позиция не найдена: возможно, её удалили с другого рабочего места. Изменения не сохранены.");

// Paint work names its colour: the operation's text holds "КРАСКА" in any case and position.
bool isPaint(const QString& text) { return QLocale().toUpper(text).contains(QStringLiteral("КРАСКА")); }

// Only 0 gives "Готовая продукция"; any other value, negative ones included, gives "Заготовки".
QString productType(qint64 naimen) {
    return naimen == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QLineEdit* makeBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// Shown values the user does not type: no tab stop, no editing.
QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& name) {
    QLineEdit* box = makeBox(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Counts and hours: digits only, typed or pasted.
QLineEdit* makeDigitsBox(QWidget* parent, const QString& name) {
    QLineEdit* box = makeBox(parent, name);
    ui::acceptDigitsOnly(box);
    return box;
}

}  // namespace

// dm_ binds to *roster.dataModule, and recordWrite binds to its connection, so the roster's data
// module must be set before the editor is built. Every control is created here, once, and the
// other methods rely on that.
RecordEditor::RecordEditor(Roster& roster)
    : ui::Form(QStringLiteral("recordEditor"), QStringLiteral("Form11")),
      recordWrite(roster.dataModule->connection),
      roster_(roster),
      dm_(*roster.dataModule) {
    buildControls();
}

void RecordEditor::buildControls() {
    workerBox = makeReadOnlyBox(this, QStringLiteral("workerBox"));
    workerBox->setMinimumWidth(260);
    pickWorkerButton = ui::makeButton(this, QStringLiteral("pickWorkerButton"), QStringLiteral("..."));
    operationBox = makeReadOnlyBox(this, QStringLiteral("operationBox"));
    operationBox->setMinimumWidth(360);
    pickOperationButton = ui::makeButton(this, QStringLiteral("pickOperationButton"), QStringLiteral("..."));
    quantityBox = makeDigitsBox(this, QStringLiteral("quantityBox"));
    hoursBox = makeDigitsBox(this, QStringLiteral("hoursBox"));
    // Hours and defects start at "0", so firstEmptyField counts them as filled until the user
    // empties them.
    hoursBox->setText(QStringLiteral("0"));
    colourBox = makeDigitsBox(this, QStringLiteral("colourBox"));
    datePicker = new ui::DatePicker(QStringLiteral("datePicker"), this);
    defectsBox = makeDigitsBox(this, QStringLiteral("defectsBox"));
    defectsBox->setText(QStringLiteral("0"));
    basePriceBox = makeReadOnlyBox(this, QStringLiteral("basePriceBox"));
    finalPriceBox = makeReadOnlyBox(this, QStringLiteral("finalPriceBox"));
    sumBox = makeReadOnlyBox(this, QStringLiteral("sumBox"));
    saveButton = ui::makeButton(this, QStringLiteral("saveButton"), QStringLiteral("Запись"));
    saveButton->setDefault(true);
    cancelButton = ui::makeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"));
    // Only the two "..." buttons get a fixed width; the boxes beside them span three grid columns.
    for (QPushButton* button : {pickWorkerButton, pickOperationButton}) button->setFixedWidth(28);

    auto* group = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    auto* grid = new QGridLayout(group);
    const auto label = [&](const QString& text, QWidget* field) { return ui::makeLabel(group, text, field); };
    grid->addWidget(label(QStringLiteral("ФИО"), workerBox), 0, 0);
    grid->addWidget(workerBox, 0, 1, 1, 3);
    grid->addWidget(pickWorkerButton, 0, 4);
    grid->addWidget(label(QStringLiteral("Операция"), operationBox), 1, 0);
    grid->addWidget(operationBox, 1, 1, 1, 3);
    grid->addWidget(pickOperationButton, 1, 4);
    grid->addWidget(label(QStringLiteral("Кол-во"), quantityBox), 2, 0);
    grid->addWidget(quantityBox, 2, 1);
    grid->addWidget(label(QStringLiteral("Дата"), datePicker), 2, 2);
    grid->addWidget(datePicker, 2, 3);
    grid->addWidget(label(QStringLiteral("Время"), hoursBox), 3, 0);
    grid->addWidget(hoursBox, 3, 1);
    grid->addWidget(label(QStringLiteral("Брак"), defectsBox), 3, 2);
    grid->addWidget(defectsBox, 3, 3);
    colourLabel = label(QStringLiteral("Цвет"), colourBox);
    grid->addWidget(colourLabel, 4, 0);
    grid->addWidget(colourBox, 4, 1);
    grid->addWidget(label(QStringLiteral("Цена база"), basePriceBox), 5, 0);
    grid->addWidget(basePriceBox, 5, 1);
    grid->addWidget(label(QStringLiteral("Цена итог"), finalPriceBox), 5, 2);
    grid->addWidget(finalPriceBox, 5, 3);
    grid->addWidget(label(QStringLiteral("Сумма"), sumBox), 6, 2);
    grid->addWidget(sumBox, 6, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The read-only boxes have no focus, so the tab chain starts at the worker button. It follows
    // entry order, not grid order: the date sits beside the quantity in the grid but comes after
    // the colour here.
    QWidget::setTabOrder(pickWorkerButton, pickOperationButton);
    QWidget::setTabOrder(pickOperationButton, quantityBox);
    QWidget::setTabOrder(quantityBox, hoursBox);
    QWidget::setTabOrder(hoursBox, colourBox);
    QWidget::setTabOrder(colourBox, datePicker);
    QWidget::setTabOrder(datePicker, defectsBox);
    QWidget::setTabOrder(defectsBox, saveButton);
    QWidget::setTabOrder(saveButton, cancelButton);

    // The two read-only boxes get this filter so that a click on them opens their pickers.
    workerBox->installEventFilter(this);
    operationBox->installEventFilter(this);
    connect(pickWorkerButton, &QPushButton::clicked, this, ui::guarded([this] { pickWorker(); }));
    connect(pickOperationButton, &QPushButton::clicked, this, ui::guarded([this] { pickOperation(); }));
    // Leaving the quantity or the hours recomputes, changed or not: an empty box becomes "0".
    ui::whenLeft(quantityBox, [this] { recomputePrices(); });
    ui::whenLeft(hoursBox, [this] { recomputePrices(); });
    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A click on the worker or operation box opens its picker, as its "..." button does.
bool RecordEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only the button release counts. Returning true keeps the box from handling the click itself,
    // and the picker runs wrapped in ui::guarded, as the buttons' handlers are.
    if (event->type() == QEvent::MouseButtonRelease && (watched == workerBox || watched == operationBox)) {
        ui::guarded([this, watched] { watched == workerBox ? pickWorker() : pickOperation(); })();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Focus goes to the first tab stop, the worker button.
void RecordEditor::formActivate() { pickWorkerButton->setFocus(); }

JournalWindow& RecordEditor::journal() const { return *roster_.journal; }

// Any selected shift outside 1..4 falls back to 1: 0 or 5 gives shift 1. This value chooses both
// the dataset the editor works on and the smena written to the record.
int RecordEditor::shift() const {
    const int selected = journal().selectedShift;
    return selected >= 1 && selected <= 4 ? selected : 1;
}

data::Dataset& RecordEditor::shiftDataset() const { return dm_.shiftRecords(shift()); }

// Disabling clears the colour, so a non-paint record is saved with colour "0" (save turns an empty
// colour into "0").
void RecordEditor::setColourEnabled(bool enabled) {
    if (!enabled) colourBox->clear();
    colourBox->setEnabled(enabled);
    colourLabel->setEnabled(enabled);
}

// workerId, operationId, productId and finalPrice keep the last record's values. Clearing the
// worker and operation boxes makes save refuse until both pickers have replaced them. The date
// starts at the journal's date.
void RecordEditor::openForAdd() {
    journal().currentShiftDataset = &shiftDataset();
    changedRecordId_ = 0;
    basePrice_.reset();
    datePicker->setDate(journal().datePicker->date());
    for (QLineEdit* box : {workerBox, operationBox, quantityBox, colourBox}) box->clear();
    // No operation yet: the prices of the record shown last would pass for this one's.
    for (QLineEdit* box : {finalPriceBox, basePriceBox, sumBox}) box->clear();
    defectsBox->setText(QStringLiteral("0"));
    hoursBox->setText(QStringLiteral("0"));
    setWindowTitle(QStringLiteral("Заведение новой позиции"));
    // Tag 1 makes saveRecordAndDayCell insert and duplicateCheckSql exclude no record.
    setTag(1);
    ui::showModal(*this);
}

// The row is taken before the emptiness check and restored after the modal form closes, so the
// journal stands on the same row position it had before the change. With an empty list nothing
// opens.
void RecordEditor::openForChange() {
    data::Dataset& records = shiftDataset();
    journal().currentShiftDataset = &records;
    const int row = records.recNo();
    if (records.isEmpty()) return;
    setWindowTitle(QStringLiteral("Изменение данных о позиции"));
    setTag(2);

    const auto field = [&](const char* name) { return records.field(QString::fromLatin1(name)); };
    changedRecordId_ = field("id").asInteger();
    finalPrice = field("cena").asDecimal();
    operationId = field("o_id").asInteger();
    // The base price is the operation's lowest norm price now. The stored cena becomes finalPrice,
    // so the two may differ.
    basePrice_ = listPriceOf(operationId);
    basePriceBox->setText(basePrice_ ? refbooks::shownPrice(*basePrice_) : QString());
    finalPriceBox->setText(refbooks::shownPrice(finalPrice));
    // When the product of quantity and price cannot be formed, a default Decimal is shown.
    sumBox->setText(refbooks::shownPrice(field("kol_vo").asDecimal().times(finalPrice).value_or(data::Decimal())));
    datePicker->setDate(field("data").asDate());
    workerBox->setText(field("fio").asString().trimmed());
    const QString vid = field("vid").asString().trimmed();
    operationBox->setText(field("marka").asString().trimmed() + QStringLiteral("; ") + vid + QStringLiteral("; ") +
                   productType(field("naimen").asInteger()));
    quantityBox->setText(field("kol_vo").asString().trimmed());
    defectsBox->setText(field("brak").asString().trimmed());
    // The hours go through asInteger, so the box shows the stored number without padding.
    hoursBox->setText(QString::number(field("time").asInteger()));
    workerId = field("w_id").asInteger();
    productId = field("i_id").asInteger();
    setColourEnabled(isPaint(vid));
    // The colour is filled only after setColourEnabled, which would otherwise clear it.
    if (isPaint(vid)) colourBox->setText(field("color").asString());

    ui::showModal(*this);
    records.setRecNo(row);
}

void RecordEditor::pickWorker() {
    roster_.workerList->showAsPicker(WorkerList::RecordEditorPicker, *this);
}

void RecordEditor::pickOperation() {
    // A change starts the list on the record's own operation.
    const qint64 current = tag() == 2 ? shiftDataset().field(QStringLiteral("o_id")).asInteger() : 0;
    roster_.priceList->showAsPicker(*this, current);
    // Colour and prices are redone from the operation box as it stands after the picker call, also
    // when no operation was picked.
    setColourEnabled(isPaint(operationBox->text()));
    recomputePrices();
}

void RecordEditor::receiveWorker(const QString& fio, qint64 id) {
    workerBox->setText(fio.trimmed());
    workerId = id;
}

void RecordEditor::receiveOperation(qint64 productId_, qint64 operationId_, const data::Decimal& price,
                               const QString& text) {
    productId = productId_;
    operationId = operationId_;
    finalPrice = price;
    operationBox->setText(text);
    // The price list hands back from the row it stands on: that row's price is the base price.
    const data::Dataset& oper = dm_.pricedOperations;
    // The base price is taken only when the price list dataset is open, not empty, and its current
    // row is the operation handed back. For example, if the list stands on operation 7 while 9
    // comes back, there is no base price. A null cena also gives none.
    const bool onPicked = oper.isOpen() && !oper.isEmpty() && oper.field(QStringLiteral("id")).asInteger() == operationId_;
    basePrice_ = onPicked && !oper.field(QStringLiteral("cena")).isNull()
                     ? std::optional(oper.field(QStringLiteral("cena")).asDecimal())
                     : std::nullopt;
}

// The lowest norm price of an operation, as the price list shows it; nothing when no norm has a price.
std::optional<data::Decimal> RecordEditor::listPriceOf(qint64 operation) {
    // A throwaway dataset is used for each call. min() returns null when the operation has no norm
    // rows or none has a price, and that null becomes nullopt.
    data::Dataset control(dm_.connection);
    control.close();
    control.setSql(QStringLiteral("select min(price)::numeric as cena from accounts_dep.norm where o_id=") +
                   sql::integer(operation));
    control.open();
    const data::Field price = control.field(QStringLiteral("cena"));
    const std::optional<data::Decimal> listPrice = price.isNull() ? std::nullopt : std::optional(price.asDecimal());
    control.close();
    return listPrice;
}

void RecordEditor::recomputePrices() {
    // Empty hours and quantity become "0" here, so the sum and the save see a number. For example,
    // a quantity of "12" at price 1.5 gives a sum of 18, formatted by refbooks::shownPrice. If the
    // quantity does not parse, the sum box is left empty.
    if (hoursBox->text().isEmpty()) hoursBox->setText(QStringLiteral("0"));
    if (quantityBox->text().isEmpty()) quantityBox->setText(QStringLiteral("0"));
    finalPriceBox->setText(refbooks::shownPrice(finalPrice));
    // The list price of the record's own operation, not of whatever row the price list was left
    // on by a pick given up or an earlier record: nothing until an operation is known.
    basePriceBox->setText(basePrice_ ? refbooks::shownPrice(*basePrice_) : QString());
    const auto quantity = data::Decimal::parse(quantityBox->text());
    const auto sum = quantity ? quantity->times(finalPrice) : std::nullopt;
    sumBox->setText(sum ? refbooks::shownPrice(*sum) : QString());
}

// The numbers go into the statements as typed: each must be a whole number its column holds.
bool RecordEditor::numbersFit() const {
    // The checks stop at the first failure. Quantity and hours must fit the integer range, defects
    // the smallint range (from -smallintMax-1 to smallintMax). The colour is checked only when
    // given, because save writes "0" for an empty colour.
    const QString colour = colourBox->text().trimmed();
    return ui::wholeNumberFits(quantityBox->text().trimmed(), ui::integerMin, ui::integerMax, QStringLiteral("Кол-во")) &&
           ui::wholeNumberFits(defectsBox->text().trimmed(), -ui::smallintMax - 1, ui::smallintMax, QStringLiteral("Брак")) &&
           ui::wholeNumberFits(hoursBox->text().trimmed(), ui::integerMin, ui::integerMax, QStringLiteral("Время")) &&
           (colour.isEmpty() || ui::wholeNumberFits(colour, ui::integerMin, ui::integerMax, QStringLiteral("Цвет")));
}

// The first field in the tab order that must be filled and is not; for the worker and the
// operation, the button that picks them. None when every field is filled.
QWidget* RecordEditor::firstEmptyField() const {
    // Text is trimmed, so a box holding only spaces counts as empty. The colour is required only
    // when the operation text names paint.
    const auto empty = [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); };
    if (empty(workerBox)) return pickWorkerButton;
    if (empty(operationBox)) return pickOperationButton;
    if (empty(quantityBox)) return quantityBox;
    if (empty(hoursBox)) return hoursBox;
    if (isPaint(operationBox->text()) && empty(colourBox)) return colourBox;
    if (empty(defectsBox)) return defectsBox;
    return nullptr;
}

void RecordEditor::save() {
    // The checks run in this order: empty fields, number ranges, duplicates. Only then is anything
    // written. The price is rounded by refbooks::roundedPrice before it is formatted for SQL.
    if (QWidget* firstEmpty = firstEmptyField()) {
        ui::refuseEmpty(allFieldsMessage, firstEmpty);
        return;
    }
    if (!numbersFit()) return;
    const QString price = sql::decimal(refbooks::roundedPrice(finalPrice));
    const QString colour = colourBox->text().trimmed().isEmpty() ? QStringLiteral("0") : colourBox->text().trimmed();
    // A result of 1 from checkDuplicate stops the save; any other result lets it go on.
    if (dm_.checkDuplicate(duplicateCheckSql(colour), journal::duplicateRecordMessage) == 1)
        return;
    if (!saveRecordAndDayCell(price, colour)) {
        // Another workstation deleted the record meanwhile: there is nothing left to change, and
        // the journal's current row is now another record, which what was typed here must not be
        // taken for. The list shows the record gone and the user adds it anew if still wanted.
        rereadJournal();
        ui::showError(recordGoneMessage);
        reject();
        return;
    }
    // On success the timesheet datasets are closed after the day cell was written, so none stays
    // open on rows read before it. The ids are kept; only the boxes are cleared.
    rereadJournal();
    for (data::Dataset* timesheet : {&dm_.timesheetShift1, &dm_.timesheetShift2, &dm_.timesheetShift3}) timesheet->close();
    clearFields();
    accept();
}

// The record and the worker's day cell go in together: a failure between them leaves neither,
// and the editor keeps what was typed. A change reads the record's stored worker, date and shift
// first, with the record locked, so that the hours leave the cell they were in even when another
// workstation moved the record since the journal was read. False when the changed record is no
// longer there: nothing is written.
bool RecordEditor::saveRecordAndDayCell(const QString& price, const QString& colour) {
    // The new cell comes from the form: the picked worker, the journal's shift and the picker's
    // date. An update that touches 0 rows also means the record is gone. Returning false before
    // commit leaves the transaction uncommitted.
    data::Transaction transaction(dm_.connection);
    const journal::DayCell cell{workerId, shift(), datePicker->date()};
    if (tag() == 1) {
        recordWrite.execute(insertSql(price, colour));
        journal::writeDayCellAfterSave(dm_, cell.workerId, cell.shift, cell.day);
    } else {
        const std::optional<journal::DayCell> stored = journal::lockedRecordCell(dm_, changedRecordId_);
        if (!stored || recordWrite.execute(updateSql(price, colour)) == 0) return false;
        journal::writeDayCellsAfterChange(dm_, *stored, cell);
    }
    transaction.commit();
    return true;
}

QString RecordEditor::duplicateCheckSql(const QString& colour) const {
    // colour is the same text that goes into the statements. In change mode the record itself is
    // excluded, so it is not taken for its own duplicate.
    journal::RecordKey key{workerId, operationId, productId, datePicker->date(), shift(), colour, std::nullopt};
    if (tag() != 1) key.excludedId = changedRecordId_;
    return journal::duplicateRecordSql(key);
}

// Quantity, defects, hours and colour go in as typed text, which numbersFit has checked. vvod is
// today's date, ok starts as 'no', and prize and the document link columns start at 0.
QString RecordEditor::insertSql(const QString& price, const QString& colour) const {
    return QStringLiteral("insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "
                          "time, vvod,ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(") +
           sql::integer(workerId) + QStringLiteral(", ") + sql::integer(productId) + QStringLiteral(", ") +
           sql::integer(operationId) + QStringLiteral(", ") + price + u',' + quantityBox->text().trimmed() +
           QStringLiteral(", ") + defectsBox->text().trimmed() + QStringLiteral(", to_date('") + sql::date(datePicker->date()) +
           QStringLiteral("', 'DD.MM.YYYY HH24:MI:SS'), ") + sql::integer(shift()) + QStringLiteral(", ") + colour +
           QStringLiteral(", ") + hoursBox->text().trimmed() + QStringLiteral(", '") + sql::date(ui::today()) +
           QStringLiteral("', '") + QStringLiteral("no") + QStringLiteral("', 0, ") + QStringLiteral("0") +
           QStringLiteral(", ") + QStringLiteral("0") + QStringLiteral(", ") + QStringLiteral("0") +
           QStringLiteral(", ") + QStringLiteral("0") + QStringLiteral(", ") + QStringLiteral("0") + u')';
}

// Every column except ok is rewritten, so a change keeps the record's ok value; vvod is reset to
// today. The record is found by changedRecordId_, not by the journal's current row.
QString RecordEditor::updateSql(const QString& price, const QString& colour) const {
    return QStringLiteral("update accounts_dep.SMENA set w_id=") + sql::integer(workerId) + QStringLiteral(", i_id=") +
           sql::integer(productId) + QStringLiteral(", o_id=") + sql::integer(operationId) +
           QStringLiteral(", cena=") + price + QStringLiteral(", kol_vo=") + quantityBox->text().trimmed() +
           QStringLiteral(", brak=") + defectsBox->text().trimmed() + QStringLiteral(", data=to_date('") +
           sql::date(datePicker->date()) + QStringLiteral("', 'DD.MM.YYYY'), smena=") + sql::integer(shift()) +
           QStringLiteral(", color=") + colour + QStringLiteral(", time=") + hoursBox->text().trimmed() +
           QStringLiteral(", vvod='") + sql::date(ui::today()) + QStringLiteral("', prize=0, id_doc=") +
           QStringLiteral("0") + QStringLiteral(", id_doc_item=") + QStringLiteral("0") +
           QStringLiteral(", f_gds_qty_use=") + QStringLiteral("0") + QStringLiteral(", id_gds_use=") +
           QStringLiteral("0") + QStringLiteral(", id_cons_use=") + QStringLiteral("0") + QStringLiteral(" where id=") +
           sql::integer(changedRecordId_);
}

// The position is restored by row number, not by id, and only when the reopened list is not empty
// and a row was current. After an insert from another workstation, that position can hold another
// record.
void RecordEditor::rereadJournal() {
    data::Dataset& records = shiftDataset();
    const int row = records.recNo();
    records.reopen();
    if (records.recordCount() >= 1 && row >= 1) records.setRecNo(row);
}

// workerId, operationId, productId, finalPrice and the colour box's enabled state are not reset
// here.
void RecordEditor::clearFields() {
    for (QLineEdit* box : {workerBox, operationBox, quantityBox, defectsBox, colourBox, hoursBox, finalPriceBox, basePriceBox, sumBox}) box->clear();
}
