// The operation kind reference book: the list OperationKindList in list and picker mode, and the editor OperationKindEditor
// that writes through the shared dataset operationKinds.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "refbooks/operation_kind_editor.h"
#include "refbooks/operation_kind_list.h"
#include "refbooks/pick_receivers.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/program_fixture.h"
#include "ui/roster.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using namespace refbook_tests;
using testing_support::ScriptedDialogs;
using testing_support::scalar;

// The message the editor shows when the name is empty or made only of blanks.
const QString allFields = QStringLiteral("Все поля должны быть заполнены!");
// The message the editor shows when the name matches an existing kind, ignoring letter case and
// surrounding blanks.
const QString duplicate = QStringLiteral("Такая операция уже заведена!");

// Records what a picker hands back. `calls` separates "handed back an empty choice" (one call,
// empty name, id 0) from "handed back nothing" (no call), and `id` starts at -1 so a returned 0
// can be seen.
struct PickedKind : OperationKindPickReceiver {
    void receiveOperationKind(const QString& vid, qint64 id) override {
        this->vid = vid;
        this->id = id;
        ++calls;
    }
    QString vid;
    qint64 id = -1;
    int calls = 0;
};

// Each test works on the shared data module `dm`, the window roster and the scripted dialogs.
// `ui.modal.expect` queues the steps to run in the next modal form of each name.
class OperationKindsTest : public testing_support::ProgramTest {
protected:
    // The names in the table by id, as the database keeps them without the padding.
    QString kindsInDatabase() {
        // `string_agg` joins the trimmed names in id order with '|', and `coalesce` turns an empty
        // table into an empty string. After an add it reads, for example, "Сборка|Резка O'Brien".
        return scalar(dm->connection, QStringLiteral(
            "select coalesce(string_agg(trim(vid), '|' order by id), '') from accounts_dep.vid_oper")).toString();
    }

    // Passes only when the dialogs shown so far are this one error.
    void expectOneError(const QString& text) { expectOnlyError(ui.dialogs, text); }
};

// List mode must ignore a filter left on the shared dataset and show every kind, sorted by name,
// with editing buttons.
TEST_F(OperationKindsTest, JournalMenuOpensTheWholeListWithTheSearchHidden) {
    fixtures.kind(QStringLiteral("Сборка"));
    fixtures.kind(QStringLiteral("Покраска"));
    // A search a picker left behind must not narrow the list.
    dm->operationKinds.setFilter(QStringLiteral("vid like 'С%'"));
    // The dataset is left filtered to names starting with "С", as a picker could leave it. The
    // list must drop this filter, since "Покраска" has to appear below.
    dm->operationKinds.setFiltered(true);

    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Виды операций (8)"));
        // Tag 0 marks list mode; the picker test expects 1.
        EXPECT_EQ(f.tag(), 0);
        // Sorted by name, so "Покраска" comes before "Сборка" even though it was inserted second.
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Покраска"), QStringLiteral("Сборка")}));
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Изменить"));
        EXPECT_FALSE(button(f, "changeButton")->isDefault());
        EXPECT_FALSE(button(f, "addButton")->isHidden());
        EXPECT_FALSE(button(f, "deleteButton")->isHidden());
        EXPECT_TRUE(lineEdit(f, "searchBox")->isHidden());
    });
    // The journal's menu action is the only trigger here: the list is opened the way a user opens
    // it.
    roster.journal->operationsAction->trigger();

    // Once the modal list closes, the shared dataset is closed again.
    EXPECT_FALSE(dm->operationKinds.isOpen());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    // Fails if any queued modal step never ran, so every expected window really appeared.
    expectScriptPlayed();
}

// Checks that the saved name is trimmed, the duplicate check sees the name upper-cased with its
// quote doubled, and the insert carries the name as a bound value.
TEST_F(OperationKindsTest, AddTrimsTheNameAndWritesItThroughTheDataset) {
    fixtures.kind(QStringLiteral("Сборка"));
    // Text left in the editor from an earlier use must be cleared when it opens for an add
    // (checked below).
    lineEdit(*roster.operationKindEditor, "nameBox")->setText(QStringLiteral("от прошлого раза"));
    // Records every statement on the connection from here on, with its text and bound values.
    testing_support::StatementLog log(dm->connection);

    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) { click(f, "addButton"); });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Заведение нового вида операций"));
        // Tag 1 marks the editor opened for an add; the rename test expects 2.
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(lineEdit(f, "nameBox")->text(), QString());
        // Leading and trailing blanks test the trim, and the apostrophe tests quoting.
        lineEdit(f, "nameBox")->setText(QStringLiteral("  Резка O'Brien  "));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.operationKindList->showAsList();

    // The stored name has lost its blanks and kept its apostrophe.
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Сборка|Резка O'Brien"));
    // The duplicate check puts the upper-cased trimmed name into the statement text itself, with
    // the quote doubled.
    EXPECT_TRUE(log.texts().contains(QStringLiteral(
        "select count(*) as cnt from accounts_dep.vid_oper where upper(vid)='РЕЗКА O''BRIEN'")));
    // The name travels as a value of the dataset's own statement, never inside a text built here.
    int carrying = 0;
    // Over all logged statements, exactly one binds the trimmed name as a value. No statement text
    // contains it as typed: the check above holds it upper-cased with a doubled quote, so it does
    // not match.
    for (const data::Statement& s : log.statements()) {
        if (s.paramValues.contains(QVariant(QStringLiteral("Резка O'Brien")))) ++carrying;
        EXPECT_FALSE(s.text.contains(QStringLiteral("Резка O'Brien"))) << s.text.toStdString();
    }
    EXPECT_EQ(carrying, 1);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// Each case leaves the editor open with the text exactly as typed, shows one message and leaves
// the table untouched.
TEST_F(OperationKindsTest, BlankAndDuplicateNamesAreRefusedAndTheEditorKeepsWhatWasTyped) {
    struct Case {
        const char* typed;
        QString message;
    };
    // Two blank cases and two duplicate cases: one in lower case, one in upper case with blanks
    // around it.
    const Case cases[] = {
        {"", allFields},
        {"   ", allFields},
        {"сборка", duplicate},         // another letter case
        {"  СБОРКА  ", duplicate},     // and blanks around
    };
    fixtures.kind(QStringLiteral("Сборка"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared on every pass so that `expectOneError` sees only this case's message.
        ui.dialogs.clear();
        // Each pass opens the list again, because a refused save keeps the editor up and the case
        // then ends by closing everything.
        ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) { click(f, "addButton"); });
        ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
            lineEdit(f, "nameBox")->setText(QString::fromUtf8(c.typed));
            click(f, "saveButton");
            // A refused save does not accept the dialog, and the editor stays visible.
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_TRUE(f.isVisible());
            // The box still holds the untrimmed text: trimming applies only to the value checked
            // and written.
            EXPECT_EQ(lineEdit(f, "nameBox")->text(), QString::fromUtf8(c.typed));
        });
        roster.operationKindList->showAsList();
        expectOneError(c.message);
        // Nothing was inserted for any case.
        EXPECT_EQ(kindsInDatabase(), QStringLiteral("Сборка"));
    }
    expectScriptPlayed();
}

// The duplicate check on a rename leaves out the row's own id. A row may change the case of its
// own name but may not take another row's name.
TEST_F(OperationKindsTest, RenameMayKeepItsOwnNameInAnotherCaseButNotTakeAnother) {
    fixtures.kind(QStringLiteral("Покраска"));
    // The id is kept to prove later that the rename updated this row in place.
    const int assembly = fixtures.kind(QStringLiteral("Сборка"));
    testing_support::StatementLog log(dm->connection);

    const auto renameSecondRow = [&](const QString& newName) {
        ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
            // Row 2 in name order is "Сборка".
            dm->operationKinds.setRecNo(2);
            doubleClickGrid(f);   // acts as "Изменить"
        });
        ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Изменение данных вида операции"));
            // Tag 2 marks the editor opened on the current row.
            EXPECT_EQ(f.tag(), 2);
            lineEdit(f, "nameBox")->setText(newName);
            click(f, "saveButton");
        });
        roster.operationKindList->showAsList();
    };

    // "покраска" equals the other row's "Покраска" when upper-cased, so the save is refused.
    renameSecondRow(QStringLiteral("покраска"));
    expectOneError(duplicate);
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Покраска|Сборка"));

    // Dialogs and log are cleared so the second rename is judged on its own statements and
    // messages.
    ui.dialogs.clear();
    log.clear();
    // The row's own name in upper case. The check's `id<>` clause leaves this row out, so the
    // count is 0 and the save goes through.
    renameSecondRow(QStringLiteral("СБОРКА"));
    EXPECT_TRUE(ui.dialogs.shown().empty());
    EXPECT_TRUE(log.texts().contains(
        QStringLiteral("select count(*) as cnt from accounts_dep.vid_oper where upper(vid)='СБОРКА' and id<>%1")
            .arg(assembly)));
    // The new spelling is stored as typed, not the case that was there before.
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Покраска|СБОРКА"));
    // Same id before and after: the rename is an update of the row, not a delete followed by an
    // insert.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select id from accounts_dep.vid_oper where vid='СБОРКА'")).toInt(),
              assembly);
    expectScriptPlayed();
}

// The editor opened on a row shows the name without the padding the column adds, and cancelling
// writes nothing.
TEST_F(OperationKindsTest, RenameShowsTheTrimmedNameOfTheCurrentRow) {
    fixtures.kind(QStringLiteral("Покраска"));
    fixtures.kind(QStringLiteral("Сборка"));
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        dm->operationKinds.setRecNo(2);
        click(f, "changeButton");
    });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        EXPECT_EQ(lineEdit(f, "nameBox")->text(), QStringLiteral("Сборка"));   // char(128) padding gone
        // Cancel closes without saving, as the unchanged table below confirms.
        click(f, "cancelButton");
    });
    roster.operationKindList->showAsList();
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Покраска|Сборка"));
    expectScriptPlayed();
}

// The list shows a long name cut to its column; saving it unchanged keeps every letter.
TEST_F(OperationKindsTest, SavingALongNameUnchangedKeepsItWhole) {
    // 19 letters of prefix plus 80 of 'Ж' give 99: longer than the list shows, within the 128 the
    // column allows.
    const QString longName = QStringLiteral("Окраска порошковая ") + QString(80, QChar(u'Ж'));   // 99 letters
    fixtures.kind(longName);
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        // The grid shows only the first 50 letters.
        EXPECT_EQ(listed(f), QStringList({longName.left(50)}));
        click(f, "changeButton");
    });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        // The editor takes the whole name from the dataset, not the shortened text in the grid.
        EXPECT_EQ(lineEdit(f, "nameBox")->text(), longName);
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.operationKindList->showAsList();
    // Saving unchanged writes back all 99 letters.
    EXPECT_EQ(kindsInDatabase(), longName);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// Each delete asks first; only a Yes deletes, and the list is read again afterwards.
TEST_F(OperationKindsTest, DeleteAsksFirstAndRemovesOnlyTheCurrentRow) {
    fixtures.kind(QStringLiteral("Покраска"));
    fixtures.kind(QStringLiteral("Сборка"));
    fixtures.kind(QStringLiteral("Сверловка"));
    // Answers are consumed in order: the first question gets No, the second Yes.
    ui.dialogs.answer(false);
    ui.dialogs.answer(true);
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        dm->operationKinds.setRecNo(2);   // Сборка, ordered by name
        click(f, "deleteButton");        // No
        // After No, all three rows are still listed.
        EXPECT_EQ(listed(f).size(), 3);
        // The row is set again before the second delete so it points at "Сборка" once more.
        dm->operationKinds.setRecNo(2);
        click(f, "deleteButton");        // Yes
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Покраска"), QStringLiteral("Сверловка")}));
        EXPECT_EQ(dm->operationKinds.recNo(), 1);   // read again
    });
    roster.operationKindList->showAsList();

    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Покраска|Сверловка"));
    // Both deletes asked the same question with the same caption.
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    for (const ScriptedDialogs::Shown& box : ui.dialogs.shown()) {
        EXPECT_EQ(box.kind, ScriptedDialogs::Kind::Question);
        EXPECT_EQ(box.text, QStringLiteral("Удалить вид операции?"));
        EXPECT_EQ(box.caption, QStringLiteral("Удаление"));
    }
    expectScriptPlayed();
}

// The database refuses to delete a kind that a priced operation uses. The user gets a Russian
// message, and the list and current row stay as they were.
TEST_F(OperationKindsTest, DeleteOfAKindThatPricedOperationsUseIsRefusedByTheDatabase) {
    const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    const int used = fixtures.kind(QStringLiteral("Сборка"));
    // The operation that refers to the kind and blocks its deletion.
    fixtures.oper(used, product);
    // The user says Yes, so the refusal comes from the database, not the question.
    ui.dialogs.answer(true);
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        click(f, "deleteButton");
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Сборка")}));
        // The list stays on its first and only row.
        EXPECT_EQ(dm->operationKinds.recNo(), 1);
    });
    roster.operationKindList->showAsList();

    // The first dialog is the question, the second the error.
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    EXPECT_EQ(ui.dialogs.shown()[1].kind, ScriptedDialogs::Kind::StandardError);
    // What keeps the kind, in Russian: not the server's English key text.
    EXPECT_EQ(ui.dialogs.shown()[1].text, QStringLiteral("Вид операции нельзя удалить: по нему заведены цены операций"));
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Сборка"));
    // The operation that blocked the delete is still there.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select count(*) from accounts_dep.oper")).toInt(), 1);
    expectScriptPlayed();
}

// With no rows, Change and Delete neither open the editor, nor ask, nor run any statement.
TEST_F(OperationKindsTest, ChangeAndDeleteOnAnEmptyListDoNothing) {
    testing_support::StatementLog log(dm->connection);
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        // Cleared inside the window, so the list's own select is not counted.
        log.clear();
        click(f, "changeButton");
        click(f, "deleteButton");
        // On failure the message prints every statement that did run, one per line.
        EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
    });
    roster.operationKindList->showAsList();
    EXPECT_EQ(kindsInDatabase(), QString());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();   // neither the editor nor a question came up
}

// 129 letters is one more than the column holds. The editor refuses the name with a message and
// keeps it, and the list's next Change still opens on the row it had.
TEST_F(OperationKindsTest, ANameLongerThanTheColumnIsRefusedWithAMessageAndLeavesNothingPending) {
    fixtures.kind(QStringLiteral("Сборка"));
    const QString tooLong(129, QChar(u'Я'));
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        click(f, "addButton");
        // Runs after the add's editor has closed, so it opens the second queued editor step.
        click(f, "changeButton");   // the list's current row is still the one it showed
    });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        lineEdit(f, "nameBox")->setText(tooLong);
        click(f, "saveButton");
        // The refused save leaves the editor open with the long text intact.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(lineEdit(f, "nameBox")->text(), tooLong);
        click(f, "cancelButton");
    });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        // The Change editor shows the existing row: the refused add left no new or altered row
        // current in the dataset.
        EXPECT_EQ(lineEdit(f, "nameBox")->text(), QStringLiteral("Сборка"));
        click(f, "cancelButton");
    });
    roster.operationKindList->showAsList();

    // The length message appears once, from the refused save only.
    expectOnlyError(ui.dialogs, QStringLiteral("Поле «Операция»: не больше 128 знаков!"));
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Сборка"));
    expectScriptPlayed();
}

// A server refusal on the first save must not leave anything pending. A second save in the same
// editor then writes exactly one row.
TEST_F(OperationKindsTest, ASecondTryAfterAFailedSaveWritesOneRow) {
    // The server refuses the first name, as it would any write it cannot take.
    testing_support::exec(dm->connection, QStringLiteral(
        "alter table accounts_dep.vid_oper add constraint not_refused check (trim(vid) <> 'Отказ')"));
    // Drops the check when the test ends, even if an assertion returns early, so later tests get
    // the table as it was.
    struct DropCheck {
        data::Connection& connection;
        ~DropCheck() {
            testing_support::exec(connection, QStringLiteral("alter table accounts_dep.vid_oper drop constraint not_refused"));
        }
    } dropCheck{dm->connection};
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) { click(f, "addButton"); });
    ui.modal.expect(QStringLiteral("operationKindEditor"), [&](ui::Form& f) {
        lineEdit(f, "nameBox")->setText(QStringLiteral("Отказ"));
        // The check constraint rejects the insert, so the dialog is not accepted.
        click(f, "saveButton");
        EXPECT_NE(f.result(), QDialog::Accepted);
        // A second save in the same editor, with a name the server takes.
        lineEdit(f, "nameBox")->setText(QStringLiteral("Резка"));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.operationKindList->showAsList();
    // Only the second name was stored: the refused insert was not repeated along with it.
    EXPECT_EQ(kindsInDatabase(), QStringLiteral("Резка"));
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    // The server's own error text is shown, and it contains the constraint's name.
    EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("not_refused")))
        << ui.dialogs.shown()[0].text.toStdString();
    expectScriptPlayed();
}

// In picker mode the search box appears empty, narrows the rows to names starting with the typed
// text, and arrow keys move through the rows. The choice comes back trimmed with its id.
TEST_F(OperationKindsTest, PickerHandsBackTheTrimmedNameAndIdOfTheRowFound) {
    fixtures.kind(QStringLiteral("Покраска"));
    fixtures.kind(QStringLiteral("Сборка"));
    const int drilling = fixtures.kind(QStringLiteral("Сверловка"));
    // Text left in the search box before the picker opens; it must be empty once the picker shows.
    lineEdit(*roster.operationKindList, "searchBox")->setText(QStringLiteral("Пок"));   // from an earlier choice
    PickedKind picked;

    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Выбрать"));
        // In picker mode Change reads "Выбрать" and is the default button; in list mode it is
        // neither.
        EXPECT_TRUE(button(f, "changeButton")->isDefault());
        EXPECT_TRUE(button(f, "addButton")->isHidden());
        EXPECT_TRUE(button(f, "deleteButton")->isHidden());
        EXPECT_FALSE(lineEdit(f, "searchBox")->isHidden());
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QString());
        EXPECT_EQ(listed(f).size(), 3);
        // Lower-case "с" keeps "Сборка" and "Сверловка" but not "Покраска", which contains a "с"
        // but does not start with one. The match is at the start of the name, ignoring case.
        type(f, "searchBox", QStringLiteral("с"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Сборка"), QStringLiteral("Сверловка")}));
        // Down in the search box moves from the first match to the second, "Сверловка".
        press(f, "searchBox", Qt::Key_Down);
        click(f, "changeButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.operationKindList->showAsPicker(picked);

    // Exactly one hand-back, with the trimmed name and the id of the row chosen.
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.vid, QStringLiteral("Сверловка"));
    EXPECT_EQ(picked.id, drilling);
    // Closing the picker undoes its set-up: Change is no longer default, the search box is hidden
    // and the dataset is closed.
    EXPECT_FALSE(button(*roster.operationKindList, "changeButton")->isDefault());
    EXPECT_TRUE(lineEdit(*roster.operationKindList, "searchBox")->isHidden());
    EXPECT_FALSE(dm->operationKinds.isOpen());

    // The list mode that follows shows every kind, its search box still hidden.
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        EXPECT_TRUE(lineEdit(f, "searchBox")->isHidden());
        EXPECT_EQ(listed(f).size(), 3);
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Изменить"));
    });
    roster.operationKindList->showAsList();
    expectScriptPlayed();
}

// A picker accepted with no row still calls the receiver once, with an empty name and id 0.
TEST_F(OperationKindsTest, PickerOnAnEmptyOrFullyFilteredListHandsBackNothing) {
    struct Case {
        const char* name;
        bool withKind;
        const char* search;
    };
    // One case with no kinds at all, one where the search "Я" matches none of them.
    const Case cases[] = {{"empty table", false, ""}, {"nothing found", true, "Я"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the second case adds a kind, so the first really has an empty table.
        if (c.withKind) fixtures.kind(QStringLiteral("Сборка"));
        PickedKind picked;
        ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
            type(f, "searchBox", QString::fromUtf8(c.search));
            EXPECT_TRUE(listed(f).isEmpty());
            // A double click on an empty grid still accepts the picker.
            doubleClickGrid(f);
            EXPECT_EQ(f.result(), QDialog::Accepted);
        });
        roster.operationKindList->showAsPicker(picked);
        EXPECT_EQ(picked.calls, 1);
        EXPECT_EQ(picked.vid, QString());
        // 0, not the receiver's starting -1: the picker really handed back a zero id.
        EXPECT_EQ(picked.id, 0);
    }
    expectScriptPlayed();
}

// Each character typed or erased refilters at once, and a quote in the search is matched as a
// plain character.
TEST_F(OperationKindsTest, SearchNarrowsAndWidensAndTakesQuotesLiterally) {
    for (const char* name : {"O'Brien", "Обрезка", "Обработка", "Сборка"}) fixtures.kind(QString::fromUtf8(name));
    PickedKind picked;
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        // "Обр" starts both "Обработка" and "Обрезка", listed in name order.
        type(f, "searchBox", QStringLiteral("Обр"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Обработка"), QStringLiteral("Обрезка")}));
        // Appends to what is already there, making "Обре".
        type(f, "searchBox", QStringLiteral("е"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("Обрезка")}));
        // Back to "Обр", so both rows return.
        press(f, "searchBox", Qt::Key_Backspace);
        EXPECT_EQ(listed(f).size(), 2);
        // Keys that type nothing never reach the box: Home leaves the cursor at the end.
        press(f, "searchBox", Qt::Key_Home);
        // The cursor stayed at the end, so Backspace removes the last letter and leaves "Об".
        press(f, "searchBox", Qt::Key_Backspace);
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QStringLiteral("Об"));
        // An empty search shows all four kinds.
        lineEdit(f, "searchBox")->clear();
        EXPECT_EQ(listed(f).size(), 4);
        // The Latin "O" and the quote are matched literally; only "O'Brien" starts with them.
        type(f, "searchBox", QStringLiteral("O'"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("O'Brien")}));
        // Leaving by Exit hands nothing back, as the zero call count below shows.
        click(f, "exitButton");
    });
    roster.operationKindList->showAsPicker(picked);
    EXPECT_EQ(picked.calls, 0);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

}  // namespace
