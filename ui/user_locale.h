#pragma once

#include <QChar>

namespace ui {

// The decimal separator of the user's locale: numbers on screen are shown and typed with it,
// while every statement keeps the full stop.
QChar userDecimalSeparator();

}  // namespace ui
