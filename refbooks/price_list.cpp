#include "refbooks/price_list.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "journal/journal_window.h"
#include "refbooks/norms_window.h"
#include "refbooks/operation_price.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/price_editor.h"
#include "spreadsheet/program.h"
#include "spreadsheet/writers.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/hourglass.h"
#include "ui/modal.h"
#include "ui/roster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>
#include <stdexcept>

namespace {

const QString finishedProducts = QStringLiteral("Готовая продукция");
const QString blanks = QStringLiteral("Заготовки");

const QString noPrice = QStringLiteral("нет цены");

// The lowest price of an operation whose norms all lack a price (an older database may hold such
// norms) is no price at all: the list says so rather than leave the cell empty.
ui::GridColumn lowestPriceColumn() {
    ui::GridColumn column{QStringLiteral("Цена (min)"), QStringLiteral("cena"), 74};
    column.nullText = noPrice;
    return column;
}

// The titles are in the grid's regular font: "Нормы (шт.)" in bold would not fit its column.
QList<ui::GridColumn> priceColumns() {
    QList<ui::GridColumn> columns{
        {QStringLiteral("Марка"), QStringLiteral("marka"), 0},
        {QStringLiteral("Опреция"), QStringLiteral("vid"), 243},   // spelt so in the design
        lowestPriceColumn(),
        {QStringLiteral("Вид"), QStringLiteral("nmn"), 139},
        {QStringLiteral("Нормы (шт.)"), QStringLiteral("norma"), 76},
        {QStringLiteral("id"), QStringLiteral("id"), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
        {QStringLiteral("i_id"), QStringLiteral("i_id"), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
        {QStringLiteral("oper_vid"), QStringLiteral("oper_vid"), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
    };
    for (ui::GridColumn& column : columns) column.boldTitle = false;
    return columns;
}

const QString xlsRepSql = QStringLiteral(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN,(SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' "
    "ELSE 'Заготовки' END)) as nmn, oper.CENA_new as cena, oper.id, oper.i_id,\n"
    " oper.VID as oper_vid from accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER where "
    "OPER.i_id=IZDEL.id \n"
    "and oper.vid=vid_oper.id order by izdel.marka, vid_oper.vid, oper.naimen");

QString productType(qint64 naimen) { return naimen == 0 ? finishedProducts : blanks; }

}  // namespace

PriceList::PriceList(Roster& roster)
    : refbooks::ReferenceList(QStringLiteral("priceList"), QStringLiteral("Операции"), roster.dataModule->pricedOperations,
                              priceColumns(),
                              {QStringLiteral("marka"), true, true, ui::PrefixSearch::Match::Contains}),
      priceListExport(roster.dataModule->connection, xlsRepSql),
      roster_(roster),
      dm_(*roster.dataModule) {
    priceListExport.setFieldSize(QStringLiteral("marka"), 50);
    priceListExport.setFieldSize(QStringLiteral("vid"), 50);
    priceListExport.setFieldSize(QStringLiteral("nmn"), 255);

    exportButton = ui::makeButton(this, QStringLiteral("exportButton"), QStringLiteral("Excel"));
    pricesBox = new QCheckBox(QStringLiteral("Цены"), this);
    pricesBox->setObjectName(QStringLiteral("pricesBox"));
    addToButtonRow(pricesBox);
    addToButtonRow(exportButton);
    connect(exportButton, &QPushButton::clicked, this, ui::guarded([this] { exportPriceList(); }));
}

void PriceList::showAsList() { openAsList(); }

void PriceList::showAsPicker(OperationPickReceiver& receiver, qint64 operationId) {
    receiver_ = &receiver;
    const auto forget = qScopeGuard([this] { receiver_ = nullptr; });
    beginPicking(RecordEditorPicker);
    if (operationId != 0) dm_.pricedOperations.locate(QStringLiteral("id"), operationId);
    ui::showModal(*this);
    // The search goes, and the row chosen stays current: the record editor reads its price.
    const QVariant chosen = dm_.pricedOperations.isEmpty() ? QVariant() : dm_.pricedOperations.field(QStringLiteral("id")).value();
    endPicking(AfterPicking::Restore);
    dm_.pricedOperations.setFiltered(false);
    if (!chosen.isNull()) dm_.pricedOperations.locate(QStringLiteral("id"), chosen);
}

// An empty list hands back nothing: an operation of id 0 would let the record editor save a
// record of no operation.
bool PriceList::handBackCurrentRow() {
    if (!receiver_ || dm_.pricedOperations.isEmpty()) return false;
    const qint64 productId = dm_.pricedOperations.field(QStringLiteral("i_id")).asInteger();
    const qint64 operationId = dm_.pricedOperations.field(QStringLiteral("id")).asInteger();
    const data::Decimal price = finalPrice();
    receiver_->receiveOperation(productId, operationId, price, operationText(productId));
    return true;
}

// The lowest norm price, doubled on a day off, then raised for shift 3 or overtime.
data::Decimal PriceList::finalPrice() const {
    return refbooks::raisedPrice(dm_.pricedOperations.field(QStringLiteral("cena")).asDecimal(), roster_.journal->dayOffBox->isChecked(),
                       roster_.journal->selectedShift);
}

// "mark; kind; type", the mark read from the products themselves.
QString PriceList::operationText(qint64 productId) {
    data::Dataset control(dm_.connection);
    control.close();
    control.setSql(QStringLiteral("select marka from accounts_dep.izdel where id=") + sql::integer(productId));
    control.open();
    QString text = control.field(QStringLiteral("marka")).asString().trimmed() + QStringLiteral("; ");
    control.close();
    return text + dm_.pricedOperations.wholeField(QStringLiteral("vid")).asString().trimmed() + QStringLiteral("; ") +
           productType(dm_.pricedOperations.field(QStringLiteral("naimen")).asInteger());
}

// An operation without a price would give its records a price of nothing: the user is told, and
// the list stays open for another choice.
bool PriceList::mayHandBackCurrentRow() {
    if (dm_.pricedOperations.isEmpty() || !dm_.pricedOperations.field(QStringLiteral("cena")).isNull()) return true;
    ui::showError(QStringLiteral("У операции нет цены: ни у одной её нормы цена не задана"));
    return false;
}

void PriceList::add() {
    PriceEditor& editor = *roster_.priceEditor;
    editor.productBox->clear();
    editor.operationKindBox->clear();
    editor.typeBox->setCurrentIndex(0);
    editor.setWindowTitle(QStringLiteral("Заведение новой цены за операцию"));
    editor.setTag(1);
    if (ui::showModal(editor) != QDialog::Accepted || editor.createdOperationId() == 0) return;
    addFirstNorm(editor.createdOperationId());
}

// A priced operation shows in the list only once it has a norm, so its norms open as soon as it is
// saved. One that is left without a norm could be neither seen nor entered again (its combination
// is taken): it is taken back, and the user is told.
void PriceList::addFirstNorm(qint64 operationId) {
    roster_.norms->showNormsOf(operationId);
    data::Dataset control(dm_.connection);
    control.close();
    control.setSql(QStringLiteral("select count(*) as cnt from accounts_dep.norm where o_id=") +
                   sql::integer(operationId));
    control.open();
    const qint64 norms = control.field(QStringLiteral("cnt")).asInteger();
    control.close();
    if (norms == 0) {
        dm_.deletePricedOperation.setParam(QStringLiteral("id"), operationId);
        dm_.deletePricedOperation.execute();
        ui::dialogs().message(QStringLiteral("Операция не заведена: у неё нет ни одной нормы, "
                                             "а без нормы её не видно в списке цен."),
                              windowTitle(), ui::Icon::Information);
        return;
    }
    dm_.pricedOperations.reopen();
    dm_.pricedOperations.locate(QStringLiteral("id"), operationId);
}

void PriceList::change() {
    PriceEditor& editor = *roster_.priceEditor;
    editor.setWindowTitle(QStringLiteral("Изменение данных о цене за операцию"));
    editor.setTag(2);
    // The boxes show the whole names: the list cuts them to its columns.
    editor.productBox->setText(dm_.pricedOperations.wholeField(QStringLiteral("marka")).asString().trimmed());
    editor.operationKindBox->setText(dm_.pricedOperations.wholeField(QStringLiteral("vid")).asString().trimmed());
    // Every type but 0 reads as "Заготовки", and is saved so.
    editor.typeBox->setCurrentIndex(dm_.pricedOperations.field(QStringLiteral("naimen")).asInteger() == 0 ? 0 : 1);
    editor.productId = dm_.pricedOperations.field(QStringLiteral("i_id")).asInteger();
    editor.kindId = dm_.pricedOperations.field(QStringLiteral("oper_vid")).asInteger();
    editor.operationId = dm_.pricedOperations.field(QStringLiteral("id")).asInteger();
    ui::showModal(editor);
}

void PriceList::remove() {
    if (!ui::confirmDelete(QStringLiteral("Удалить операцию?"))) return;
    dm_.deletePricedOperation.setParam(QStringLiteral("id"), dm_.pricedOperations.field(QStringLiteral("id")).asInteger());
    dm_.deletePricedOperation.execute();
    dm_.pricedOperations.reopen();
}

void PriceList::activateCurrentRow() {
    if (!pricesBox->isChecked() || tag() != ListMode) {
        changeOrPick();
        return;
    }
    if (dm_.pricedOperations.isEmpty()) return;
    roster_.norms->showNormsOf(dm_.pricedOperations.field(QStringLiteral("id")).asInteger());
}

void PriceList::exportPriceList() {
    std::optional<ui::HourglassCursor> hourglass(std::in_place);
    priceListExport.reopen();
    const auto closeQuery = qScopeGuard([this] { priceListExport.close(); });
    spreadsheet::BasicWriter& writer = spreadsheet::basicWriter();
    hourglass.reset();   // the writer's messages come with the normal cursor
    if (writer.OpenWorkbook(QString()) == -1) return;
    hourglass.emplace();

    priceListExport.first();
    writer.WriteCell(1, 1, 1, QStringLiteral("Марка"));
    writer.WriteCell(1, 2, 1, QStringLiteral("Операция"));
    writer.WriteCell(1, 3, 1, QStringLiteral("Цена"));
    writer.WriteCell(1, 4, 1, QStringLiteral("Вид"));
    for (int record = 1; record <= priceListExport.recordCount(); ++record) {
        priceListExport.setRecNo(record);
        const int row = record + 1;
        // Whole names, as stored: the list cuts them to its columns, and a mark such as "007" is
        // a name, not a number.
        writer.WriteCell(1, 1, row, priceListExport.wholeField(QStringLiteral("marka")).asString());
        writer.WriteCell(1, 2, row, priceListExport.wholeField(QStringLiteral("vid")).asUnpaddedString());
        writer.WriteCell(1, 3, row, spreadsheet::CellValue::number(priceListExport.field(QStringLiteral("cena")).asDecimal()));
        writer.WriteCell(1, 4, row, productType(priceListExport.field(QStringLiteral("naimen")).asInteger()));
    }
    writer.SetExcelVisible(true);
}
