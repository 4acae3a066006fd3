/*
 * Checks typed values against limits before they are written. On failure it shows an error through
 * showError and returns false.
 */
#include "ui/entry_checks.h"

#include "ui/dialogs.h"

#include <QRegularExpression>
#include <QWidget>

namespace ui {

bool textFits(const QString& text, int limit, const QString& caption) {
    // toUcs4 counts code points, so a character outside the basic plane, stored as two UTF-16
    // units, counts as one. For example, a letter plus an emoji has length 3 but counts 2.
    if (text.toUcs4().size() <= limit) return true;
    showError(QStringLiteral("Поле «") + caption + QStringLiteral("»: не больше ") + QString::number(limit) +
              QStringLiteral(" знаков!"));
    return false;
}

bool wholeNumberFits(const QString& text, qint64 min, qint64 max, const QString& caption) {
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    const QString prefix = QStringLiteral("Поле «") + caption + QStringLiteral("»: ");
    if (!wholeNumber.match(text).hasMatch()) {
        showError(prefix + QStringLiteral("только цифры!"));
        return false;
    }
    bool ok = false;
    // Once the pattern has matched, a failed conversion can only mean the number overflowed. The
    // sign then decides which bound to report: "-99999999999999999999" is reported as below min,
    // and the same digits without the minus as above max.
    const qint64 value = text.toLongLong(&ok);   // more digits than 64 bits hold are out of range too
    const bool negative = text.startsWith(u'-');
    if ((!ok && negative) || (ok && value < min)) {
        showError(prefix + QStringLiteral("число не меньше ") + QString::number(min) + u'!');
        return false;
    }
    if (!ok || value > max) {
        showError(prefix + QStringLiteral("число не больше ") + QString::number(max) + u'!');
        return false;
    }
    return true;
}

void refuseEmpty(const QString& message, QWidget* firstEmpty) {
    showError(message);
    // Focus moves only after the message, so the user continues in the empty field.
    if (firstEmpty) firstEmpty->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
