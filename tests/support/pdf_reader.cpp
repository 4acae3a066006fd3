/*
 * Reads a PDF back by running poppler's command-line tools and parsing what they print: plain
 * text, the page count from pdfinfo, font names from pdffonts, and word boxes from pdftotext's
 * bbox output turned into millimetres. Every tool runs through one helper that waits for it and
 * decodes its output as UTF-8. A tool that cannot start or a file it cannot read gives empty
 * output, not an exception.
 */
#include "tests/support/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

namespace testing_support {

namespace {

// Waits at most 60 s and returns whatever was printed by then, which is empty when the program
// never started.
QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescaped(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // &amp; is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and not "<".
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

}  // namespace

QString pdfText(const QString& path, bool layout) {
    QStringList arguments;
    if (layout) arguments << QStringLiteral("-layout");
    return output(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

int pdfPageCount(const QString& path) {
    // MultilineOption lets ^ and $ match the "Pages:" line anywhere in pdfinfo's output.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(output(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList pdfFonts(const QString& path) {
    QStringList fonts;
    const QStringList lines = output(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression subsetPrefix(QStringLiteral("^[A-Z]{6}\\+"));
    // Skips pdffonts' two header lines and keeps each row's first column without its six-capital
    // subset tag, such as "ABCDEF+".
    for (const QString& line : lines.mid(2)) fonts << line.section(u' ', 0, 0).remove(subsetPrefix);
    return fonts;
}

std::vector<PdfWord> pdfWords(const QString& path) {
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // A PDF point is 1/72 inch, so 72 pt gives 25.4 mm.
    const double mmPerPoint = 25.4 / 72;
    std::vector<PdfWord> words;
    // Starts at -1 so that the first page tag brings it to 0.
    int page = -1;
    auto matches = tag.globalMatch(output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble() * mmPerPoint, m.captured(2).toDouble() * mmPerPoint);
        const QPointF bottomRight(m.captured(3).toDouble() * mmPerPoint, m.captured(4).toDouble() * mmPerPoint);
        words.push_back({page, QRectF(topLeft, bottomRight), unescaped(m.captured(5))});
    }
    return words;
}

}  // namespace testing_support
