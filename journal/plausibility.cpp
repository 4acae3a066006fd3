/*
 * Builds and evaluates plausibility checks of shift records over a span of dates. One SQL
 * statement computes, for each record, four flags and the figures behind them. bindSpan binds the
 * span, thresholds and raise factors, checkOfRow turns a result row into a RecordCheck, and
 * reasons turns that check into readable lines. DayChecks runs the statement for one day and keeps
 * the checks by record id. markedRecordsStatement wraps the same statement with the names the
 * journal shows and keeps only records with a flag.
 */
#include "journal/plausibility.h"

#include "data/field.h"
#include "refbooks/operation_price.h"

namespace journal::plausibility {
namespace {

// The records of the span, the lowest norm and price of each operation they use, and each
// worker's hours per date over all shifts. The span is whole days, so a worker's day is whole.
const char* const checksText = R"sql(with rec as (
  select id, data, smena, w_id, i_id, o_id, ok, kol_vo, brak, time, cena
  from accounts_dep.smena where data >= :first_day and data < :end_day),
op as (
  select o_id, min(norma) as norma, min(price) as price
  from accounts_dep.norm where o_id in (select o_id from rec) group by o_id),
worker_day as (
  select w_id, data, sum(time) as hours from rec group by w_id, data),
raised as (
  select rec.*, op.norma, worker_day.hours as day_hours,
    %1 as raised_price
  from rec left join op on op.o_id = rec.o_id
  join worker_day on worker_day.w_id = rec.w_id and worker_day.data = rec.data)
select id, data, smena, w_id, i_id, o_id, ok, kol_vo, brak, time, norma, day_hours,
  cena::numeric as price, round(raised_price, 4) as expected_price,
  case when norma > 0 and time > 0
       then round((kol_vo - brak)::numeric / time, 2) end as pieces_per_hour,
  case when norma > 0 then round(norma::numeric / :shift_hours::numeric, 2) end as norm_per_hour,
  coalesce(norma > 0 and time > 0 and (kol_vo - brak)::numeric * :shift_hours::numeric
           > :rate_factor::numeric * norma * time, false)::int as too_fast,
  (day_hours > :day_hours_limit::numeric)::int as too_long,
  (brak > kol_vo)::int as defects_over,
  coalesce(abs(cena::numeric - raised_price) > :price_tolerance::numeric, false)::int as price_differs
from raised)sql";

// Reads one named field of a given row through data::Field. optionalDecimalAt instead returns a
// null as an empty optional.
data::Decimal decimalAt(const data::Dataset& dataset, int row, const char* field) {
    return data::Field(dataset.value(row, dataset.columnIndex(QLatin1String(field)))).asDecimal();
}

std::optional<data::Decimal> optionalDecimalAt(const data::Dataset& dataset, int row, const char* field) {
    return data::decimalOf(dataset.value(row, dataset.columnIndex(QLatin1String(field))));
}

qint64 integerAt(const data::Dataset& dataset, int row, const char* field) {
    return data::Field(dataset.value(row, dataset.columnIndex(QLatin1String(field)))).asInteger();
}

// Each flag comes from the statement as 0 or 1 through its ::int cast.
bool flagAt(const data::Dataset& dataset, int row, const char* field) {
    return integerAt(dataset, row, field) != 0;
}

QString shown(const data::Decimal& value, QChar separator) { return value.toString(separator); }

}  // namespace

QString checksStatement() {
    // The %1 becomes the raised price of the operation's lowest price for the record's date and
    // shift. The raise factors it needs are bound by bindSpan.
    return QString::fromUtf8(checksText)
        .arg(refbooks::raisedPriceSql(QStringLiteral("op.price::numeric"), QStringLiteral("rec.data"),
                                      QStringLiteral("rec.smena")));
}

// checks.ok<>:ok drops records whose mark equals the bound value, and the sum of the four flags
// keeps only records with at least one flag set.
QString markedRecordsStatement() {
    // Joined as the journal joins its records, so every record listed can be opened there.
    return QStringLiteral(
               "select checks.*, person.s_caption fio, izdel.marka, trim(vid_oper.vid) as vid\n"
               "from (%1) checks, cmn_contractor.person person, accounts_dep.izdel, accounts_dep.oper, "
               "accounts_dep.vid_oper\n"
               "where checks.i_id=izdel.id and checks.o_id=oper.id and "
               "(checks.w_id=person.id or s_code::t_id=checks.w_id) and oper.vid=vid_oper.id and "
               "checks.ok<>:ok\n"
               "  and (too_fast + too_long + defects_over + price_differs) > 0\n"
               "order by checks.data, checks.smena, fio, checks.id")
        .arg(checksStatement());
}

// Every dataset built on checksStatement needs all of these bound before it opens. endDay is
// exclusive, so one day is day to day+1.
void bindSpan(data::Dataset& dataset, const QDate& firstDay, const QDate& endDay) {
    dataset.setParam(QStringLiteral("first_day"), firstDay);
    dataset.setParam(QStringLiteral("end_day"), endDay);
    dataset.setParam(QStringLiteral("shift_hours"), normShiftHours);
    dataset.setParam(QStringLiteral("rate_factor"), normRateFactor);
    dataset.setParam(QStringLiteral("day_hours_limit"), dayHoursLimit);
    // The tolerance is bound as text and cast to numeric in the statement.
    dataset.setParam(QStringLiteral("price_tolerance"), QString::fromUtf16(priceTolerance));
    refbooks::bindRaiseFactors(dataset);
}

// The flags and derived figures come straight from the statement; only the norm's state is decided
// here.
RecordCheck checkOfRow(const data::Dataset& dataset, int row) {
    RecordCheck check;
    check.id = integerAt(dataset, row, "id");
    check.day = data::Field(dataset.value(row, dataset.columnIndex(QStringLiteral("data")))).asDate();
    check.shift = int(integerAt(dataset, row, "smena"));
    const QVariant norm = dataset.value(row, dataset.columnIndex(QStringLiteral("norma")));
    check.normQuantity = data::Field(norm).asInteger();
    // A null norm, where the left join found no row in accounts_dep.norm for the operation, is
    // Missing. A positive norm is Usable, and zero or below is Zero.
    check.norm = norm.isNull() ? RecordCheck::Norm::Missing
                 : check.normQuantity > 0 ? RecordCheck::Norm::Usable
                                          : RecordCheck::Norm::Zero;
    check.hours = integerAt(dataset, row, "time");
    check.pieces = integerAt(dataset, row, "kol_vo");
    check.defects = integerAt(dataset, row, "brak");
    check.dayHours = integerAt(dataset, row, "day_hours");
    check.piecesPerHour = optionalDecimalAt(dataset, row, "pieces_per_hour");
    check.normPerHour = optionalDecimalAt(dataset, row, "norm_per_hour");
    check.price = decimalAt(dataset, row, "price");
    check.expectedPrice = optionalDecimalAt(dataset, row, "expected_price");
    check.tooFast = flagAt(dataset, row, "too_fast");
    check.tooManyDayHours = flagAt(dataset, row, "too_long");
    check.defectsOverPieces = flagAt(dataset, row, "defects_over");
    check.priceDiffers = flagAt(dataset, row, "price_differs");
    return check;
}

QStringList reasons(const RecordCheck& check, QChar separator) {
    QStringList out;
    // too_fast is set only when the norm and the hours are both positive, the same conditions
    // under which pieces_per_hour and norm_per_hour are not null. Take a factor of 2 with 8 shift
    // hours: norma 80 and 100 pieces with 4 defects in 4 hours give 96·8 = 768 > 2·80·4 = 640, so
    // the record is too fast, shown as 24 pieces per hour against 10.
    if (check.tooFast) {
        out << QStringLiteral("Выработка %1 шт./ч больше чем в %2 раза выше нормы: %3 шт. за %4 ч (%5 шт./ч)")
                   .arg(shown(*check.piecesPerHour, separator))
                   .arg(normRateFactor)
                   .arg(check.normQuantity)
                   .arg(normShiftHours)
                   .arg(shown(*check.normPerHour, separator));
    }
    if (check.tooManyDayHours) {
        out << QStringLiteral("За %1 у рабочего %2 ч во всех сменах, больше %3 ч")
                   .arg(check.day.toString(QStringLiteral("dd.MM.yyyy")))
                   .arg(check.dayHours)
                   .arg(dayHoursLimit);
    }
    // Compares the stored figures as they are; for example, 5 defects against 3 pieces sets the
    // flag.
    if (check.defectsOverPieces)
        out << QStringLiteral("Брак %1 больше количества %2").arg(check.defects).arg(check.pieces);
    // price_differs needs a non-null raised price, and that also makes expected_price non-null.
    if (check.priceDiffers) {
        out << QStringLiteral("Цена %1 не равна цене операции с надбавкой дня и смены: %2")
                   .arg(shown(check.price, separator), shown(*check.expectedPrice, separator));
    }
    // What was not checked comes after what was found.
    if (check.norm == RecordCheck::Norm::Missing)
        out << QStringLiteral("У операции нет нормы: выработка и цена не проверяются");
    else if (check.norm == RecordCheck::Norm::Zero)
        out << QStringLiteral("Норма операции равна 0: выработка не проверяется");
    else if (check.hours == 0)
        out << QStringLiteral("Часы не указаны: выработка в час не считается");
    // At most one not-checked line is added: a missing norm comes before a zero norm, which comes
    // before zero hours.
    return out;
}

// The statement is given once; each read binds it again.
DayChecks::DayChecks(data::Connection& connection) : checks_(connection, checksStatement()) {}

void DayChecks::read(const QDate& day) {
    clear();
    // One day as a span ending at the next day, so a worker's day hours cover every shift of that
    // date.
    bindSpan(checks_, day, day.addDays(1));
    checks_.open();
    for (int row = 0; row < checks_.recordCount(); ++row) {
        RecordCheck check = checkOfRow(checks_, row);
        // find returns a pointer into this store, which stays valid only until the next read or
        // clear.
        byId_.insert(check.id, check);
    }
    // The dataset is closed after copying, so only the checks remain between reads.
    checks_.close();
}

void DayChecks::clear() { byId_.clear(); }

const RecordCheck* DayChecks::find(qint64 id) const {
    const auto found = byId_.constFind(id);
    return found == byId_.cend() ? nullptr : &*found;
}

}  // namespace journal::plausibility
