/*
 * Estimates what a changed norm price would mean for one operation's shift records in the previous
 * and the current month, and writes nothing back. previewRepricing prepares both months, runs one
 * grouped query and copies its rows onto the months whose first day matches. repricingText turns
 * those months into the lines the norms window shows.
 */
#include "refbooks/repricing_preview.h"

#include "data/dataset.h"
#include "data/field.h"
#include "refbooks/operation_price.h"

#include <QStringList>

namespace refbooks {
namespace {

// One row per month of the span that has records of the operation; a single row without a month
// when it has none. Every row carries the operation's new price.
QString repricingStatement() {
    // The new price is the lower of :new_price and the lowest price among the operation's other
    // norms (id<>:norm_id). The left join on true keeps the new_price row even when no month has
    // records; that row then comes back with no month. %1 is the raised-price expression that
    // raisedPriceSql builds over new_price.price, each record's data and the smena table.
    return QStringLiteral(
               "with new_price as (\n"
               "  select least(:new_price::numeric, (select min(price)::numeric from accounts_dep.norm\n"
               "                                     where o_id=:o_id and id<>:norm_id)) as price),\n"
               "months as (\n"
               "  select date_trunc('month', data)::date as month, count(*) as records,\n"
               "    sum(round((kol_vo-brak)*cena::numeric, 2)) as sum_now,\n"
               "    sum(round((kol_vo-brak)*round(%1, 4), 2)) as sum_new\n"
               "  from accounts_dep.smena, new_price\n"
               "  where o_id=:o_id and data>=:first_day and data<:end_day\n"
               "  group by 1)\n"
               "select months.*, new_price.price as new_price from new_price left join months on true\n"
               "order by months.month")
        .arg(raisedPriceSql(QStringLiteral("new_price.price"), QStringLiteral("data"), QStringLiteral("smena")));
}

// Two digits of month, a dot and four digits of year.
QString monthName(const QDate& month) { return month.toString(QStringLiteral("MM.yyyy")); }

}  // namespace

std::vector<MonthRepricing> previewRepricing(data::Connection& connection, qint64 operationId, qint64 normId,
                                             const data::Decimal& newPrice, const QDate& today) {
    // For a today on the 15th, current is the 1st of that month and previous the 1st of the month
    // before. end_day is the 1st of the month after, so the query covers those two whole months
    // with an exclusive upper bound.
    const QDate current(today.year(), today.month(), 1);
    const QDate previous = current.addMonths(-1);
    // Both months exist before the query runs, so a month without records still shows, with zero
    // records and zero sums.
    std::vector<MonthRepricing> months{{previous}, {current}};
    for (MonthRepricing& month : months) month.newPrice = newPrice;

    data::Dataset rows(connection, repricingStatement());
    rows.setParam(QStringLiteral("new_price"), QVariant::fromValue(newPrice));
    rows.setParam(QStringLiteral("o_id"), operationId);
    rows.setParam(QStringLiteral("norm_id"), normId);
    rows.setParam(QStringLiteral("first_day"), previous);
    rows.setParam(QStringLiteral("end_day"), current.addMonths(1));
    bindRaiseFactors(rows);
    rows.open();
    for (int row = 0; row < rows.recordCount(); ++row) {
        const auto at = [&](const char* field) {
            return data::Field(rows.value(row, rows.columnIndex(QLatin1String(field))));
        };
        for (MonthRepricing& shown : months) {
            // Every row carries the same new price, so each shown month takes it even when the
            // row's month is not its own. A single row without a month therefore still sets the
            // price.
            shown.newPrice = at("new_price").asDecimal();
            // Only the month whose first day equals the row's month takes the counts and the sums.
            if (shown.month != at("month").asDate()) continue;
            shown.records = at("records").asInteger();
            shown.sumNow = at("sum_now").asDecimal();
            shown.sumAtNewPrice = at("sum_new").asDecimal();
        }
    }
    return months;
}

QString repricingText(const std::vector<MonthRepricing>& months, QChar separator) {
    QStringList lines;
    // The price comes from the first month, since all months hold the same one. An empty list gets
    // no price line but still ends with the closing sentence.
    if (!months.empty())
        lines << QStringLiteral("Цена операции станет %1.").arg(months.front().newPrice.toString(separator));
    for (const MonthRepricing& month : months) {
        lines << QStringLiteral("%1: записей %2, сумма %3, по новой цене %4.")
                     .arg(monthName(month.month))
                     .arg(month.records)
                     .arg(month.sumNow.toFixed(2, separator), month.sumAtNewPrice.toFixed(2, separator));
    }
    lines << QStringLiteral("Сохранённые записи сохраняют свою цену: их суммы не изменятся.");
    return lines.join(u'\n');
}

}  // namespace refbooks
