/*
 * Turns the QVariant a query returned into the forms the windows read. decimalOf and displayText
 * both sort a value by its variant type: first a Decimal, then the floating and integer types, and
 * everything else through its text. The Field accessors build on these two, which is how a NULL
 * yields empty text, 0 or an invalid date.
 */
#include "data/field.h"

#include <QLocale>

namespace data {

// Floating values go through Decimal::fromDouble and the listed integer types through fromInteger.
// Any other type, such as a numeric column delivered as text, is parsed from its string form.
std::optional<Decimal> decimalOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return Decimal::fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return Decimal::fromInteger(value.toLongLong());
    default: return Decimal::parse(value.toString());
    }
}

QString displayText(const QVariant& value, QChar decimalSeparator) {
    if (value.isNull()) return {};
    if (value.metaType() == QMetaType::fromType<Decimal>()) return value.value<Decimal>().toString(decimalSeparator);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // If fromDouble gives no value, the double is printed in 'f' notation with the shortest
        // round-trip digits.
        const auto exact = Decimal::fromDouble(value.toDouble());
        return exact ? exact->toString(decimalSeparator)
                     : QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time exactly at midnight prints as a bare DD.MM.YYYY, so a date stored as a
        // timestamp shows without 00:00:00.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default: return value.toString();
    }
}

QString Field::asString() const { return displayText(value_); }

QString Field::asUnpaddedString() const {
    QString text = asString();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    text.truncate(end);
    return text;
}

qint64 Field::asInteger() const {
    const auto exact = decimalOf(value_);
    if (!exact) return 0;
    // The value is rounded to zero places before conversion; when toInteger gives no value, the
    // result is 0, the same as for NULL or a non-number.
    return exact->rounded(0).toInteger().value_or(0);
}

Decimal Field::asDecimal() const { return decimalOf(value_).value_or(Decimal()); }

QDate Field::asDate() const { return asDateTime().date(); }

QDateTime Field::asDateTime() const {
    // A QDate becomes the start of that day in local time, so asDate on it gives the same date
    // back.
    if (value_.typeId() == QMetaType::QDate) return value_.toDate().startOfDay();
    return value_.toDateTime();
}

}  // namespace data
