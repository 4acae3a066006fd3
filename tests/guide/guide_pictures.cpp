// Takes the pictures of the user's guide in the README (scripts/guide-pictures.sh runs it).
//
// The whole program runs on the demo database named by TABEL_TEST_PGHOST, TABEL_TEST_PGPORT and
// TABEL_TEST_PGDATABASE, and a scripted user walks through its own windows as the unrestricted
// role: every main window is grabbed while it is shown, with its caption drawn above it (no
// window manager draws one here), and written as a PNG into the folder given as argument 1.
// Nothing is written to the database but the build stamp the login's version check keeps.
//
// Usage: guide_pictures OUTPUT_FOLDER

#include "app/login_window.h"
#include "app/windows.h"
#include "data/data_module.h"
#include "journal/history_and_month_menus.h"
#include "journal/journal_window.h"
#include "refbooks/price_list.h"
#include "reportengine/page_view.h"
#include "reports/summary_reports_window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "ui/form.h"
#include "utility/utility_works_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <exception>

namespace {

using testing_support::ScriptedUi;

// Grabs shown windows into the output folder and counts what went wrong.
class Camera {
public:
    explicit Camera(const QDir& folder) : folder_(folder) {}

    // The window as a user sees it: its caption in a title bar, then its client area.
    void take(QWidget& window, const QString& name) {
        QApplication::processEvents();
        const QPixmap client = window.grab();
        const int bar = 26;
        QImage picture(client.width(), client.height() + bar, QImage::Format_RGB32);
        picture.fill(QColor(0x1f, 0x5f, 0x99));
        QPainter painter(&picture);
        painter.drawPixmap(0, bar, client);
        QFont font = window.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, 0, client.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
                         window.windowTitle());
        painter.end();

        const QString path = folder_.filePath(name + QStringLiteral(".png"));
        QImageWriter writer(path, "png");
        writer.setQuality(0);   // the strongest compression
        if (!writer.write(picture)) fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
        else std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
        taken_ << name;
    }

    void fail(const QString& what) {
        std::fprintf(stderr, "guide_pictures: %s\n", qPrintable(what));
        ++failures_;
    }

    const QStringList& taken() const { return taken_; }
    int failures() const { return failures_; }

private:
    QDir folder_;
    QStringList taken_;
    int failures_ = 0;
};

// The preview opens maximised on the screen; the picture wants the top of the first page, large
// enough to be read.
void sizePreview(QWidget& preview) {
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(900, 700);
    QApplication::processEvents();
    if (auto* pages = preview.findChild<reportengine::PageView*>()) pages->setCurrentPage(0);
}

// Makes current the priced operation with the most norms, so its norms window shows several.
void chooseOperationWithMostNorms(data::Dataset& operations) {
    int best = 1;
    qint64 most = 0;
    for (int row = 1; row <= operations.recordCount(); ++row) {
        operations.setRecNo(row);
        const qint64 norms = operations.field(QStringLiteral("norma")).asInteger();
        if (norms > most) {
            most = norms;
            best = row;
        }
    }
    operations.setRecNo(best);
}

// A double-click on the first day cell of the grid's first row that holds hours: the records behind it.
void openFirstDayWithHours(ui::DataGrid& grid) {
    ui::DatasetModel& model = *grid.datasetModel();
    for (int column = 0; column < model.columnCount(); ++column) {
        if (!model.columns()[column].field.startsWith(u'd') || model.cellValue(0, column).toInt() <= 0) continue;
        emit grid.activated(model.index(0, column));
        return;
    }
}

// The walk through the program, window by window, each shown by the program's own buttons and
// menus. `ui.modal` plays each window as it comes up: grab it, open what it opens, close it.
void walk(Roster& roster, ScriptedUi& ui, Camera& camera) {
    auto grab = [&camera](const QString& name) {
        return [&camera, name](ui::Form& form) { camera.take(form, name); };
    };

    ui.modal.expect(QStringLiteral("journal"), [&](ui::Form& journal) {
        camera.take(journal, QStringLiteral("journal"));
        JournalWindow& form1 = *roster.journal;

        ui.modal.expect(QStringLiteral("recordEditor"), grab(QStringLiteral("record-editor")));
        form1.changeButton->click();

        ui.modal.expect(QStringLiteral("recordHistoryWindow"), grab(QStringLiteral("record-history")));
        form1.historyAndMonthMenus->recordHistoryAction->trigger();
        ui.modal.expect(QStringLiteral("deletedRecordsWindow"), grab(QStringLiteral("deleted-records")));
        form1.historyAndMonthMenus->deletedRecordsAction->trigger();

        ui.modal.expect(QStringLiteral("workerList"), grab(QStringLiteral("workers")));
        form1.workersAction->trigger();
        ui.modal.expect(QStringLiteral("productList"), grab(QStringLiteral("products")));
        form1.productsAction->trigger();
        ui.modal.expect(QStringLiteral("operationKindList"), grab(QStringLiteral("operation-kinds")));
        form1.operationsAction->trigger();

        ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& prices) {
            camera.take(prices, QStringLiteral("prices"));
            // With "Цены" ticked a double-click opens the norms of the operation.
            PriceList& form4 = *roster.priceList;
            form4.pricesBox->setChecked(true);
            chooseOperationWithMostNorms(roster.dataModule->pricedOperations);
            ui.modal.expect(QStringLiteral("norms"), grab(QStringLiteral("norms")));
            emit form4.grid->dblClick();
            form4.pricesBox->setChecked(false);
        });
        form1.pricesAction->trigger();

        ui.modal.expect(QStringLiteral("timesheet"), [&](ui::Form& timesheet) {
            camera.take(timesheet, QStringLiteral("timesheet"));
            ui.modal.expect(QStringLiteral("Preview"), [&](ui::Form& preview) {
                sizePreview(preview);
                camera.take(preview, QStringLiteral("timesheet-print"));
            });
            roster.timesheet->printButton->click();
            ui.modal.expect(QStringLiteral("recordsBehindWindow"), grab(QStringLiteral("records-behind")));
            openFirstDayWithHours(*roster.timesheet->shift1Grid);
        });
        form1.timesheetAction->trigger();

        ui.modal.expect(QStringLiteral("summaryReports"), [&](ui::Form& reports) {
            camera.take(reports, QStringLiteral("reports"));
            ui.modal.expect(QStringLiteral("Preview"), [&](ui::Form& preview) {
                sizePreview(preview);
                camera.take(preview, QStringLiteral("report-preview"));
            });
            roster.summaryReports->workersReportButton->click();
        });
        form1.summaryReportsAction->trigger();

        ui.modal.expect(QStringLiteral("monthCheck"), grab(QStringLiteral("month-check")));
        form1.monthCheckAction->trigger();

        ui.modal.expect(QStringLiteral("utilityWorks"), [&](ui::Form& works) {
            camera.take(works, QStringLiteral("utility-works"));
            ui.modal.expect(QStringLiteral("utilityEntry"), grab(QStringLiteral("utility-entry")));
            roster.utilityWorks->changeButton->click();
        });
        form1.utilityWorksButton->click();
    });

    LoginWindow& login = *roster.login;
    login.show();
    login.wordBox->setText(QStringLiteral("61730482"));
    camera.take(login, QStringLiteral("login"));
    login.loginButton->click();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: guide_pictures OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "guide_pictures: cannot make %s\n", argv[1]);
        return 1;
    }

    Camera camera(folder);
    try {
        ScriptedUi ui;
        ::ui::setToday(QDate());   // the demo department's records are dated from the machine's today
        DataModule dataModule(testing_support::testSettings());
        dataModule.connection.open();
        Windows windows(dataModule);
        walk(windows.roster, ui, camera);

        if (!ui.modal.allPlayed()) camera.fail(QStringLiteral("a window of the walk was never shown"));
        if (!ui.modal.mismatches().isEmpty())
            camera.fail(QStringLiteral("shown out of turn: ") + ui.modal.mismatches().join(u','));
        for (const auto& shown : ui.dialogs.shown())
            camera.fail(QStringLiteral("a message came up: ") + shown.text);
    } catch (const std::exception& e) {
        camera.fail(QString::fromUtf8(e.what()));
    }
    std::printf("%lld pictures\n", static_cast<long long>(camera.taken().size()));
    return camera.failures() == 0 ? 0 : 1;
}
