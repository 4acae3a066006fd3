#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// The note a box shows when it refuses a character.
inline const QString digitsOnlyNote = QStringLiteral("Только цифры");

// Lets only digits into `box`, typed or pasted, and says so at once when it refuses a character.
void acceptDigitsOnly(QLineEdit* box);

// Shows `note` in a short tip under `box` each time the box refuses a typed key or a paste, so
// that "1.5" typed into an hours box is never silently 15.
void noteRefusals(QLineEdit* box, const QString& note);

}  // namespace ui
