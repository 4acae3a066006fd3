/*
 * Builds the shared module: one connection, and every dataset and command the windows use, each
 * tied to that connection together with its query text. The constructor then fixes the sizes of
 * string columns. shiftRecords maps a shift number to its dataset. checkDuplicate runs a one-off
 * count query and reports a hit to the user. toDatabaseDecimal rewrites a typed number's separator
 * with databaseDecimalSeparator, as the version check has last read it.
 */
#include "data/data_module.h"

#include "data/shift_queries.h"
#include "data/timesheet_queries.h"
#include "ui/dialogs.h"

namespace {

// The priced operations that have norms, each with its number of norms and its lowest norm price.
const QString operSql = QStringLiteral(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' "
    "ELSE 'Заготовки' END)) as nmn,\n"
    "count(o_id) norma, min(price)::numeric cena,\n"
    "oper.id, oper.i_id, oper.VID as oper_vid from accounts_dep.norm,accounts_dep.OPER,accounts_dep.IZDEL,"
    "accounts_dep.VID_OPER where OPER.i_id=IZDEL.id and norm.o_id=oper.id\n"
    "and oper.vid=vid_oper.id group by izdel.MARKA, vid_oper.VID, oper.NAIMEN, oper.id, oper.i_id, oper.VID "
    "order by izdel.marka, vid_oper.vid, oper.naimen");

}  // namespace

// Members are built in their declaration order, and connection is declared first in the class, so
// it exists before any dataset or command is tied to it. The shift and timesheet datasets get
// their text from the query builders, given the shift number.
DataModule::DataModule(data::ConnectionSettings settings)
    : connection(std::move(settings)),
      workers(connection, QStringLiteral("select * from accounts_dep.person order by fio")),
      products(connection, QStringLiteral("select *  from accounts_dep.IZDEL order by marka")),
      pricedOperations(connection, operSql),
      operationKinds(connection, QStringLiteral("select * from accounts_dep.VID_OPER order by vid")),
      shift1Records(connection, data::shiftQuery(1)),
      shift2Records(connection, data::shiftQuery(2)),
      shift3Records(connection, data::shiftQuery(3)),
      shift4Records(connection, data::shiftQuery(4)),
      timesheetShift1(connection, data::timesheetGridQuery(1)),
      timesheetShift2(connection, data::timesheetGridQuery(2)),
      timesheetShift3(connection, data::timesheetGridQuery(3)),
      insertPricedOperation(connection),
      updatePricedOperation(connection),
      deletePricedOperation(connection, QStringLiteral("delete from accounts_dep.oper where id=:id")) {
    // Column sizes are set once here and kept for the life of the module; the names are those the
    // queries return, such as the nmn alias of operSql.
    workers.setFieldSize(QStringLiteral("fio"), 254);
    workers.setFieldSize(QStringLiteral("s_staffpos_hl"), 254);
    products.setFieldSize(QStringLiteral("marka"), 254);
    products.setFieldSize(QStringLiteral("nom"), 255);
    operationKinds.setFieldSize(QStringLiteral("vid"), 50);
    pricedOperations.setFieldSize(QStringLiteral("marka"), 50);
    pricedOperations.setFieldSize(QStringLiteral("vid"), 50);
    pricedOperations.setFieldSize(QStringLiteral("nmn"), 255);
    // The four shift datasets are reached through shiftRecords, so numbers 1..4 must map one to
    // one onto shift1Records..shift4Records; timesheets exist only for shifts 1..3.
    for (int shift = 1; shift <= 4; ++shift) data::declareShiftFields(shiftRecords(shift));
    for (data::Dataset* timesheet : {&timesheetShift1, &timesheetShift2, &timesheetShift3})
        timesheet->setFieldSize(QStringLiteral("fio"), 254);
}

// Any number other than 2, 3 or 4, including 0 or a negative one, falls to shift1Records, so the
// reference returned is always one of the four members.
data::Dataset& DataModule::shiftRecords(int shift) {
    switch (shift) {
    case 2: return shift2Records;
    case 3: return shift3Records;
    case 4: return shift4Records;
    default: return shift1Records;
    }
}

// The dataset is local and lives only for this call. A NULL count reads as 0 through
// Field::asInteger and so counts as no duplicate; for example, cnt 2 shows the message and returns
// 1.
int DataModule::checkDuplicate(const QString& sql, const QString& message) {
    data::Dataset counted(connection, sql);
    counted.open();
    const qint64 count = counted.field(QStringLiteral("cnt")).asInteger();
    if (count <= 0) return 0;
    ui::showError(message);
    return 1;
}

// Only the first separator found is replaced, and a comma is looked for before a point: "12.50"
// and "12,50" both get the database separator, "7" is returned untouched, and in "1.234,5" only
// the comma changes.
QString DataModule::toDatabaseDecimal(const QString& text) const {
    qsizetype at = text.indexOf(u',');
    if (at < 0) at = text.indexOf(u'.');
    if (at < 0) return text;
    QString converted = text;
    return converted.replace(at, 1, databaseDecimalSeparator);
}
