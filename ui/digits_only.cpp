/*
 * Restricts line edits with a validator and pops up a short tooltip each time an edit rejects
 * input.
 */
#include "ui/digits_only.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace ui {

void acceptDigitsOnly(QLineEdit* box) {
    // The validator is owned by the box. The pattern also matches empty text, so the box can be
    // cleared.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    noteRefusals(box, digitsOnlyNote);
}

void noteRefusals(QLineEdit* box, const QString& note) {
    constexpr int shownMs = 2500;
    // The box is the connection's context, so the connection ends with the box.
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, note] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box, QRect(), shownMs);
    });
}

}  // namespace ui
