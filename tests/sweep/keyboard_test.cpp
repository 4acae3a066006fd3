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
        const auto through = [&](const char* list, const char* add, QAction* menu) {
            ui.modal.expect(QString::fromLatin1(list), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("Button1"))->click();   // "Добавить"
            });
            ui.modal.expect(QString::fromLatin1(add), there);
            menu->trigger();
        };
        switch (window) {
        case Window::RecordEditor:
            ui.modal.expect(QStringLiteral("Form11"), there);
            roster.Form1->Button1->click();
            return;
        case Window::WorkerEditor: return through("Form5", "Form2", roster.Form1->N1);
        case Window::ProductEditor: return through("Form3", "Form7", roster.Form1->N3);
        case Window::KindEditor: return through("Form8", "Form9", roster.Form1->N6);
        case Window::PriceEditor: return through("Form4", "Form10", roster.Form1->N4);
        case Window::Norms:
            ui.modal.expect(QStringLiteral("Form22"), there);
            roster.Form22->showNormsOf(normedOperation());
            return;
        case Window::UtilityEntry:
            ui.modal.expect(QStringLiteral("Form25"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            });
            ui.modal.expect(QStringLiteral("Form24"), there);
            roster.Form25->showForDate(ui::today());
            return;
        case Window::NomenclaturePicker:
            ui.modal.expect(QStringLiteral("Form25"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            });
            ui.modal.expect(QStringLiteral("Form24"), [&](ui::Form& f) {
                f.findChild<QPushButton*>(QStringLiteral("Button4"))->click();
            });
            ui.modal.expect(QStringLiteral("Form26"), there);
            roster.Form25->showForDate(ui::today());
            return;
        case Window::UtilityWorks:
            ui.modal.expect(QStringLiteral("Form25"), there);
            roster.Form25->showForDate(ui::today());
            return;
        case Window::WorkerList:
            ui.modal.expect(QStringLiteral("Form5"), there);
            roster.Form1->N1->trigger();
            return;
        case Window::PriceList:
            ui.modal.expect(QStringLiteral("Form4"), there);
            roster.Form1->N4->trigger();
            return;
        }
    }

    // An operation with two norms, so that one of them may be deleted.
    qint64 normedOperation() {
        const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
        operation_ = fixtures.oper(fixtures.kind(QStringLiteral("Сварка")), product);
        fixtures.norm(operation_, 9);
        fixtures.norm(operation_, 11);
        return operation_;
    }
    int norms() {
        return testing_support::scalar(dm->ADO_DB, QStringLiteral("select count(*)::int from accounts_dep.norm")).toInt();
    }

    // What the user saw after the key, in the order it happened: the windows that opened, the
    // messages, the window closing (saved or given up), the focus leaving the control for another.
    QString effect(ui::Form& window, QWidget* before, qsizetype windowsBefore) {
        QStringList seen;
        for (qsizetype i = windowsBefore; i < ui.modal.shownWindows().size(); ++i)
            seen << QStringLiteral("opens ") + ui.modal.shownWindows()[i];
        for (const QString& text : ui.dialogs.texts()) seen << QStringLiteral("says ") + text;
        if (!window.isVisible()) seen << (window.result() == QDialog::Accepted ? QStringLiteral("accepts") : QStringLiteral("closes"));
        // A window that opened and closed hands the focus back as the platform likes: not counted.
        const bool opened = ui.modal.shownWindows().size() > windowsBefore;
        QWidget* now = QApplication::focusWidget();
        if (!opened && window.isVisible() && now && now->window() == &window && now != before && !before->isAncestorOf(now))
            seen << QStringLiteral("focus ") + now->objectName();
        if (operation_) seen << QStringLiteral("norms %1").arg(norms());
        return seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QStringLiteral("; "));
    }

    qint64 operation_ = 0;
};

TEST_P(KeyboardTest, TheKeyDoesWhatTheUserMeant) {
    const KeyCase& c = GetParam();
    bool reached = false;
    open(c.window, [&](ui::Form& window) {
        reached = true;
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(control, nullptr) << c.focus;
        testing_support::focusOn(control);
        ASSERT_EQ(testing_support::focused(), control) << c.focus << " cannot take the focus";
        const qsizetype windowsBefore = ui.modal.shownWindows().size();
        testing_support::pressKey(c.key);
        EXPECT_EQ(effect(window, control, windowsBefore), QString::fromUtf8(c.effect));
    });
    EXPECT_TRUE(reached) << "the window did not open";
}

// The buttons of every window, Enter on each; a field's Enter; Tab out of date boxes and grids.
const KeyCase keyCases[] = {
    {"RecordEditorSave", Window::RecordEditor, "Button1", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Button3"},
    {"RecordEditorCancel", Window::RecordEditor, "Button2", Qt::Key_Return, "closes"},
    {"RecordEditorWorker", Window::RecordEditor, "Button3", Qt::Key_Return, "opens Form5"},
    {"RecordEditorOperation", Window::RecordEditor, "Button4", Qt::Key_Enter, "opens Form4"},
    {"RecordEditorQuantityEnter", Window::RecordEditor, "Edit3", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Button3"},
    {"RecordEditorDateEnter", Window::RecordEditor, "DTimeP", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Button3"},
    {"RecordEditorDateTab", Window::RecordEditor, "DTimeP", Qt::Key_Tab, "focus Edit4"},
    {"WorkerEditorSave", Window::WorkerEditor, "Button1", Qt::Key_Return, "says ФИО нужно заполнить!; focus Edit1"},
    {"WorkerEditorCancel", Window::WorkerEditor, "Button2", Qt::Key_Return, "closes"},
    {"ProductEditorSave", Window::ProductEditor, "Button1", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Edit1"},
    {"ProductEditorCancel", Window::ProductEditor, "Button2", Qt::Key_Return, "closes"},
    {"KindEditorSave", Window::KindEditor, "Button1", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Edit1"},
    {"KindEditorCancel", Window::KindEditor, "Button2", Qt::Key_Return, "closes"},
    {"PriceEditorSave", Window::PriceEditor, "Button1", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Button3"},
    {"PriceEditorCancel", Window::PriceEditor, "Button2", Qt::Key_Return, "closes"},
    {"PriceEditorProduct", Window::PriceEditor, "Button3", Qt::Key_Return, "opens Form3"},
    {"PriceEditorKind", Window::PriceEditor, "Button4", Qt::Key_Return, "opens Form8"},
    {"NormsSave", Window::Norms, "Button1", Qt::Key_Return, "accepts; norms 2"},
    {"NormsDelete", Window::Norms, "Button2", Qt::Key_Return, "norms 1"},
    {"UtilityEntrySave", Window::UtilityEntry, "Button1", Qt::Key_Return, "says Все поля должны быть заполнены!; focus Button3"},
    {"UtilityEntryExit", Window::UtilityEntry, "Button6", Qt::Key_Return, "closes"},
    {"UtilityEntryWorker", Window::UtilityEntry, "Button3", Qt::Key_Return, "opens Form5"},
    {"UtilityEntryGroup", Window::UtilityEntry, "Button4", Qt::Key_Return, "opens Form26"},
    {"NomenclaturePickerExit", Window::NomenclaturePicker, "Button4", Qt::Key_Return, "closes"},
    {"UtilityWorksAdd", Window::UtilityWorks, "Button1", Qt::Key_Return, "opens Form24"},
    {"UtilityWorksExit", Window::UtilityWorks, "Button5", Qt::Key_Return, "closes"},
    {"WorkerListAdd", Window::WorkerList, "Button1", Qt::Key_Return, "opens Form2"},
    {"WorkerListExit", Window::WorkerList, "Button4", Qt::Key_Return, "closes"},
    {"PriceListAdd", Window::PriceList, "Button1", Qt::Key_Return, "opens Form10"},
    {"PriceListExit", Window::PriceList, "Button4", Qt::Key_Return, "closes"},
    {"WorkerListGridTab", Window::WorkerList, "DBGrid1", Qt::Key_Tab, "focus Edit1"},
    {"WorkerListGridBacktab", Window::WorkerList, "DBGrid1", Qt::Key_Backtab, "focus Button4"},
    {"PriceListGridTab", Window::PriceList, "DBGrid1", Qt::Key_Tab, "focus Edit1"},
    {"UtilityWorksGridTab", Window::UtilityWorks, "DBGrid1", Qt::Key_Tab, "focus Button1"},
};
INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
