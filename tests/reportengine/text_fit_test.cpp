// How a printed text is made to stand whole in its box: as it is when it fits, smaller on one
// line while it stays readable, on two lines when it has words to break between, and smaller
// still when it has none.

#include "reportengine/text_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace reportengine;

// A 9-point text on a sheet of 20 pixels a millimetre: 63 pixels high.
constexpr int size = 63;

struct FitCase {
    const char* name;
    const char* text;
    double boxWidthMm;
    double boxHeightMm;
    int smallest, largest;   // the pixel sizes the text may be set in
    bool wrapped;
};

TEST(TextFit, SetsATextSmallerOrOnMoreLinesUntilItStandsWholeInItsBox) {
    QImage sheet(100, 100, QImage::Format_RGB32);
    const QFont font = reportFont(size, false);
    const FitCase cases[] = {
        {"fits as it is", "Сварка", 31, 5, size, size, false},
        {"a little too long: smaller", "Установка фурнитуры", 31, 5, 57, 62, false},
        {"far too long, words to break: two lines", "Стеллаж складской СТ-2000 оцинкованный", 43, 5, 42, 46, true},
        {"far too long, one word: smaller on one line", "2718143.10271814310", 20, 5, 20, 40, false},
        {"empty", "", 5, 5, size, size, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const QRectF box(0, 0, c.boxWidthMm * 20, c.boxHeightMm * 20);
        const FittedText fitted = fitText(text, box, font, &sheet);
        EXPECT_EQ(fitted.wrapped, c.wrapped);
        EXPECT_GE(fitted.font.pixelSize(), c.smallest);
        EXPECT_LE(fitted.font.pixelSize(), c.largest);
        EXPECT_EQ(fitted.font.family(), font.family());
        const QFontMetricsF metrics(fitted.font, &sheet);
        const QRectF needed = metrics.boundingRect(box, c.wrapped ? Qt::TextWordWrap : 0, text);
        EXPECT_LE(needed.width(), box.width());
        EXPECT_LE(needed.height(), box.height());
        // The largest size that stands: one pixel more and it would not.
        if (fitted.font.pixelSize() < size) {
            QFont larger = fitted.font;
            larger.setPixelSize(fitted.font.pixelSize() + 1);
            const QRectF largerNeeded = QFontMetricsF(larger, &sheet).boundingRect(box, c.wrapped ? Qt::TextWordWrap : 0, text);
            EXPECT_TRUE(largerNeeded.width() > box.width() || largerNeeded.height() > box.height());
        }
    }
}

TEST(TextFit, ReportsPrintInLiberationSansWhichHasArialsMetrics) {
    const QFontInfo regular(reportFont(size, false));
    const QFontInfo bold(reportFont(size, true));
    EXPECT_EQ(regular.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(bold.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(bold.bold());
}

}  // namespace
