#pragma once

#include "reportengine/painter.h"
#include "reportengine/prepared_report.h"
#include "ui/form.h"

#include <functional>

class QLabel;
class QPrinter;
class QPushButton;

namespace reportengine {

class PageView;

// The preview of prepared pages, opened maximised at the layout's zoom on the first page. The
// user turns pages (the buttons, PageUp and PageDown, Home and End), zooms (fit the width, the
// whole page, larger and smaller, Ctrl with the mouse wheel), and prints the pages he chooses or
// saves them all to a PDF file. The pages stay here after the report's dataset is closed.
class PreviewWindow : public ui::Form {
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void setReport(PreparedReport report);
    const PreparedReport& report() const { return report_; }

    PageView* Pages;
    QPushButton* PrintButton;          // "Печать"
    QPushButton* PdfButton;            // "PDF"
    QPushButton* FirstPageButton;
    QPushButton* PreviousPageButton;
    QLabel* PageLabel;                 // "стр. N из M"
    QPushButton* NextPageButton;
    QPushButton* LastPageButton;
    QPushButton* FitWidthButton;
    QPushButton* WholePageButton;
    QPushButton* ZoomOutButton;
    QPushButton* ZoomInButton;
    QPushButton* CloseButton;          // "Закрыть"

    void printReport();                          // asks for the printer and the pages, then prints
    void saveAsPdf();                            // asks for the file, then saves every page
    // Each false after one message naming the cause: a printer that did not take the job, a file
    // that could not be written completely, a choice of pages the report does not have.
    bool printOn(QPrinter& printer);            // a printer set up in the print dialog
    bool saveAsPdf(const QString& path);

private:
    void showPageTurned();
    bool outputOrTellWhy(const std::function<void()>& output);

    PreparedReport report_;
};

}  // namespace reportengine
