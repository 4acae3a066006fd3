#pragma once

#include "data/decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace data { class Connection; }

// What a changed norm price would mean for the shift records already saved. Records keep the
// price fixed when they were saved, so this only informs: nothing is rewritten.
namespace refbooks {

struct MonthRepricing {
    QDate month;                   // its first day
    qint64 records = 0;            // shift records of the operation
    data::Decimal sumNow;          // their earnings at their stored prices
    data::Decimal sumAtNewPrice;   // the same at the operation's new price, raised by each day's rule
    data::Decimal newPrice;        // the operation's lowest norm price after the change
};

// The previous and the current month of `today`, in that order. `normId` is the norm whose price
// changes (0 for a norm not stored yet); the operation's new price is the lowest of `newPrice`
// and its other norms' prices. Earnings are (pieces - defects) × price, to the kopeck per record,
// as the journal shows them.
std::vector<MonthRepricing> previewRepricing(data::Connection& connection, qint64 operationId, qint64 normId,
                                             const data::Decimal& newPrice, const QDate& today);

// The preview as the norms window shows it, numbers with `separator`.
QString repricingText(const std::vector<MonthRepricing>& months, QChar separator);

}  // namespace refbooks
