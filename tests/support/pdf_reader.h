#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

// A real PDF file read back by poppler's tools, as a reader's program sees it.
namespace testing_support {

// The text of every page, pages apart by a form feed; `layout` keeps the columns where they stand.
QString pdfText(const QString& path, bool layout = true);
// The number of pages; -1 when the file is no PDF.
int pdfPageCount(const QString& path);
// The names of the fonts the file uses, without a subset's prefix ("LiberationSans-Bold").
QStringList pdfFonts(const QString& path);

// A word as poppler finds it on a page: where a reader sees its letters, in millimetres from the
// sheet's top left corner. Words are what stands apart by a blank; texts set too close run into one.
struct PdfWord {
    int page = 0;   // 0-based
    QRectF mm;
    QString text;
};
std::vector<PdfWord> pdfWords(const QString& path);

}  // namespace testing_support
