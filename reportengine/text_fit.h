#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

// How a printed text stands whole in its box: the layouts' widths were drawn for one font, and a
// name or a year's total may still be longer than its column. Such a text is set smaller, and
// when that would make it too small to read, on more lines; it is never cut at the box's edges.
namespace reportengine {

struct FittedText {
    QFont font;            // the font asked for, or a smaller one of the same face
    bool wrapped = false;  // set on several lines, broken between words
};

// The font size is in pixels of `device`, on which the text is measured.
FittedText fitText(const QString& text, const QRectF& box, const QFont& font, QPaintDevice* device);

// The font every report prints in: Liberation Sans, which has Arial's metrics, so that the texts
// take the widths the layouts were drawn for. Its size is `pixels` high.
QFont reportFont(int pixels, bool bold);

}  // namespace reportengine
