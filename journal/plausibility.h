#pragma once

#include "data/dataset.h"
#include "data/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace data { class Connection; }

// Marks on shift records that look like entry mistakes. They only inform: nothing here blocks a
// save or an acceptance. The database computes them for a span of whole days in one statement.
namespace journal::plausibility {

// Every threshold of the checks, and nowhere else.
// A norm is the quantity of pieces of one shift of this many hours.
inline constexpr int normShiftHours = 8;
// A record is marked when its good pieces per hour exceed this many times its norm's rate.
inline constexpr int normRateFactor = 2;
// A worker is marked when his hours on one date, over all shifts, exceed this.
inline constexpr int dayHoursLimit = 12;
// A stored price may stand this far from the operation's price raised by the day's rule: the
// editor rounds prices to four decimals.
inline constexpr const char16_t* priceTolerance = u"0.00005";

// What the database found about one record.
struct RecordCheck {
    qint64 id = 0;
    QDate day;
    int shift = 0;
    enum class Norm { Usable, Missing, Zero } norm = Norm::Missing;
    qint64 normQuantity = 0;
    qint64 hours = 0;
    qint64 pieces = 0;
    qint64 defects = 0;
    qint64 dayHours = 0;
    std::optional<data::Decimal> piecesPerHour;   // none without usable norm or without hours
    std::optional<data::Decimal> normPerHour;     // none without usable norm
    data::Decimal price;
    std::optional<data::Decimal> expectedPrice;   // none when the operation has no norm

    bool tooFast = false;
    bool tooManyDayHours = false;
    bool defectsOverPieces = false;
    bool priceDiffers = false;

    bool isMarked() const { return tooFast || tooManyDayHours || defectsOverPieces || priceDiffers; }
};

// Why a record is marked, one sentence per reason, with the figures behind it, numbers shown with
// `separator`. An operation without a usable norm says so even when nothing is marked.
QStringList reasons(const RecordCheck& check, QChar separator = u'.');

// The statement of the checks of every record dated first_day <= data < end_day. Its rows carry
// the record's id, data, smena, w_id, i_id, o_id and ok, and the fields read by checkOfRow.
QString checksStatement();

// The statement listing the marked records of such a span that the journal lists, with the
// worker's name (fio), the product mark (marka) and the operation kind (vid).
QString markedRecordsStatement();

// Sets the span and the thresholds of a statement above.
void bindSpan(data::Dataset& dataset, const QDate& firstDay, const QDate& endDay);

RecordCheck checkOfRow(const data::Dataset& dataset, int row);

// The checks of the records of one date, read once per reading of the journal.
class DayChecks {
public:
    explicit DayChecks(data::Connection& connection);

    void read(const QDate& day);   // throws DbError; the former checks are dropped first
    void clear();
    // Nullptr for a record the last read did not see.
    const RecordCheck* find(qint64 id) const;

private:
    data::Dataset checks_;
    QHash<qint64, RecordCheck> byId_;
};

}  // namespace journal::plausibility
