/*
 * Turns an operation's list price into a shift record's piece price, both as exact decimal
 * arithmetic and as an SQL expression. Both forms use the same three factor texts, which
 * bindRaiseFactors binds as parameters. It also rounds and formats prices for display.
 */
#include "refbooks/operation_price.h"

#include "data/dataset.h"

#include <stdexcept>

namespace refbooks {
namespace {

data::Decimal times(const data::Decimal& value, const char16_t* factor) {
    const auto product = value.times(*data::Decimal::parse(factor));
    // A product that times cannot represent is thrown rather than returned cut short.
    if (!product) throw std::overflow_error("price out of range");
    return *product;
}

}  // namespace

data::Decimal raisedPrice(const data::Decimal& listPrice, bool dayOff, int shift) {
    data::Decimal price = listPrice;
    if (dayOff) price = times(price, dayOffFactor);
    // Shifts 3 and 4 exclude each other. For example, list price 10 on a day off at shift 4 gives
    // 10 × 2 = 20, then 20 × 1.5 = 30.
    if (shift == 3) price = times(price, thirdShiftFactor);
    if (shift == 4) price = times(price, overtimeFactor);
    return price;
}

QString raisedPriceSql(const QString& price, const QString& day, const QString& shift) {
    return QStringLiteral(
               "(%1 * (case when extract(isodow from %2) >= 6 then :day_off_factor::numeric else 1 end)"
               " * (case %3 when 3 then :third_shift_factor::numeric when 4 then :overtime_factor::numeric"
               " else 1 end))")
        .arg(price, day, shift);
}

void bindRaiseFactors(data::Dataset& dataset) {
    dataset.setParam(QStringLiteral("day_off_factor"), QString::fromUtf16(dayOffFactor));
    dataset.setParam(QStringLiteral("third_shift_factor"), QString::fromUtf16(thirdShiftFactor));
    dataset.setParam(QStringLiteral("overtime_factor"), QString::fromUtf16(overtimeFactor));
}

data::Decimal roundedPrice(const data::Decimal& value) {
    // Half-even to four decimals: 1.23445 becomes 1.2344, and 1.23455 becomes 1.2346.
    return value.rounded(4, data::Decimal::Rounding::HalfEven);
}

QString shownPrice(const data::Decimal& value, const QLocale& locale) {
    return roundedPrice(value).toString(locale.decimalPoint().front());
}

}  // namespace refbooks
