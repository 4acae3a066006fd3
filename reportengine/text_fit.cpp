#include "reportengine/text_fit.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace reportengine {

namespace {

// A text on one line set smaller than this share of its size is hard to read: it goes on more
// lines instead, when it has words to break between and that makes it larger.
constexpr double smallestReadableShare = 0.75;

QFont ofPixels(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

bool standsOnOneLine(const QString& text, const QRectF& box, const QFont& font, QPaintDevice* device) {
    return QFontMetricsF(font, device).horizontalAdvance(text) <= box.width();
}

bool standsOnLines(const QString& text, const QRectF& box, const QFont& font, QPaintDevice* device) {
    const QRectF needed = QFontMetricsF(font, device)
                              .boundingRect(QRectF(0, 0, box.width(), box.height()), Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// The largest size from 1 to `largest` pixels at which `stands` holds (a smaller font never needs
// more room); 0 when it holds at none.
template <typename Stands>
int largestSize(int largest, Stands stands) {
    int low = 0, high = largest;   // stands at `low` (or low is 0), not known above it
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (stands(middle)) low = middle;
        else high = middle - 1;
    }
    return low;
}

}  // namespace

FittedText fitText(const QString& text, const QRectF& box, const QFont& font, QPaintDevice* device) {
    const int asked = font.pixelSize();
    auto onOneLine = [&](int pixels) { return standsOnOneLine(text, box, ofPixels(font, pixels), device); };
    if (asked <= 0 || text.isEmpty() || onOneLine(asked)) return {font, false};

    const int oneLineSize = largestSize(asked, onOneLine);
    if (oneLineSize >= asked * smallestReadableShare || !text.trimmed().contains(u' '))
        return {ofPixels(font, oneLineSize), false};
    const int linesSize = largestSize(asked, [&](int pixels) {
        return standsOnLines(text, box, ofPixels(font, pixels), device);
    });
    if (linesSize > oneLineSize) return {ofPixels(font, linesSize), true};
    return {ofPixels(font, oneLineSize), false};
}

QFont reportFont(int pixels, bool bold) {
    QFont font(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

}  // namespace reportengine
