#pragma once

#include "data/decimal.h"

#include <QLocale>
#include <QString>

namespace data { class Dataset; }

namespace refbooks {

// The raises of a shift record's price, as exact decimal texts: the journal's checks of stored
// prices use the same figures as the pickers that fix them.
inline constexpr const char16_t* dayOffFactor = u"2";
inline constexpr const char16_t* thirdShiftFactor = u"1.2";
inline constexpr const char16_t* overtimeFactor = u"1.5";

// The same raise in SQL: `price` (a numeric expression) raised by the day of `day` (Saturday and
// Sunday count as days off, as the journal's day-off box has them) and by `shift`. The statement
// gets its factors from bindRaiseFactors.
QString raisedPriceSql(const QString& price, const QString& day, const QString& shift);
void bindRaiseFactors(data::Dataset& dataset);

// The price per piece a shift record gets from its operation's list price: doubled on a day off,
// then raised by 20 % on shift 3 and by 50 % on overtime (shift 4).
data::Decimal raisedPrice(const data::Decimal& listPrice, bool dayOff, int shift);

// A price or a sum as the record editor keeps it: at most four decimals, a half going to the even
// neighbour.
data::Decimal roundedPrice(const data::Decimal& value);

// The same, shown with the workstation's decimal separator and no trailing zeros.
QString shownPrice(const data::Decimal& value, const QLocale& locale = QLocale());

}  // namespace refbooks
