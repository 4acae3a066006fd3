#pragma once

#include <QDate>
#include <QString>
#include <optional>

// A shift record is one of a kind by its worker, operation, product, date, shift and colour: a
// save or a restore that would make a second one is refused with the same message.
namespace journal {

struct RecordKey {
    qint64 workerId = 0;
    qint64 operationId = 0;
    qint64 productId = 0;
    QDate day;
    int shift = 1;
    QString colour;                     // as it goes into the statement: digits
    std::optional<qint64> excludedId;   // the record itself, when it is being changed
};

inline const QString duplicateRecordMessage = QStringLiteral("Позиция с такими параметрами уже заведена!");

// The count check's statement: the number of other records with the key, as "cnt".
QString duplicateRecordSql(const RecordKey& key);

}  // namespace journal
