/*
 * Builds the preview dialog: a toolbar of print, PDF, page-turning and zoom buttons above a
 * PageView that shows `report_`, plus shortcuts for the same actions that work anywhere in the
 * window. Every page change the PageView signals refreshes the page label and the turning buttons.
 * Printing and saving both end in `outputOrTellWhy`, which turns an OutputError into one message
 * and a false result. A printer set to write a PDF file is sent through `savePdf` rather than
 * `print`.
 */
#include "reportengine/preview_window.h"

#include "reportengine/page_view.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace reportengine {

namespace {

QPushButton* makeToolButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    QPushButton* button = ui::makeButton(parent, name, caption);
    button->setToolTip(tip);
    return button;
}

// Keys that work wherever the focus stands in the window.
void addKeys(QWidget* window, std::initializer_list<QKeySequence> keys, const std::function<void()>& action) {
    // Each shortcut is parented to the window, and the action runs in the window's context, so
    // both go away with the window.
    for (const QKeySequence& key : keys)
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, window, action);
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : ui::Form(QStringLiteral("Preview"), QStringLiteral("Предварительный просмотр"), parent) {
    Pages = new PageView(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    PrintButton = ui::makeButton(this, QStringLiteral("PrintButton"), QStringLiteral("Печать"));
    PdfButton = ui::makeButton(this, QStringLiteral("PdfButton"), QStringLiteral("PDF"));
    FirstPageButton = makeToolButton(this, QStringLiteral("FirstPageButton"), QStringLiteral("« Первая"),
                                     QStringLiteral("Первая страница (Home)"));
    PreviousPageButton = makeToolButton(this, QStringLiteral("PreviousPageButton"), QStringLiteral("‹ Назад"),
                                        QStringLiteral("Предыдущая страница (PageUp)"));
    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setAlignment(Qt::AlignCenter);
    NextPageButton = makeToolButton(this, QStringLiteral("NextPageButton"), QStringLiteral("Вперёд ›"),
                                    QStringLiteral("Следующая страница (PageDown)"));
    LastPageButton = makeToolButton(this, QStringLiteral("LastPageButton"), QStringLiteral("Последняя »"),
                                    QStringLiteral("Последняя страница (End)"));
    FitWidthButton = makeToolButton(this, QStringLiteral("FitWidthButton"), QStringLiteral("По ширине"),
                                    QStringLiteral("Страница во всю ширину окна"));
    WholePageButton = makeToolButton(this, QStringLiteral("WholePageButton"), QStringLiteral("Страница целиком"),
                                     QStringLiteral("Вся страница в окне"));
    ZoomOutButton = makeToolButton(this, QStringLiteral("ZoomOutButton"), QStringLiteral("−"),
                                   QStringLiteral("Мельче (Ctrl+минус, Ctrl+колесо мыши)"));
    ZoomInButton = makeToolButton(this, QStringLiteral("ZoomInButton"), QStringLiteral("+"),
                                  QStringLiteral("Крупнее (Ctrl+плюс, Ctrl+колесо мыши)"));
    CloseButton = ui::makeButton(this, QStringLiteral("CloseButton"), QStringLiteral("Закрыть"));
    // The − and + buttons are at most four line heights wide.
    for (QPushButton* narrow : {ZoomOutButton, ZoomInButton}) narrow->setMaximumWidth(4 * narrow->fontMetrics().height());
    // Wide enough for four-digit page numbers, so the toolbar does not shift as pages turn.
    PageLabel->setMinimumWidth(PageLabel->fontMetrics().horizontalAdvance(QStringLiteral("стр. 8888 из 8888")));

    auto* buttons = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(PrintButton), static_cast<QWidget*>(PdfButton)})
        buttons->addWidget(control);
    buttons->addSpacing(16);
    for (QWidget* control : {static_cast<QWidget*>(FirstPageButton), static_cast<QWidget*>(PreviousPageButton),
                             static_cast<QWidget*>(PageLabel), static_cast<QWidget*>(NextPageButton),
                             static_cast<QWidget*>(LastPageButton)})
        buttons->addWidget(control);
    buttons->addSpacing(16);
    for (QPushButton* control : {FitWidthButton, WholePageButton, ZoomOutButton, ZoomInButton}) buttons->addWidget(control);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Pages, 1);

    // The target page is computed only when the action fires, so "previous" and "next" use the
    // page shown at that moment. The keys fire even while the matching buttons are disabled; a
    // target past either end goes to `setCurrentPage` as it is.
    auto turnTo = [this](const std::function<int()>& page) { return [this, page] { Pages->setCurrentPage(page()); }; };
    const auto first = turnTo([] { return 0; });
    const auto previous = turnTo([this] { return Pages->currentPage() - 1; });
    const auto next = turnTo([this] { return Pages->currentPage() + 1; });
    const auto last = turnTo([this] { return Pages->pageCount() - 1; });
    connect(FirstPageButton, &QPushButton::clicked, this, first);
    connect(PreviousPageButton, &QPushButton::clicked, this, previous);
    connect(NextPageButton, &QPushButton::clicked, this, next);
    connect(LastPageButton, &QPushButton::clicked, this, last);
    // Home and End also work with Ctrl.
    addKeys(this, {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}, first);
    addKeys(this, {QKeySequence(Qt::Key_PageUp)}, previous);
    addKeys(this, {QKeySequence(Qt::Key_PageDown)}, next);
    addKeys(this, {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}, last);

    connect(FitWidthButton, &QPushButton::clicked, this, [this] { Pages->setFit(PageView::Fit::Width); });
    connect(WholePageButton, &QPushButton::clicked, this, [this] { Pages->setFit(PageView::Fit::WholePage); });
    connect(ZoomInButton, &QPushButton::clicked, Pages, &PageView::zoomIn);
    connect(ZoomOutButton, &QPushButton::clicked, Pages, &PageView::zoomOut);
    // Ctrl+= zooms in as well as the platform's zoom-in key.
    addKeys(this, {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { Pages->zoomIn(); });
    addKeys(this, {QKeySequence::ZoomOut}, [this] { Pages->zoomOut(); });

    // The lambda is needed because `showPageTurned` is private.
    connect(Pages, &PageView::currentPageChanged, this, [this] { showPageTurned(); });
    connect(PrintButton, &QPushButton::clicked, this, ui::guarded([this] { printReport(); }));
    connect(PdfButton, &QPushButton::clicked, this, ui::guarded([this] { saveAsPdf(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the label and buttons for the view before any report is given.
    showPageTurned();
}

void PreviewWindow::setReport(PreparedReport report) {
    report_ = std::move(report);
    // The view keeps a pointer to the member, which stays the same object when a later report
    // replaces its contents.
    Pages->setReport(&report_);
    showPageTurned();
    // Most of the screen where no window manager maximises windows.
    if (!isVisible()) resize(screen()->availableGeometry().size() * 0.9);
    // Maximised on top of the size set above, keeping any other state the window has.
    setWindowState(windowState() | Qt::WindowMaximized);
    Pages->setFocus();
}

void PreviewWindow::showPageTurned() {
    const int page = Pages->currentPage();
    const int count = Pages->pageCount();
    // An empty report reads "0 of 0" rather than "1 of 0".
    PageLabel->setText(QStringLiteral("стр. %1 из %2").arg(count ? page + 1 : 0).arg(count));
    FirstPageButton->setEnabled(page > 0);
    PreviousPageButton->setEnabled(page > 0);
    NextPageButton->setEnabled(page + 1 < count);
    LastPageButton->setEnabled(page + 1 < count);
}

void PreviewWindow::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so the dialog opens with the report's sheet.
    setUpPrinter(report_, printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    // The range is at least 1 to 1 even when the report has no pages.
    dialog.setMinMax(1, std::max(1, Pages->pageCount()));
    // Cancelling the dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted) return;
    printOn(printer);
}

bool PreviewWindow::printOn(QPrinter& printer) {
    const PageList pages = pagesToPrint(printer, int(report_.pages.size()), Pages->currentPage());
    // Empty when every range chosen lies beyond the report's pages.
    if (pages.empty()) {
        ui::showError(QStringLiteral("В отчёте нет страниц с такими номерами: в нём страниц %1")
                          .arg(report_.pages.size()));
        return false;
    }
    // A printer that prints to a file makes the same PDF as the button "PDF", whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        return outputOrTellWhy([&] { savePdf(report_, path, pages); });
    }
    // The report's sheet is set again after the dialog, over what was chosen there.
    setUpPrinter(report_, printer);
    return outputOrTellWhy([&] { print(report_, printer, pages); });
}

void PreviewWindow::saveAsPdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
                                                      QDir::homePath(), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled. ".pdf" is added only when missing, in any
    // letter case, so "a.PDF" stays as it is.
    if (!path.isEmpty()) saveAsPdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf");
}

bool PreviewWindow::saveAsPdf(const QString& path) {
    return outputOrTellWhy([&] { savePdf(report_, path); });
}

// Only OutputError is caught; any other exception passes on to the caller.
bool PreviewWindow::outputOrTellWhy(const std::function<void()>& output) {
    try {
        output();
        return true;
    } catch (const OutputError& e) {
        ui::showError(e.message());
        return false;
    }
}

}  // namespace reportengine
