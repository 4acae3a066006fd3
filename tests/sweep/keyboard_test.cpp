// Every window from the keyboard: Enter on a focused button presses that button and nothing else,
// Enter in a field presses the window's default button, Tab leaves a date box or a grid for the
// next control, and a save refused for an empty field puts the focus on that field.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "refbooks/norms_window.h"
#include "refbooks/worker_editor.h"
#include "refbooks/worker_list.h"
#include "tests/support/keys.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "ui/clock.h"
#include "ui/form.h"
#include "utility/utility_works_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::ProgramTest;

const char* const allFields = "Все поля должны быть заполнены!";

// A window as the user reaches it; `state` adds what the window changed in the database.
enum class Window {
    RecordEditor, WorkerEditor, ProductEditor, KindEditor, PriceEditor, Norms, UtilityEntry,
    NomenclaturePicker, UtilityWorks, WorkerList, PriceList,
};

struct KeyCase {
    const char* name;
    Window window;
    const char* focus;    // the control the user stands on
    Qt::Key key;
    const char* effect;   // what the user sees happen, as `KeyboardTest::effect` tells it
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyboardTest : public ProgramTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    KeyboardTest() { testing_support::loginAs(roster, ui, QStringLiteral("61730482")); }

    // Opens `window` the way the user does; `there` runs in it.
    void open(Window window, const std::function<void(ui::Form&)>& there) {
        // Used for the four editors that are reached from a list: the list's handler clicks its
        // addButton, which shows the editor that `there` handles. Both expectations are queued
        // before the menu action is triggered, because the trigger is what shows the list.
        const auto through = [&](const char* list, const char* add, QAction* menu) {
            ui.modal.expect(QString::fromLatin1(list), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
            });
            ui.modal.expect(QString::fromLatin1(add), there);
            menu->trigger();
        };
        // Each case queues handlers for the chain of windows in the order they appear, then
        // performs the single action that shows the first one. A nested window is handled inside
        // its parent's handler.
        switch (window) {
        case Window::RecordEditor:
            ui.modal.expect(QStringLiteral("recordEditor"), there);
            roster.journal->addButton->click();
            return;
        case Window::WorkerEditor: return through("workerList", "workerEditor", roster.journal->workersAction);
        case Window::ProductEditor: return through("productList", "productEditor", roster.journal->productsAction);
        case Window::KindEditor: return through("operationKindList", "operationKindEditor", roster.journal->operationsAction);
        case Window::PriceEditor: return through("priceList", "priceEditor", roster.journal->pricesAction);
        case Window::Norms:
            ui.modal.expect(QStringLiteral("norms"), there);
            // The Norms window is opened directly for a freshly built operation. Building it also
            // sets operation_, which makes effect() append the norm count.
            roster.norms->showNormsOf(normedOperation());
            return;
        case Window::UtilityEntry:
            ui.modal.expect(QStringLiteral("utilityWorks"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
            });
            ui.modal.expect(QStringLiteral("utilityEntry"), there);
            // The utility windows open for ui::today(). The UtilityEntry and NomenclaturePicker
            // cases reach their window through the addButton of this list.
            roster.utilityWorks->showForDate(ui::today());
            return;
        case Window::NomenclaturePicker:
            ui.modal.expect(QStringLiteral("utilityWorks"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
            });
            ui.modal.expect(QStringLiteral("utilityEntry"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("pickNomenclatureButton"))->click();
            });
            ui.modal.expect(QStringLiteral("nomenclaturePicker"), there);
            roster.utilityWorks->showForDate(ui::today());
            return;
        case Window::UtilityWorks:
            ui.modal.expect(QStringLiteral("utilityWorks"), there);
            roster.utilityWorks->showForDate(ui::today());
            return;
        case Window::WorkerList:
            ui.modal.expect(QStringLiteral("workerList"), there);
            roster.journal->workersAction->trigger();
            return;
        case Window::PriceList:
            ui.modal.expect(QStringLiteral("priceList"), there);
            roster.journal->pricesAction->trigger();
            return;
        }
    }

    // An operation with two norms, so that one of them may be deleted.
    qint64 normedOperation() {
        const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
        // Storing the operation in operation_ is what turns on the "norms N" part of effect().
        // Only the Norms cases call this, so only their expected strings end with it.
        operation_ = fixtures.oper(fixtures.kind(QStringLiteral("Сварка")), product);
        // Two norms let NormsDelete bring the count from 2 to 1, while NormsSave leaves it at 2.
        fixtures.norm(operation_, 9);
        fixtures.norm(operation_, 11);
        return operation_;
    }
    // Counts every row of accounts_dep.norm, not only the rows of operation_.
    int norms() {
        return testing_support::scalar(dm->connection, QStringLiteral("select count(*)::int from accounts_dep.norm")).toInt();
    }

    // What the user saw after the key, in the order it happened: the windows that opened, the
    // messages, the window closing (saved or given up), the focus leaving the control for another.
    QString effect(ui::Form& window, QWidget* before, qsizetype windowsBefore) {
        // Parts are appended in a fixed sequence: opened windows, messages, closing, focus, norm
        // count. The expected strings in keyCases list their parts in that sequence.
        QStringList seen;
        // Only windows shown after windowsBefore are counted, so the windows passed through to
        // reach this one are left out. For example, PriceEditorProduct reports only "opens
        // productList".
        for (qsizetype i = windowsBefore; i < ui.modal.shownWindows().size(); ++i)
            seen << QStringLiteral("opens ") + ui.modal.shownWindows()[i];
        for (const QString& text : ui.dialogs.texts()) seen << QStringLiteral("says ") + text;
        // A hidden window is reported by its result. Accepted gives "accepts", as with NormsSave.
        // Any other result gives "closes", as with a cancel or exit button.
        if (!window.isVisible()) seen << (window.result() == QDialog::Accepted ? QStringLiteral("accepts") : QStringLiteral("closes"));
        // A window that opened and closed hands the focus back as the platform likes: not counted.
        const bool opened = ui.modal.shownWindows().size() > windowsBefore;
        QWidget* now = QApplication::focusWidget();
        // Focus is reported only when no window opened and this window is still visible. The
        // focused widget must also belong to this window, differ from the control, and not be a
        // child of it. A child can hold the focus inside a composite control such as a date box,
        // and that should not count as leaving it.
        if (!opened && window.isVisible() && now && now->window() == &window && now != before && !before->isAncestorOf(now))
            seen << QStringLiteral("focus ") + now->objectName();
        // operation_ is non-zero only in the Norms cases, which built it through
        // normedOperation().
        if (operation_) seen << QStringLiteral("norms %1").arg(norms());
        // "nothing" stands for a key with no visible effect.
        return seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QStringLiteral("; "));
    }

    qint64 operation_ = 0;
};

// Runs once per KeyCase: open the window, focus the named control, press the key, then compare the
// described effect with the table.
TEST_P(KeyboardTest, TheKeyDoesWhatTheUserMeant) {
    const KeyCase& c = GetParam();
    // All assertions run inside the handler. If the window never opened they would not run at all,
    // and the test would pass silently without this flag.
    bool reached = false;
    open(c.window, [&](ui::Form& window) {
        reached = true;
        // Controls are looked up by objectName. The names in the table are plain ASCII, which
        // suits fromLatin1.
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.focus));
        // A fatal assertion inside the lambda returns from the lambda only. The test then goes on
        // to the reached check.
        ASSERT_NE(control, nullptr) << c.focus;
        testing_support::focusOn(control);
        // If the control cannot take focus, the key would go to some other widget and the effect
        // would be meaningless, so the case stops here.
        ASSERT_EQ(testing_support::focused(), control) << c.focus << " cannot take the focus";
        // Taken once the window is open, so the windows of its own opening chain are not reported
        // as effects.
        const qsizetype windowsBefore = ui.modal.shownWindows().size();
        testing_support::pressKey(c.key);
        // The expected text is decoded as UTF-8 because the messages are Cyrillic.
        EXPECT_EQ(effect(window, control, windowsBefore), QString::fromUtf8(c.effect));
    });
    EXPECT_TRUE(reached) << "the window did not open";
}

// The buttons of every window, Enter on each; a field's Enter; Tab out of date boxes and grids.
const KeyCase keyCases[] = {
    {"RecordEditorSave", Window::RecordEditor, "saveButton", Qt::Key_Return, "says Все поля должны быть заполнены!; focus pickWorkerButton"},
    {"RecordEditorCancel", Window::RecordEditor, "cancelButton", Qt::Key_Return, "closes"},
    {"RecordEditorWorker", Window::RecordEditor, "pickWorkerButton", Qt::Key_Return, "opens workerList"},
    {"RecordEditorOperation", Window::RecordEditor, "pickOperationButton", Qt::Key_Enter, "opens priceList"},
    {"RecordEditorQuantityEnter", Window::RecordEditor, "quantityBox", Qt::Key_Return, "says Все поля должны быть заполнены!; focus pickWorkerButton"},
    {"RecordEditorDateEnter", Window::RecordEditor, "datePicker", Qt::Key_Return, "says Все поля должны быть заполнены!; focus pickWorkerButton"},
    {"RecordEditorDateTab", Window::RecordEditor, "datePicker", Qt::Key_Tab, "focus defectsBox"},
    {"WorkerEditorSave", Window::WorkerEditor, "saveButton", Qt::Key_Return, "says ФИО нужно заполнить!; focus nameBox"},
    {"WorkerEditorCancel", Window::WorkerEditor, "cancelButton", Qt::Key_Return, "closes"},
    {"ProductEditorSave", Window::ProductEditor, "saveButton", Qt::Key_Return, "says Все поля должны быть заполнены!; focus markBox"},
    {"ProductEditorCancel", Window::ProductEditor, "cancelButton", Qt::Key_Return, "closes"},
    {"KindEditorSave", Window::KindEditor, "saveButton", Qt::Key_Return, "says Все поля должны быть заполнены!; focus nameBox"},
    {"KindEditorCancel", Window::KindEditor, "cancelButton", Qt::Key_Return, "closes"},
    {"PriceEditorSave", Window::PriceEditor, "saveButton", Qt::Key_Return, "says Все поля должны быть заполнены!; focus pickProductButton"},
    {"PriceEditorCancel", Window::PriceEditor, "cancelButton", Qt::Key_Return, "closes"},
    {"PriceEditorProduct", Window::PriceEditor, "pickProductButton", Qt::Key_Return, "opens productList"},
    {"PriceEditorKind", Window::PriceEditor, "pickOperationKindButton", Qt::Key_Return, "opens operationKindList"},
    {"NormsSave", Window::Norms, "saveButton", Qt::Key_Return, "accepts; norms 2"},
    {"NormsDelete", Window::Norms, "deleteButton", Qt::Key_Return, "norms 1"},
    {"UtilityEntrySave", Window::UtilityEntry, "saveButton", Qt::Key_Return, "says Все поля должны быть заполнены!; focus pickWorkerButton"},
    {"UtilityEntryExit", Window::UtilityEntry, "exitButton", Qt::Key_Return, "closes"},
    {"UtilityEntryWorker", Window::UtilityEntry, "pickWorkerButton", Qt::Key_Return, "opens workerList"},
    {"UtilityEntryGroup", Window::UtilityEntry, "pickNomenclatureButton", Qt::Key_Return, "opens nomenclaturePicker"},
    {"NomenclaturePickerExit", Window::NomenclaturePicker, "exitButton", Qt::Key_Return, "closes"},
    {"UtilityWorksAdd", Window::UtilityWorks, "addButton", Qt::Key_Return, "opens utilityEntry"},
    {"UtilityWorksExit", Window::UtilityWorks, "exitButton", Qt::Key_Return, "closes"},
    {"WorkerListAdd", Window::WorkerList, "addButton", Qt::Key_Return, "opens workerEditor"},
    {"WorkerListExit", Window::WorkerList, "exitButton", Qt::Key_Return, "closes"},
    {"PriceListAdd", Window::PriceList, "addButton", Qt::Key_Return, "opens priceEditor"},
    {"PriceListExit", Window::PriceList, "exitButton", Qt::Key_Return, "closes"},
    {"WorkerListGridTab", Window::WorkerList, "grid", Qt::Key_Tab, "focus searchBox"},
    {"WorkerListGridBacktab", Window::WorkerList, "grid", Qt::Key_Backtab, "focus exitButton"},
    {"PriceListGridTab", Window::PriceList, "grid", Qt::Key_Tab, "focus searchBox"},
    {"UtilityWorksGridTab", Window::UtilityWorks, "workGrid", Qt::Key_Tab, "focus addButton"},
};
// The name generator returns each case's name, so the names must be unique and made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
