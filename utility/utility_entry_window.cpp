/*
 * Edits one row of accounts_dep.fatigue. The worker and nomenclature group come back from pickers
 * through receiveWorker and receiveNomenclature, the kind is chosen in a lookup box fed by
 * workKinds, and the hours are typed. The list window opens workKinds, calls prepareForNew or
 * prepareForChange, shows the form, and closes workKinds afterwards. Each change of the kind, of
 * workKinds' rows or current row, or of the typed hours recomputes the price and sum shown. save
 * checks the ids, hours and price, writes an INSERT or an UPDATE by the mode tag, then re-reads
 * the list at its row.
 */
#include "utility/utility_entry_window.h"

#include "data/data_module.h"
#include "data/field.h"
#include "data/sql_text.h"
#include "refbooks/worker_list.h"
#include "ui/dialogs.h"
#include "ui/digits_only.h"
#include "ui/entry_checks.h"
#include "ui/guard.h"
#include "ui/lookup_box.h"
#include "ui/roster.h"
#include "utility/utility_works_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString allFieldsMessage = QStringLiteral("Все поля должны быть заполнены!");
const QString noHoursMessage = QStringLiteral("Нужно завести количество!");
const QString tooManyHoursMessage = QStringLiteral("Слишком большое количество часов!");
const QString noPriceMessage =
    QStringLiteral("У выбранного вида работы нет цены: заведите норматив для него в справочнике цен!");
const QString workGoneMessage = QStringLiteral(
    "Изменяемая работа не найдена: возможно, её удалили с другого рабочего места. Изменения не сохранены.");

// One of the two kinds the work-kind query selects; a new work starts on it, and followChosenKind
// moves workKinds to its row.
const qint64 kindForNewWork = 7777;

// The inner join with the norms means a kind without a norm gives no row at all, and a kind with
// several norms gives several rows, of which followChosenKind stops at the first.
QString typeWorkSql() {
    return QStringLiteral(
        "select vo.id, vo.vid, n.price, (n.price*:cnt) as summ from accounts_dep.vid_oper vo,"
        "accounts_dep.norm n, accounts_dep.oper o \n"
        "where n.o_id =o.id and o.vid=vo.id and (vo.id = 7777 or vo.id = 7778)");
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A name shown, not typed: it comes from a picker.
QLineEdit* makeShownName(QWidget* parent, const QString& name) {
    QLineEdit* edit = makeEdit(parent, name);
    edit->setReadOnly(true);
    // NoFocus keeps Tab from landing on a box that cannot be typed into; the "..." button beside
    // it is the only way to set it.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(320);
    return edit;
}

// The hours as typed (digits only). Nothing typed is no hours; more digits than the integer
// column holds are too many.
enum class Hours { Valid, Missing, TooMany };
// Examples: "12" gives Valid with 12; blanks give Missing; "0" parses but is not positive, so
// Missing; "3000000000" parses but exceeds the qint32 maximum 2147483647, so TooMany; twenty nines
// fail toLongLong yet match the digit pattern, so TooMany; "1a" fails both, so Missing. `hours`
// may be written even when the result is not Valid, so callers read it only on Valid.
Hours readHours(const QString& text, qint64& hours) {
    if (text.trimmed().isEmpty()) return Hours::Missing;
    bool ok = false;
    hours = text.trimmed().toLongLong(&ok);
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!ok) return digits.match(text.trimmed()).hasMatch() ? Hours::TooMany : Hours::Missing;
    if (hours <= 0) return Hours::Missing;
    return hours > std::numeric_limits<qint32>::max() ? Hours::TooMany : Hours::Valid;
}

}  // namespace

UtilityEntryWindow::UtilityEntryWindow(Roster& roster)
    : ui::Form(QStringLiteral("utilityEntry"), QStringLiteral("Хоз. работы/среднесдельная (24)")),
      workKinds(roster.dataModule->connection, typeWorkSql()),
      roster_(roster),
      dm_(*roster.dataModule) {
    // The parameter needs a value before workKinds opens; it only feeds the summ column, which
    // this window never reads, since price and sum are computed here from price and the typed
    // hours.
    workKinds.setParam(QStringLiteral("cnt"), 0);
    workKinds.setFieldSize(QStringLiteral("vid"), 128);
    buildControls();
}

void UtilityEntryWindow::buildControls() {
    auto* group = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    workerBox = makeShownName(group, QStringLiteral("workerBox"));
    pickWorkerButton = ui::makeButton(group, QStringLiteral("pickWorkerButton"), QStringLiteral("..."));
    nomenclatureBox = makeShownName(group, QStringLiteral("nomenclatureBox"));
    pickNomenclatureButton = ui::makeButton(group, QStringLiteral("pickNomenclatureButton"), QStringLiteral("..."));
    kindBox = new ui::LookupBox(QStringLiteral("kindBox"), group);
    // The box lists each row's vid and keeps its id as the key value that followChosenKind and
    // chosenKindPrice compare with workKinds' id.
    kindBox->setListSource(&workKinds, QStringLiteral("id"), QStringLiteral("vid"));
    // The kind names are blank-padded to 128 characters; the box is sized for the names.
    kindBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kindBox->setMinimumContentsLength(26);
    hoursBox = makeEdit(group, QStringLiteral("hoursBox"));
    ui::acceptDigitsOnly(hoursBox);
    hoursBox->setFixedWidth(60);
    priceBox = makeEdit(group, QStringLiteral("priceBox"));
    // Price and sum are disabled, so they are neither typed into nor reached by Tab;
    // showPriceAndSum fills them.
    priceBox->setEnabled(false);
    priceBox->setFixedWidth(90);
    sumBox = makeEdit(group, QStringLiteral("sumBox"));
    sumBox->setEnabled(false);
    sumBox->setFixedWidth(110);

    auto* names = new QGridLayout;
    names->addWidget(ui::makeLabel(group, QStringLiteral("ФИО"), workerBox), 0, 0);
    names->addWidget(workerBox, 0, 1);
    names->addWidget(pickWorkerButton, 0, 2);
    names->addWidget(ui::makeLabel(group, QStringLiteral("Номенклатура"), nomenclatureBox), 1, 0);
    names->addWidget(nomenclatureBox, 1, 1);
    names->addWidget(pickNomenclatureButton, 1, 2);
    // The kind and the hours stand without a label of their own; they are named as the list's
    // columns name them. Each label after them names the field it precedes.
    kindBox->setAccessibleName(QStringLiteral("Работа"));
    hoursBox->setAccessibleName(QStringLiteral("Кол-во"));
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindBox, 1);
    kindRow->addWidget(hoursBox);
    kindRow->addWidget(ui::makeLabel(group, QStringLiteral("ч.    Цена"), priceBox));
    kindRow->addWidget(priceBox);
    kindRow->addWidget(ui::makeLabel(group, QStringLiteral("р.    Сумма"), sumBox));
    kindRow->addWidget(sumBox);
    auto* fields = new QVBoxLayout(group);
    fields->addLayout(names);
    fields->addLayout(kindRow);

    saveButton = ui::makeButton(this, QStringLiteral("saveButton"), QStringLiteral("Записать"));
    saveButton->setDefault(true);
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A new kind in the box moves workKinds to that kind's row; a change of workKinds' rows finds
    // the kind again; a move of workKinds' current row redraws price and sum.
    connect(kindBox, &QComboBox::currentIndexChanged, this, ui::guarded([this] { followChosenKind(); }));
    connect(&workKinds, &data::Dataset::rowsChanged, this, ui::guarded([this] { followChosenKind(); }));
    connect(&workKinds, &data::Dataset::currentChanged, this, ui::guarded([this] { showPriceAndSum(); }));
    // The sum follows the hours as they are typed.
    connect(hoursBox, &QLineEdit::textChanged, this, ui::guarded([this] { showPriceAndSum(); }));
    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(pickWorkerButton, &QPushButton::clicked, this, ui::guarded([this] { pickWorker(); }));
    connect(pickNomenclatureButton, &QPushButton::clicked, this, ui::guarded([this] { pickNomenclature(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void UtilityEntryWindow::prepareForNew() {
    // AddMode makes save insert; changedWorkId_ 0 means no existing row is being changed.
    setTag(AddMode);
    changedWorkId_ = 0;
    // Empty names, hours "0", both ids 0 and kind 7777: nothing can be saved until a worker, a
    // group and positive hours are given.
    fill({QString(), QString(), QStringLiteral("0"), 0, 0, kindForNewWork});
}

void UtilityEntryWindow::prepareForChange(const Work& work) {
    setTag(ChangeMode);
    changedWorkId_ = work.id;
    fill(work);
}

void UtilityEntryWindow::fill(const Work& work) {
    workerBox->setText(work.fio);
    nomenclatureBox->setText(work.nomenclature);
    hoursBox->setText(work.hours);
    nomenclatureId = work.nomenclatureId;
    workerId = work.workerId;
    // followChosenKind is called directly so price and sum match the filled fields even when the
    // box's index does not change.
    kindBox->setKeyValue(work.kind);
    followChosenKind();
}

void UtilityEntryWindow::receiveWorker(const QString& fio, qint64 id) {
    workerBox->setText(fio);
    workerId = id;
}

void UtilityEntryWindow::receiveNomenclature(const QString& caption, qint64 id) {
    nomenclatureBox->setText(caption);
    nomenclatureId = id;
}

void UtilityEntryWindow::pickWorker() { roster_.workerList->showAsPicker(WorkerList::UtilityEntryPicker, *this); }

// pick returns only after the picker closes; a choice has already arrived through
// receiveNomenclature by then.
void UtilityEntryWindow::pickNomenclature() { roster_.nomenclaturePicker->pick(*this); }

// The price shown is the one of the kind in the box: workKinds moves to that kind's row.
void UtilityEntryWindow::followChosenKind() {
    // Ids are compared as integers row by row, and the first match becomes current; setRecNo
    // counts from 1, hence row + 1. With no match, or with workKinds closed, the current row stays
    // put, and chosenKindPrice then sees a different id and shows no price.
    const QVariant kind = kindBox->keyValue();
    if (!kind.isNull() && workKinds.isOpen()) {
        const int idColumn = workKinds.columnIndex(QStringLiteral("id"));
        for (int row = 0; row < workKinds.recordCount(); ++row) {
            if (data::Field(workKinds.value(row, idColumn)).asInteger() == data::Field(kind).asInteger()) {
                workKinds.setRecNo(row + 1);
                break;
            }
        }
    }
    showPriceAndSum();
}

std::optional<data::Decimal> UtilityEntryWindow::chosenKindPrice() const {
    const QVariant kind = kindBox->keyValue();
    // A price is given only when workKinds' current row is the box's kind, so a kind absent from
    // the list, such as one without a norm, yields no price rather than another kind's price.
    if (kind.isNull() || workKinds.isEmpty()) return std::nullopt;
    if (workKinds.field(QStringLiteral("id")).asInteger() != data::Field(kind).asInteger()) return std::nullopt;
    const data::Field price = workKinds.field(QStringLiteral("price"));
    // A null price counts as no price, so save refuses with noPriceMessage.
    if (price.isNull()) return std::nullopt;
    return price.asDecimal();
}

void UtilityEntryWindow::showPriceAndSum() {
    const std::optional<data::Decimal> price = chosenKindPrice();
    priceBox->setText(price ? price->toString() : QString());
    qint64 hours = 0;
    std::optional<data::Decimal> sum;
    // Example: price 150.5 and hours "8" give 150.5 × 8 = 1204; hours left empty or "0" leave the
    // sum box empty while the price still shows.
    if (price && readHours(hoursBox->text(), hours) == Hours::Valid)
        sum = price->times(data::Decimal::fromInteger(hours));
    sumBox->setText(sum ? sum->toString() : QString());
}

void UtilityEntryWindow::save() {
    // The worker is checked first, so when both are missing the refusal points at the worker's
    // pick button.
    if (nomenclatureId == 0 || workerId == 0) {
        ui::refuseEmpty(allFieldsMessage, workerId == 0 ? pickWorkerButton : pickNomenclatureButton);
        return;
    }
    qint64 hours = 0;
    switch (readHours(hoursBox->text(), hours)) {
    case Hours::Missing: ui::refuseEmpty(noHoursMessage, hoursBox); return;
    case Hours::TooMany: ui::showError(tooManyHoursMessage); return;
    case Hours::Valid: break;
    }
    // Without a price the statement would have no value to write; the kind needs its norm first.
    const std::optional<data::Decimal> price = chosenKindPrice();
    if (!price) {
        ui::showError(noPriceMessage);
        return;
    }
    // The kind is read again from the box; chosenKindPrice has just proved that it matches
    // workKinds' current row.
    const qint64 kind = data::Field(kindBox->keyValue()).asInteger();
    UtilityWorksWindow& list = *roster_.utilityWorks;
    if (tag() == AddMode) {
        // Only an update's row count is checked: 0 rows changed means the work is gone.
        data::Command(dm_.connection).execute(insertSql(kind, hours, *price));
    } else if (data::Command(dm_.connection).execute(updateSql(kind, hours, *price)) == 0) {
        // Another workstation deleted the work meanwhile: nothing was written. The window closes,
        // so that nothing typed here is taken for a change of the work the list now stands on.
        list.reopenAtSameRow();
        ui::showError(workGoneMessage);
        reject();
        return;
    }
    // Re-reading at the same row number shows the new or changed work without moving the user away
    // from where the list stood.
    list.reopenAtSameRow();
    accept();
}

QString UtilityEntryWindow::insertSql(qint64 kind, qint64 hours, const data::Decimal& price) const {
    const UtilityWorksWindow& list = *roster_.utilityWorks;
    // A new work takes the date in the list's picker; its month and year are written from that
    // same date.
    const QDate day = list.workDate();
    // The shift written is the list's newWorkShift, which the list's formActivate sets to 1; every
    // value passes through the sql helpers for its type.
    return QStringLiteral("INSERT INTO accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, "
                          "i_smena, cnt, price)VALUES(") +
           sql::integer(nomenclatureId) + QStringLiteral(", ") + sql::integer(kind) + QStringLiteral(" ,") +
           sql::integer(workerId) + QStringLiteral(", '") + sql::date(day) + QStringLiteral("', ") +
           sql::integer(day.month()) + QStringLiteral(", ") + sql::integer(day.year()) + QStringLiteral(", ") +
           sql::integer(list.newWorkShift) + QStringLiteral(", ") + sql::integer(hours) + QStringLiteral(", ") +
           sql::decimal(price) + u')';
}

// A change leaves the work's date, month, year and shift as they were.
QString UtilityEntryWindow::updateSql(qint64 kind, qint64 hours, const data::Decimal& price) const {
    // Only the row whose id is changedWorkId_ is touched; the count of rows changed, 0 when that
    // id is gone, is what save checks.
    return QStringLiteral("UPDATE accounts_dep.fatigue SET id_nom=") + sql::integer(nomenclatureId) +
           QStringLiteral(", id_o=") + sql::integer(kind) + QStringLiteral(", id_p=") + sql::integer(workerId) +
           QStringLiteral(", cnt=") + sql::integer(hours) + QStringLiteral(", price=") + sql::decimal(price) +
           QStringLiteral(" where id=") + sql::integer(changedWorkId_);
}
