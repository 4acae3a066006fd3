// The report preview as its user drives it: pages turned by the buttons and the keys, the zoom by
// the buttons, the keys and Ctrl with the mouse wheel, only the pages in sight ever painted, and
// the pages chosen in the print dialog, and only those, on paper or in a PDF read back.

#include "reportengine/page_view.h"
#include "reportengine/painter.h"
#include "reportengine/preview_window.h"
#include "reportengine/rows.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/scripted_ui.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using namespace reportengine;

// A landscape page: a 10 mm heading repeated on every page, then 19 rows of 9 mm ("Строка N"),
// the page's number at its foot.
Layout rowsLayout() {
    // The heading group is the only group, so with repeatOnEveryPage set it is placed at the top
    // of each page and every page has the same room left for rows.
    Layout layout;
    layout.page.landscape = true;
    Group heading;
    heading.header = Band{QStringLiteral("head"), Band::Kind::GroupHeader, 10};
    heading.header.elements.push_back(label(QStringLiteral("caption"), 0, 100, QStringLiteral("Отчёт"), Align::Left, {12, true}));
    heading.repeatOnEveryPage = true;
    layout.groups.push_back(heading);
    layout.detail = Band{QStringLiteral("row"), Band::Kind::Detail, 9};
    layout.detail.elements.push_back(field(QStringLiteral("name"), 0, 100, QStringLiteral("name")));
    Band footer{QStringLiteral("foot"), Band::Kind::PageFooter, 8};
    footer.elements.push_back(pageNumber(QStringLiteral("page"), 250, 27));
    layout.pageFooter = footer;
    return layout;
}

// The number of 9 mm rows that fit on one page between the repeated heading and the footer.
// reportOfPages checks it by expecting exactly the asked-for page count, and printedPages uses it
// to turn a row number back into a page number.
constexpr int rowsPerPage = 19;

PreparedReport reportOfPages(int pages) {
    std::vector<QVariantList> rows;
    // Rows are numbered from 1, so five pages give "Строка 1" to "Строка 95" and row 20 is the
    // first row of page 2.
    for (int i = 1; i <= pages * rowsPerPage; ++i) rows.push_back({QStringLiteral("Строка %1").arg(i)});
    PreparedReport report = prepare(rowsLayout(), TableRows({QStringLiteral("name")}, rows));
    // If a band height changes and rowsPerPage no longer matches the layout, this check fails
    // before any page arithmetic in the tests goes wrong.
    EXPECT_EQ(int(report.pages.size()), pages);
    return report;
}

// The preview of a report of `pages` pages, shown and active at a window size, as a user sees it.
class ShownPreview {
public:
    explicit ShownPreview(int pages) {
        preview.setReport(reportOfPages(pages));
        // The window state is reset so that the resize below takes effect, which gives the view a
        // known size for the zoom fits and for counting the pages in sight.
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(1000, 700);
        preview.show();
        preview.activateWindow();
        // The window has to be active, or the key clicks sent later would not reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        // Pending show and layout events are handled here, so the viewport has its final size
        // before any test reads it.
        QApplication::processEvents();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys are sent straight to the page view. The event loop then runs so that the page label
        // and the button states are updated before they are checked.
        QTest::keyClick(preview.Pages, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    void wheel(int degrees, Qt::KeyboardModifiers modifiers) {
        const QPointF at(preview.Pages->viewport()->width() / 2.0, preview.Pages->viewport()->height() / 2.0);
        // Qt counts angle deltas in eighths of a degree, so 15 degrees gives a y delta of 120, one
        // ordinary wheel notch. A positive value turns forward, a negative one back. The wheel is
        // aimed at the middle of the viewport and there is no pixel delta.
        QWheelEvent event(at, preview.Pages->viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers the event at once, so the zoom or scroll has already happened when
        // the call returns.
        QApplication::sendEvent(preview.Pages->viewport(), &event);
        QApplication::processEvents();
    }

    void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Paints whatever is waiting to be painted.
    void paint() {
        // repaint() paints at once instead of waiting for a queued update, so paintCounts is
        // current straight after this call.
        preview.Pages->viewport()->repaint();
        QApplication::processEvents();
    }

    QStringList paintedPages() const {
        QStringList painted;
        // Index i holds how often the 0-based page i has been painted. Counts add up over the
        // whole life of the view and are never reset by these tests.
        const std::vector<int>& counts = preview.Pages->paintCounts();
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0) painted << QString::number(i + 1);
        return painted;
    }

    // ui is declared before preview, so it is constructed first and destroyed last.
    testing_support::ScriptedUi ui;
    PreviewWindow preview;
};

struct TurnCase {
    const char* name;
    int from;   // the page turned to first, 0-based
    std::function<void(ShownPreview&)> turn;
    // The 0-based page expected after the turn. The label shows it as to + 1.
    int to;
};

TEST(PreviewPages, TurnByTheButtonsAndTheKeysAndTellWhichPageIsShown) {
    // Every case starts on a fresh five-page preview with pages 0 to 4. The cases at the edges
    // check that PageDown on page 4 and PageUp on page 0 leave the page where it is.
    const TurnCase cases[] = {
        {"PageDown", 0, [](ShownPreview& s) { s.key(Qt::Key_PageDown); }, 1},
        {"PageDown on the last page", 4, [](ShownPreview& s) { s.key(Qt::Key_PageDown); }, 4},
        {"PageUp", 3, [](ShownPreview& s) { s.key(Qt::Key_PageUp); }, 2},
        {"PageUp on the first page", 0, [](ShownPreview& s) { s.key(Qt::Key_PageUp); }, 0},
        {"End", 1, [](ShownPreview& s) { s.key(Qt::Key_End); }, 4},
        {"Home", 3, [](ShownPreview& s) { s.key(Qt::Key_Home); }, 0},
        {"Ctrl+End", 0, [](ShownPreview& s) { s.key(Qt::Key_End, Qt::ControlModifier); }, 4},
        {"next", 2, [](ShownPreview& s) { s.click(s.preview.NextPageButton); }, 3},
        {"previous", 2, [](ShownPreview& s) { s.click(s.preview.PreviousPageButton); }, 1},
        {"first", 3, [](ShownPreview& s) { s.click(s.preview.FirstPageButton); }, 0},
        {"last", 1, [](ShownPreview& s) { s.click(s.preview.LastPageButton); }, 4},
        {"PageDown twice", 0, [](ShownPreview& s) { s.key(Qt::Key_PageDown); s.key(Qt::Key_PageDown); }, 2},
        // Scrolling to a page is reading it: the buttons and keys go on from there.
        {"the scroll bar, then PageDown", 0,
         [](ShownPreview& s) {
             QScrollBar* bar = s.preview.Pages->verticalScrollBar();
             // Moving the bar to its maximum brings the last page (index 4) into view, and this
             // alone must make it the current page. PageUp then goes to 3, not back from the page
             // turned to first.
             bar->setValue(bar->maximum());
             s.key(Qt::Key_PageUp);
         },
         3},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own window, so no page, zoom or paint count carries over from the
        // case before.
        ShownPreview shown(5);
        EXPECT_EQ(shown.preview.Pages->currentPage(), 0) << "the preview opens at the first page";
        shown.preview.Pages->setCurrentPage(c.from);
        c.turn(shown);
        const int page = shown.preview.Pages->currentPage();
        EXPECT_EQ(page, c.to);
        // The label uses the 1-based number: a case that ends on page index 4 expects "стр. 5 из
        // 5".
        EXPECT_EQ(shown.preview.PageLabel->text(), QStringLiteral("стр. %1 из 5").arg(c.to + 1));
        // First and Previous are enabled only away from page 0, and Next and Last only before page
        // 4. This covers both ends for every case.
        EXPECT_EQ(shown.preview.FirstPageButton->isEnabled(), c.to > 0);
        EXPECT_EQ(shown.preview.PreviousPageButton->isEnabled(), c.to > 0);
        EXPECT_EQ(shown.preview.NextPageButton->isEnabled(), c.to < 4);
        EXPECT_EQ(shown.preview.LastPageButton->isEnabled(), c.to < 4);
        // The page turned to is the one painted in sight.
        shown.paint();
        // The check asks only that the page is among those painted, because the edge of a
        // neighbouring page may be painted too.
        EXPECT_TRUE(shown.paintedPages().contains(QString::number(c.to + 1))) << shown.paintedPages().join(u' ').toStdString();
    }
}

// The pages painted that do not stand beside one of the pages turned to (the edge of the next
// page may be in sight below the one being read, or of the one before above the last page).
QStringList paintedAway(const ShownPreview& shown, const std::vector<int>& turnedTo) {
    QStringList away;
    for (const QString& painted : shown.paintedPages())
        if (std::none_of(turnedTo.begin(), turnedTo.end(), [&](int page) { return std::abs(painted.toInt() - page) <= 1; }))
            away << painted;
    return away;
}

TEST(PreviewPages, AYearOfPagesPaintsOnlyThePagesInSight) {
    ShownPreview shown(300);
    shown.paint();
    EXPECT_EQ(shown.preview.PageLabel->text(), QStringLiteral("стр. 1 из 300"));
    EXPECT_TRUE(shown.paintedPages().contains(QStringLiteral("1")));
    // On opening, only page 1 and a neighbour may have been painted out of all 300.
    EXPECT_EQ(paintedAway(shown, {1}), QStringList());

    shown.key(Qt::Key_End);
    shown.paint();
    EXPECT_TRUE(shown.paintedPages().contains(QStringLiteral("300")));
    // Paint counts add up over the steps, so the list of pages turned to grows with each step
    // instead of being replaced.
    EXPECT_EQ(paintedAway(shown, {1, 300}), QStringList());

    // setCurrentPage is 0-based, so index 149 is page "150" checked below.
    shown.preview.Pages->setCurrentPage(149);
    shown.paint();
    EXPECT_TRUE(shown.paintedPages().contains(QStringLiteral("150")));
    EXPECT_EQ(paintedAway(shown, {1, 300, 150}), QStringList());
    const std::vector<int>& counts = shown.preview.Pages->paintCounts();
    // Three views of at most a page and its neighbours come to a few paints. The sum of every
    // count since the window opened must stay at 20 or less, so painting all 300 pages, or the
    // same pages over and over, fails here.
    EXPECT_LE(std::accumulate(counts.begin(), counts.end(), 0), 20) << "pages painted over and over";
}

struct ZoomCase {
    const char* name;
    std::function<void(ShownPreview&)> zoom;
    // The zoom expected, from the zoom before and the zooms that fit the width and the whole page.
    std::function<double(double before, double byWidth, double wholePage)> expected;
    // The fit mode the view must report after the zoom: clicking a fit button sets it, and zooming
    // by a step clears it to None.
    PageView::Fit fit;
    bool scrolls = false;   // the view scrolls on instead of keeping the page being read
};

TEST(PreviewZoom, FitsTheWidthOrTheWholePageAndZoomsInAndOutOnThePageBeingRead) {
    using Fit = PageView::Fit;
    // Each zoom step multiplies or divides by 1.25. The plain wheel case expects the zoom and the
    // WholePage fit to stay as they are.
    const ZoomCase cases[] = {
        {"fit width", [](ShownPreview& s) { s.click(s.preview.FitWidthButton); },
         [](double, double byWidth, double) { return byWidth; }, Fit::Width},
        {"whole page after fit width",
         [](ShownPreview& s) {
             s.click(s.preview.FitWidthButton);
             s.click(s.preview.WholePageButton);
         },
         [](double, double, double whole) { return whole; }, Fit::WholePage},
        {"zoom in", [](ShownPreview& s) { s.click(s.preview.ZoomInButton); },
         [](double before, double, double) { return before * 1.25; }, Fit::None},
        {"zoom out", [](ShownPreview& s) { s.click(s.preview.ZoomOutButton); },
         [](double before, double, double) { return before / 1.25; }, Fit::None},
        {"Ctrl+plus", [](ShownPreview& s) { s.key(Qt::Key_Plus, Qt::ControlModifier); },
         [](double before, double, double) { return before * 1.25; }, Fit::None},
        {"Ctrl+minus", [](ShownPreview& s) { s.key(Qt::Key_Minus, Qt::ControlModifier); },
         [](double before, double, double) { return before / 1.25; }, Fit::None},
        {"Ctrl+wheel forward", [](ShownPreview& s) { s.wheel(15, Qt::ControlModifier); },
         [](double before, double, double) { return before * 1.25; }, Fit::None},
        {"Ctrl+wheel back twice",
         [](ShownPreview& s) {
             s.wheel(-15, Qt::ControlModifier);
             s.wheel(-15, Qt::ControlModifier);
         },
         [](double before, double, double) { return before / 1.25 / 1.25; }, Fit::None},
        {"the wheel alone scrolls", [](ShownPreview& s) { s.wheel(-15, Qt::NoModifier); },
         [](double before, double, double) { return before; }, Fit::WholePage, true},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPreview shown(5);
        // The third page is turned to first, so the cases that do not scroll can check that
        // zooming keeps it.
        shown.preview.Pages->setCurrentPage(2);
        PageView& pages = *shown.preview.Pages;
        const PreparedReport& report = shown.preview.report();
        // The width fit is the viewport width less 32 pixels, divided by the page width. This is
        // the same formula the expected values are built from.
        const double byWidth = (pages.viewport()->width() - 32) / report.page.width();
        // The whole-page zoom is the smaller of the width fit and the height fit, so the page fits
        // both ways. In a 1000×700 window either one may be the smaller.
        const double wholePage = std::min(byWidth, (pages.viewport()->height() - 32) / report.page.height());
        // This is an ASSERT because every expected value below is built on `before`, which must be
        // this starting zoom.
        ASSERT_NEAR(pages.zoom(), wholePage, 1e-9) << "the report's own zoom shows the whole page";
        const double before = pages.zoom();
        // The scroll position is taken before the action, so the plain wheel case can show that
        // the view moved down.
        const int scrolledBefore = pages.verticalScrollBar()->value();

        c.zoom(shown);
        // With the tolerance at 1e-9 the factor must be exactly 1.25. For example, a start of 2.0
        // gives 2.5 after zooming in, 1.6 after zooming out, and 1.28 after two wheel steps back.
        EXPECT_NEAR(pages.zoom(), c.expected(before, byWidth, wholePage), 1e-9);
        EXPECT_EQ(pages.fit(), c.fit);
        if (c.scrolls) {
            EXPECT_GT(pages.verticalScrollBar()->value(), scrolledBefore) << "the wheel turned nothing";
        } else {
            // Zooming must keep the page being read: index 2 stays current and the label still
            // reads "стр. 3 из 5".
            EXPECT_EQ(pages.currentPage(), 2) << "zooming lost the page being read";
            EXPECT_EQ(shown.preview.PageLabel->text(), QStringLiteral("стр. 3 из 5"));
        }
    }
}

// How the user chose the pages in the print dialog, on a report of 5 pages with page 4 turned to.
struct PageChoice {
    const char* name;
    std::function<void(QPrinter&)> choose;
    std::vector<int> printed;   // the pages printed, in their order, by their printed number
};

// The current page is page 4 because each test sets index 3. A range running past the last page is
// cut to the pages that exist, and LastPageFirst reverses the order.
const PageChoice pageChoices[] = {
    {"every page", [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); }, {1, 2, 3, 4, 5}},
    {"pages 2 to 3",
     [](QPrinter& p) {
         p.setPrintRange(QPrinter::PageRange);
         p.setFromTo(2, 3);
     },
     {2, 3}},
    {"pages 1, 3 and 5",
     [](QPrinter& p) {
         p.setPrintRange(QPrinter::PageRange);
         QPageRanges ranges;
         // QPageRanges holds pages 1, 3 and 5 as a set with gaps, which setFromTo cannot express.
         for (int page : {1, 3, 5}) ranges.addPage(page);
         p.setPageRanges(ranges);
     },
     {1, 3, 5}},
    {"pages 4 to 9 of 5", [](QPrinter& p) {
         p.setPrintRange(QPrinter::PageRange);
         p.setFromTo(4, 9);
     },
     {4, 5}},
    {"the current page", [](QPrinter& p) { p.setPrintRange(QPrinter::CurrentPage); }, {4}},
    {"pages 2 to 3, last first",
     [](QPrinter& p) {
         p.setPrintRange(QPrinter::PageRange);
         p.setFromTo(2, 3);
         p.setPageOrder(QPrinter::LastPageFirst);
     },
     {3, 2}},
};

// The printed number of every page of a PDF, read from its first row ("Строка 20" opens page 2).
std::vector<int> printedPages(const QString& pdf) {
    // match() finds the first "Строка N" on the page text, which is the page's first row. The
    // expression is static, so it is compiled only once.
    static const QRegularExpression firstRow(QStringLiteral("Строка (\\d+)"));
    std::vector<int> pages;
    // The text is split at form feeds, one part per page. SkipEmptyParts drops the empty part
    // after the last form feed.
    for (const QString& page : testing_support::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = firstRow.match(page);
        // (N - 1) / 19 + 1 maps a row to its page: "Строка 20" gives 19 / 19 + 1 = 2, and "Строка
        // 19" gives 18 / 19 + 1 = 1. A page with no row adds nothing.
        if (m.hasMatch()) pages.push_back((m.captured(1).toInt() - 1) / rowsPerPage + 1);
    }
    return pages;
}

class PrintedPagesTest : public ::testing::TestWithParam<PageChoice> {};

TEST_P(PrintedPagesTest, ArePagesChosenInThePrintDialogAndNoOthers) {
    testing_support::ScriptedUi ui;
    PreviewWindow preview;
    preview.setReport(reportOfPages(5));
    // Index 3 is printed page 4, the one the CurrentPage choice expects.
    preview.Pages->setCurrentPage(3);
    QTemporaryDir dir;

    // A printer that prints to a file.
    const QString toFile = dir.filePath(QStringLiteral("в файл.pdf"));
    QPrinter filePrinter(QPrinter::HighResolution);
    filePrinter.setOutputFormat(QPrinter::PdfFormat);
    filePrinter.setOutputFileName(toFile);
    // The choice is made after the PDF output is set up, as a print dialog would leave the
    // printer.
    GetParam().choose(filePrinter);
    // printOn returns true for every choice here, since each asks for at least one page that
    // exists.
    ASSERT_TRUE(preview.printOn(filePrinter));
    EXPECT_EQ(testing_support::pdfPageCount(toFile), int(GetParam().printed.size()));
    EXPECT_EQ(printedPages(toFile), GetParam().printed);

    // The pages a printer is sent, caught as the printer's own PDF.
    const QString printed = dir.filePath(QStringLiteral("принтер.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    GetParam().choose(printer);
    // The second path calls setUpPrinter, print and pagesToPrint by hand, with 5 pages and the
    // current page. It must choose the same pages in the same order as printOn does.
    setUpPrinter(preview.report(), printer);
    print(preview.report(), printer, pagesToPrint(printer, 5, preview.Pages->currentPage()));
    EXPECT_EQ(testing_support::pdfPageCount(printed), int(GetParam().printed.size()));
    EXPECT_EQ(printedPages(printed), GetParam().printed);
    // Neither path may show a dialog when the pages chosen exist.
    EXPECT_TRUE(ui.dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintedPagesTest, ::testing::ValuesIn(pageChoices),
                         [](const ::testing::TestParamInfo<PageChoice>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "pages 1, 3 and 5" becomes
                             // "pages_1__3_and_5". The cast to unsigned char keeps isalnum defined
                             // for bytes above 127.
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(PrintedPages, ARangeBeyondTheLastPageIsToldAndPrintsNothing) {
    testing_support::ScriptedUi ui;
    PreviewWindow preview;
    preview.setReport(reportOfPages(5));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // Pages 7 to 9 of a five-page report: no page in the range exists at all.
    printer.setFromTo(7, 9);
    EXPECT_FALSE(preview.printOn(printer));
    // Exactly one dialog is expected, and it names the page count, 5.
    EXPECT_EQ(ui.dialogs.texts(), QStringList{QStringLiteral("В отчёте нет страниц с такими номерами: в нём страниц 5")});
    // No file at the path shows that nothing was written once the range was refused.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
