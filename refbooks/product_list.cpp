#include "refbooks/product_list.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "data/transaction.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/product_editor.h"
#include "ui/clock.h"
#include "ui/dialogs.h"
#include "ui/lookup_box.h"
#include "ui/modal.h"
#include "ui/roster.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

QList<ui::GridColumn> productColumns() {
    return {
        {QStringLiteral("Марка изделия"), QStringLiteral("marka"), 315},
        {QStringLiteral("Номенклатурная группа"), QStringLiteral("nom"), 162},
        {QStringLiteral("Коробки"), QStringLiteral("massa"), 67},
    };
}

// The delete counts shift records from the first day of the previous month, in the year 2000
// whatever today's year: in effect every record since 2000, as its question says ("in the current,
// the previous months and earlier").
QDate recordsCutOff(const QDate& today) {
    const int month = today.month() == 1 ? 13 : today.month();
    return QDate(2000, month - 1, 1);
}

}  // namespace

ProductList::ProductList(Roster& roster)
    : refbooks::ReferenceList(QStringLiteral("productList"), QStringLiteral("Изделия (3)"),
                              roster.dataModule->products, productColumns(),
                              {QStringLiteral("marka"), false, true}),
      recordsOfProduct(roster.dataModule->connection,
                  QStringLiteral("select count(*) as cnt from accounts_dep.smena s where s.i_id =:id_ii "
                                 "and s.\"data\">=:dt")),
      pricesOfProduct(roster.dataModule->connection,
              QStringLiteral("select count(*) as cnt from accounts_dep.oper o where o.i_id =:id_ii")),
      roster_(roster),
      dm_(*roster.dataModule) {}

void ProductList::showAsList() { openAsList(); }

void ProductList::showAsPicker(ProductPickReceiver& receiver) {
    receiver_ = &receiver;
    const auto forget = qScopeGuard([this] { receiver_ = nullptr; });
    openAsPicker(1, AfterPicking::Restore);
}

bool ProductList::handBackCurrentRow() {
    if (!receiver_) return false;
    receiver_->receiveProduct(dm_.products.field(QStringLiteral("marka")).asString().trimmed(),
                              dm_.products.field(QStringLiteral("id")).asInteger());
    return true;
}

void ProductList::add() {
    ProductEditor& editor = *roster_.productEditor;
    editor.markBox->clear();
    editor.factorBox->clear();
    editor.setWindowTitle(QStringLiteral("Заведение нового изделия"));
    editor.setTag(1);
    editor.nomenclatureGroups.open();   // the group box keeps the group of its previous use
    showEditor();
}

void ProductList::change() {
    ProductEditor& editor = *roster_.productEditor;
    editor.setWindowTitle(QStringLiteral("Изменение данных изделия"));
    editor.setTag(2);
    editor.markBox->setText(dm_.products.field(QStringLiteral("marka")).asString().trimmed());
    editor.factorBox->setText(dm_.products.field(QStringLiteral("massa")).asString());
    editor.nomenclatureGroups.open();
    // A product without a group reads 0, which chooses nothing.
    editor.nomenclatureBox->setKeyValue(dm_.products.field(QStringLiteral("id_class_item")).asInteger());
    showEditor();
}

// The editor reads the list's current row while it is shown, and its save reads the list again;
// the list comes back to the row it was on.
void ProductList::showEditor() {
    ProductEditor& editor = *roster_.productEditor;
    const int row = dm_.products.recNo();
    ui::showModal(editor);
    editor.nomenclatureGroups.close();
    dm_.products.setRecNo(row);
}

void ProductList::remove() {
    const qint64 id = dm_.products.field(QStringLiteral("id")).asInteger();
    countRecordsAndPrices(id);
    const Deletion deletion = askWhatToDelete();
    if (deletion.product) deleteProduct(id, deletion);
    dm_.products.reopen();
}

// Every question comes before anything is deleted: the answer to the last one decides whether
// anything goes at all. Answering No about the prices keeps them and still asks about the product.
ProductList::Deletion ProductList::askWhatToDelete() {
    Deletion deletion;
    if (pricesOfProduct.field(QStringLiteral("cnt")).asInteger() > 0)
        deletion.prices = ui::confirmDelete(QStringLiteral("По изделию есть расценки они будут удалены!!!"));
    if (recordsOfProduct.field(QStringLiteral("cnt")).asInteger() > 0) {
        deletion.records = true;
        deletion.product = ui::confirmDelete(QStringLiteral("По изделию есть операции в текущем, предыдущем месяцах и ранее, "
                                                            "они будут удалены. Удалить изделие? "));
    } else {
        deletion.product = ui::confirmDelete(QStringLiteral("Удалить изделие? "));
    }
    return deletion;
}

// All of it or nothing: a failure halfway leaves the product, its prices and its shift records as
// they were. Every shift record of the product goes, whatever its date, before the priced
// operations it refers to; the monthly timesheet stays as it is.
void ProductList::deleteProduct(qint64 id, const Deletion& deletion) {
    data::Transaction transaction(dm_.connection);
    if (deletion.records)
        data::Command(dm_.connection).execute(QStringLiteral("delete from accounts_dep.smena s where s.i_id =") + sql::integer(id));
    if (deletion.prices)
        data::Command(dm_.connection).execute(QStringLiteral("delete from accounts_dep.oper o where o.i_id =") + sql::integer(id));
    data::Command(dm_.connection).execute(QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv  where id=") + sql::integer(id));
    transaction.commit();
}

void ProductList::countRecordsAndPrices(qint64 id) {
    recordsOfProduct.close();
    recordsOfProduct.setParam(QStringLiteral("id_ii"), id);
    recordsOfProduct.setParam(QStringLiteral("dt"), recordsCutOff(ui::today()));
    recordsOfProduct.open();
    pricesOfProduct.close();
    pricesOfProduct.setParam(QStringLiteral("id_ii"), id);
    pricesOfProduct.open();
}
