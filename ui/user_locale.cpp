/*
 * Returns the locale's decimal separator, falling back to a full stop when it is empty.
 */
#include "ui/user_locale.h"

#include <QLocale>
#include <QString>

namespace ui {

QChar userDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

}  // namespace ui
