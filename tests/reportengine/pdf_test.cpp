// Prepared pages saved to a PDF or printed from the preview, the PDF read back as a reader sees it,
// and every way a folder, a disk or a printer can refuse them told once, naming the cause.

#include "reportengine/page_view.h"
#include "reportengine/painter.h"
#include "reportengine/preview_window.h"
#include "reportengine/rows.h"
#include "tests/support/disk_faults.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_ui.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace reportengine;

// Starts the program, waits for it with the default timeout of QProcess::waitForFinished and
// returns only its standard output, so a missing tool or one that fails yields an empty string and
// its error output is dropped.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// ASSERT_TRUE in a void helper ends only this helper on failure; the calling test keeps running
// and the fatal failure is still recorded.
void writeText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// An empty string stands for a file that could not be opened, so a comparison with the old text
// then fails instead of aborting.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the page count from pdfinfo's "Pages:" line, whose six characters are skipped before the
// number; -1 means no such line, as when pdfinfo is absent or the file is not a PDF.
int pdfPages(const QString& path) {
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// A landscape page with a 10 mm heading repeated on each page, 9 mm rows ruled below, and an 8 mm
// page footer holding the page number.
Layout twoLineLayout() {
    Layout layout;
    layout.page.landscape = true;
    Group heading;
    heading.header = Band{QStringLiteral("head"), Band::Kind::GroupHeader, 10};
    heading.header.elements.push_back(label(QStringLiteral("caption"), 0, 100, QStringLiteral("Табель за месяц"), Align::Left, {12, true}));
    heading.repeatOnEveryPage = true;
    layout.groups.push_back(heading);
    layout.detail = Band{QStringLiteral("row"), Band::Kind::Detail, 9};
    layout.detail.elements.push_back(field(QStringLiteral("name"), 0, 100, QStringLiteral("name")));
    layout.detail.lineBelow = true;
    Band footer{QStringLiteral("foot"), Band::Kind::PageFooter, 8};
    footer.elements.push_back(pageNumber(QStringLiteral("page"), 250, 27));
    layout.pageFooter = footer;
    return layout;
}

TEST(PreviewPdf, SavesEveryPreparedPageWithItsText) {
    testing_support::ScriptedUi ui;
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 25; ++i) rows.push_back({QStringLiteral("Работник %1").arg(i)});
    PreviewWindow preview;
    preview.setReport(prepare(twoLineLayout(), TableRows({QStringLiteral("name")}, rows)));
    // setReport is expected to maximise the window and fit whole pages in view.
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview.Pages->fit(), PageView::Fit::WholePage);
    // 10 + 19 * 9 = 181 fits in 182 mm, while a twentieth row would need 190, so 25 rows give 19
    // on page 1 and 6 on page 2.
    ASSERT_EQ(preview.report().pages.size(), 2u);   // 182 mm of body: a 10 mm heading and 19 rows

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(preview.saveAsPdf(path));
    EXPECT_EQ(pdfPages(path), 2);
    // With "-" pdftotext writes to standard output; -layout keeps each page's text in place.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Pages come out separated by form feeds; SkipEmptyParts drops the empty piece after the last
    // one.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    // The repeated heading has to reach the PDF on both pages, not only in the preview.
    for (const QString& page : pages.mid(0, 2)) EXPECT_TRUE(page.contains(QStringLiteral("Табель за месяц"))) << page.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Работник 19")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Работник 20"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Работник 25")));
    // ScriptedUi records dialogs instead of showing them; a good save shows none.
    EXPECT_TRUE(ui.dialogs.shown().empty());
}

// A folder or a disk that refuses the PDF: made before the save and undone after it. `reason` is
// what the message must say of it; `oldFile`, whether a file of the name is there before.
struct PdfFault {
    const char* name;
    std::function<void(const QString& folder, const QString& path)> make;
    std::function<void(const QString& folder, const QString& path)> undo;
    const char* reason;
    bool oldFile = false;
    std::function<bool()> possible = {};   // empty: the fault can always be made
};

// Entries give name, make, undo, reason, then optionally oldFile and possible.
const PdfFault pdfFaults[] = {
    {"NoSuchFolder", [](const QString&, const QString&) {},
     [](const QString& folder, const QString&) { ASSERT_TRUE(QDir().mkpath(folder)); }, "такой папки нет"},
    {"ReadOnlyFolder",
     [](const QString& folder, const QString&) {
         // Read and search bits for everyone and no write bit, so no one but a privileged user can
         // create a file here.
         ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
         // Switching user comes after the change of permissions, made while the test still owns
         // the folder.
         testing_support::actAsNobody();
     },
     [](const QString& folder, const QString&) {
         // The own identity returns first, because only the owner or a privileged user may change
         // the folder's permissions back.
         testing_support::actAsItself();
         ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
     },
     "нет права записи в эту папку", true},
    {"AFolderOfTheName", [](const QString&, const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
     [](const QString&, const QString& path) { ASSERT_TRUE(QDir().rmdir(path)); }, "под этим именем уже есть папка"},
    {"FileSystemFullWhileWriting", [](const QString&, const QString&) { testing_support::limitFileSize(); },
     [](const QString&, const QString&) { testing_support::liftFileSizeLimit(); }, "файл слишком велик для этого диска",
     true},
    {"DiskFull",
     [](const QString& folder, const QString& path) {
         // The mount covers the folder where the old file was written before make, so the old file
         // is written again inside the mounted folder, and left and kept are read from it.
         ASSERT_TRUE(testing_support::mountFullDisk(folder));
         writeText(path, QStringLiteral("прошлый отчёт"));
     },
     [](const QString& folder, const QString&) { ASSERT_TRUE(testing_support::unmount(folder)); }, "на диске нет места",
     true, testing_support::canMount},
};

// gtest prints a parameter through this overload, so failures show the fault's name rather than
// its bytes.
void PrintTo(const PdfFault& fault, std::ostream* os) { *os << fault.name; }

class PdfFaultTest : public ::testing::TestWithParam<PdfFault> {};

// One message naming the file and the reason in Russian; no new file, nothing half written left
// in the folder, a file of the name as it was; and the same save working once the fault is gone.
TEST_P(PdfFaultTest, OneMessageNamingTheFileAndTheReasonAndNothingHalfWritten) {
    const PdfFault& fault = GetParam();
    // Only faults that set possible are checked; those that cannot be made here are skipped, not
    // failed.
    if (fault.possible && !fault.possible()) GTEST_SKIP() << "this user may not mount a file system";
    testing_support::ScriptedUi ui;
    PreviewWindow preview;
    preview.setReport(prepare(twoLineLayout(), TableRows({QStringLiteral("name")}, {{QStringLiteral("Иванов И.И.")}})));
    QTemporaryDir root;
    // Readable by all, so that the user the test acts as in a fault of permissions sees what is left.
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                       QFile::ExeOther));
    // The folder exists before make only when oldFile is set; NoSuchFolder relies on that.
    const QString folder = root.filePath(QStringLiteral("Отчёты"));
    const QString path = folder + QStringLiteral("/табель.pdf");
    if (fault.oldFile) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeText(path, QStringLiteral("прошлый отчёт"));
    }

    // Both the folder listing and the old text are taken before undo, since undo unmounts,
    // restores permissions or removes the folder that caused the fault.
    fault.make(folder, path);
    const bool saved = preview.saveAsPdf(path);
    // Hidden and system files are included so that a half-written temporary file next to the
    // target is counted; without QDir::Dirs the folder in AFolderOfTheName is not listed.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QString kept = fault.oldFile ? readText(path) : QString();
    fault.undo(folder, path);

    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Не удалось записать файл %1: %2").arg(path, QString::fromUtf8(fault.reason)));
    EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Ошибка"));
    // Only the file that was there before may remain, and none at all when there was no file.
    EXPECT_EQ(left, fault.oldFile ? QStringList{QStringLiteral("табель.pdf")} : QStringList());
    if (fault.oldFile) EXPECT_EQ(kept, QStringLiteral("прошлый отчёт"));

    // The retry runs after undo, so it checks that the failed save left nothing in the way of a
    // later one.
    ui.dialogs.clear();
    EXPECT_TRUE(preview.saveAsPdf(path));
    EXPECT_TRUE(ui.dialogs.shown().empty());
    EXPECT_EQ(pdfPages(path), 1);
    // Exactly one file remains: the new PDF, with no leftovers from the failed attempt.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("табель.pdf")});
}

// The name generator turns each fault's name into the test's name, so those names have to be
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Faults, PdfFaultTest, ::testing::ValuesIn(pdfFaults),
                         [](const ::testing::TestParamInfo<PdfFault>& info) { return std::string(info.param.name); });

// The print dialog's printer that prints to a file makes the same whole PDF, and tells the same
// refusal; a printer that does not take the job is told, never taken for printed.
TEST(PreviewPrint, APrinterThatPrintsToAFileWritesTheWholePdfOrTellsWhy) {
    testing_support::ScriptedUi ui;
    PreviewWindow preview;
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 25; ++i) rows.push_back({QStringLiteral("Работник %1").arg(i)});
    preview.setReport(prepare(twoLineLayout(), TableRows({QStringLiteral("name")}, rows)));
    QTemporaryDir dir;

    QPrinter toFile(QPrinter::HighResolution);
    toFile.setOutputFormat(QPrinter::PdfFormat);
    // The "нет" folder never exists under the temporary directory, so the printer meets the same
    // fault as NoSuchFolder and has to give the same message.
    toFile.setOutputFileName(dir.filePath(QStringLiteral("нет/отчёт.pdf")));
    EXPECT_FALSE(preview.printOn(toFile));
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].text,
              QStringLiteral("Не удалось записать файл %1: такой папки нет").arg(dir.filePath(QStringLiteral("нет/отчёт.pdf"))));

    ui.dialogs.clear();
    toFile.setOutputFileName(dir.filePath(QStringLiteral("отчёт.pdf")));
    EXPECT_TRUE(preview.printOn(toFile));
    EXPECT_TRUE(ui.dialogs.shown().empty());
    // The 25 rows make the same two pages as in the saved PDF above.
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("отчёт.pdf"))), 2);
}

TEST(PreviewPrint, APrinterThatDoesNotTakeTheJobIsToldNotTakenForPrinted) {
    const PreparedReport report = prepare(twoLineLayout(), TableRows({QStringLiteral("name")}, {{QStringLiteral("Иванов И.И.")}}));
    QPrinter refusing(QPrinter::HighResolution);
    refusing.setOutputFormat(QPrinter::PdfFormat);
    // A folder under the root that does not exist, so the PDF printer cannot start its job.
    refusing.setOutputFileName(QStringLiteral("/nonexistent-folder/report.pdf"));
    setUpPrinter(report, refusing);
    // print has to throw OutputError; returning normally is a failure, and any other exception
    // reaches gtest as an uncaught one.
    try {
        print(report, refusing);
        ADD_FAILURE() << "a printer that took nothing was reported as printing";
    } catch (const OutputError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Не удалось напечатать отчёт: принтер не принял задание"));
    }
}

}  // namespace
