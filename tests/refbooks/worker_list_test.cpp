// The worker reference book: the list in list mode and as a picker, the editor, and what they
// write into accounts_dep.person.

#include "data/sql_text.h"
#include "journal/journal_window.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/worker_editor.h"
#include "refbooks/worker_list.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/program_fixture.h"
#include "ui/data_grid.h"
#include "ui/lookup_box.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using testing_support::ProgramTest;
using testing_support::ScriptedDialogs;
using testing_support::StatementLog;

// The picker's opener: remembers what it was handed.
struct PickedWorker : WorkerPickReceiver {
    // Starts as "прежний" with id -1 and no calls, so a test can tell that the picker never called
    // back and left both values as they were.
    QString fio = QStringLiteral("прежний");
    qint64 id = -1;
    int calls = 0;
    // Each call overwrites the name and id and counts itself, so a picker that called twice would
    // show as calls == 2.
    void receiveWorker(const QString& f, qint64 i) override {
        fio = f;
        id = i;
        ++calls;
    }
};

// Every test reaches the same list, editor and dataset through the roster, so what one showing
// leaves behind (typed text, a chosen department, the search) is still there at the next showing,
// and several tests rely on that.
class WorkersTest : public ProgramTest {
protected:
    WorkerList& list() { return *roster.workerList; }
    WorkerEditor& editor() { return *roster.workerEditor; }
    data::Dataset& workers() { return dm->workers; }

    // Script the next showing of the list or of the editor, in the order they will open.
    void expectList(std::function<void()> user) {
        // Each expectation is queued under the form's name and runs when that form is next shown
        // modally; the Form argument is ignored because the test reaches the windows through the
        // roster.
        ui.modal.expect(QStringLiteral("workerList"), [user = std::move(user)](ui::Form&) { user(); });
    }
    void expectEditor(std::function<void()> user) {
        ui.modal.expect(QStringLiteral("workerEditor"), [user = std::move(user)](ui::Form&) { user(); });
    }

    // Opens the list in list mode; the assertions that follow it run only after the scripted
    // windows it opens have closed.
    void openFromJournalMenu() { roster.journal->workersAction->trigger(); }

    // A row of one of the editor's lookup tables: department, staffpos or roles.
    void lookupRow(const QString& table, int id, const QString& caption) {
        // The id and caption go through sql::integer and sql::text, while the table name is placed
        // into the statement as given, so only the fixed table names below should be passed.
        testing_support::exec(dm->connection, QStringLiteral("insert into %1 (id, s_caption) values (%2, %3)")
                                              .arg(table, sql::integer(id), sql::text(caption)));
    }
    void department(int id, const QString& caption) {
        lookupRow(QStringLiteral("cmn_department.department"), id, caption);
    }

    QVariant scalar(const QString& sql) { return testing_support::scalar(dm->connection, sql); }
    // Counts straight from the table, not from the dataset, so it also shows rows the list has not
    // reread.
    int personCount() { return scalar(QStringLiteral("select count(*) from accounts_dep.person")).toInt(); }

    // Reads the fio column of the dataset in its current order and under its current filter, which
    // is what the list grid shows.
    QStringList listedNames() {
        QStringList names;
        const int fio = workers().columnIndex(QStringLiteral("fio"));
        for (int row = 0; row < workers().recordCount(); ++row) names << workers().value(row, fio).toString();
        return names;
    }
    QString currentName() { return workers().field(QStringLiteral("fio")).asString(); }

    // Types `text` one key at a time, as the keyboard sends letters.
    static void type(QWidget* box, const QString& text) {
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(box, &press);
        }
    }

    // The statements that wrote to the worker table.
    static QStringList personWrites(const StatementLog& log) {
        QStringList out;
        for (const QString& text : log.texts()) {
            const bool reads = text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive);
            if (!reads && text.contains(QStringLiteral("accounts_dep.person"))) out << text;
        }
        return out;
    }
};

// --- opening the list ------------------------------------------------------------------------

TEST_F(WorkersTest, JournalMenuOpensTheListInListModeEvenAfterAPicker) {
    // The second argument lands in the column headed "Должность", so Иванов is listed with
    // "Слесарь".
    fixtures.worker(QStringLiteral("Петров П.П."), QStringLiteral("Токарь"));
    fixtures.worker(QStringLiteral("Иванов И.И."), QStringLiteral("Слесарь"));
    PickedWorker picked;
    // The picker is opened and left with Exit first, to show that the later list mode does not
    // keep the picker's tag, caption or buttons.
    ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form&) { list().exitButton->click(); });
    list().showAsPicker(WorkerList::RecordEditorPicker, picked);

    expectList([&] {
        // Tag 0 is list mode; the pickers use the WorkerList tags passed to showAsPicker.
        EXPECT_EQ(list().tag(), 0);
        EXPECT_EQ(list().windowTitle(), QStringLiteral("Список рабочих"));
        ASSERT_TRUE(workers().isOpen());
        // The workers are listed by name, so Иванов comes before Петров although he was inserted
        // second.
        EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Иванов И.И."), QStringLiteral("Петров П.П.")}));
        EXPECT_EQ(list().changeButton->text(), QStringLiteral("Изменить"));
        EXPECT_FALSE(list().changeButton->isDefault());
        // In list mode Add, not Change, takes Enter.
        EXPECT_TRUE(list().addButton->isDefault());
        EXPECT_TRUE(list().addButton->isVisibleTo(&list()));
        EXPECT_TRUE(list().deleteButton->isVisibleTo(&list()));
        EXPECT_EQ(list().focusWidget(), list().searchBox);
        const auto* header = list().grid->model();
        EXPECT_EQ(header->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ФИО"));
        EXPECT_EQ(header->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Должность"));
        EXPECT_EQ(list().grid->model()->data(list().grid->model()->index(0, 1)).toString(),
                  QStringLiteral("Слесарь"));
        list().exitButton->click();
        EXPECT_EQ(list().result(), QDialog::Rejected);
    });
    openFromJournalMenu();

    // Closing the list also closes its dataset, and the picker's Exit never called the receiver.
    EXPECT_FALSE(workers().isOpen());
    EXPECT_EQ(picked.calls, 0);
    expectScriptPlayed();
}

// --- add ---------------------------------------------------------------------------------------

TEST_F(WorkersTest, AddWritesTheInsertWithAnEmptyPositionAndListsTheNewWorkerFromTheTop) {
    fixtures.worker(QStringLiteral("Борисов Б.Б."));
    fixtures.worker(QStringLiteral("Власов В.В."));
    // Text left in the name box from an earlier showing must be cleared when the editor opens to
    // add.
    editor().nameBox->setText(QStringLiteral("от прошлого раза"));
    StatementLog log(dm->connection);

    expectList([&] {
        // The current row is moved away from the first so that the return to row 1 after the add
        // can be seen.
        workers().setRecNo(2);
        list().addButton->click();
        // This runs after the editor script below has saved, because the click on Add returns only
        // when the modal editor closes; the new worker takes his place in name order and the
        // current row goes back to the top.
        EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("Борисов Б.Б."), QStringLiteral("Власов В.В."),
                                              QStringLiteral("Сидоров С.С.")}));
        EXPECT_EQ(workers().recNo(), 1);
    });
    expectEditor([&] {
        EXPECT_EQ(editor().windowTitle(), QStringLiteral("Заведение данных нового работника"));
        EXPECT_EQ(editor().tag(), 1);
        EXPECT_EQ(editor().nameBox->text(), QString());
        EXPECT_EQ(editor().focusWidget(), editor().nameBox);
        // The last three statements before the editor is shown are its lookup reads, in this
        // order, so each showing rereads them.
        EXPECT_EQ(log.texts().mid(log.texts().size() - 3),
                  (QStringList{QStringLiteral("select * from hrms_staffpos.staffpos"),
                               QStringLiteral("select * from adm_role.roles"),
                               QStringLiteral("select * from cmn_department.department")}));
        // The blanks around the name are trimmed before the insert, as the expected statement
        // below shows.
        editor().nameBox->setText(QStringLiteral("  Сидоров С.С.  "));
        editor().saveButton->click();
        EXPECT_EQ(editor().result(), QDialog::Accepted);
        EXPECT_FALSE(editor().isVisible());
    });
    openFromJournalMenu();

    // An add writes only fio and an empty s_staffpos_hl, even though the editor also has other
    // lookup boxes.
    EXPECT_EQ(personWrites(log), QStringList{QStringLiteral(
        "INSERT INTO accounts_dep.person (fio, s_staffpos_hl)VALUES('Сидоров С.С.', '')")});
    EXPECT_EQ(scalar(QStringLiteral("select s_staffpos_hl from accounts_dep.person where fio = 'Сидоров С.С.'")),
              QVariant(QString()));
    expectScriptPlayed();
}

// The last case is added as O'Brien and then changed to its name, so both statements meet quotes.
TEST_F(WorkersTest, QuotesInNamesAndDepartmentsAreSavedAsTyped) {
    struct Case {
        QString name;
        QString department;
    };
    // The second name holds a quote followed by SQL text; it must be stored as one plain name, so
    // the row count stays 3.
    const Case cases[] = {
        {QStringLiteral("Д'Артаньян Ш."), QStringLiteral("Цех 'Север'")},
        {QStringLiteral("x', ''); delete from accounts_dep.person; --"), QStringLiteral("Цех №1")},
        {QStringLiteral("O'Neil"), QStringLiteral("Цех 'Север'")},
    };
    const QString added = QStringLiteral("O'Brien");
    department(1, QStringLiteral("Цех №1"));
    department(2, QStringLiteral("Цех 'Север'"));
    // name and caption are captured by copy because the script runs later, when the temporaries
    // passed for the third save no longer exist.
    const auto save = [&](const QString& name, const QString& caption) {
        expectEditor([&, name, caption] {
            editor().departmentBox->setCurrentIndex(editor().departmentBox->findText(caption));
            editor().nameBox->setText(name);
            editor().saveButton->click();
        });
    };

    // Three adds open three editors, which take the first three queued scripts; the change then
    // opens the fourth, which turns O'Brien into O'Neil.
    expectList([&] {
        for (std::size_t i = 0; i < std::size(cases); ++i) list().addButton->click();
        // recNo counts from 1 while indexOf counts from 0, hence the + 1.
        workers().setRecNo(listedNames().indexOf(added) + 1);
        list().changeButton->click();
    });
    save(cases[0].name, cases[0].department);
    save(cases[1].name, cases[1].department);
    save(added, QStringLiteral("Цех №1"));
    save(cases[2].name, cases[2].department);
    openFromJournalMenu();

    // Three cases, three rows: O'Brien was renamed, not added alongside, and the second name's
    // text did not touch other rows.
    EXPECT_EQ(personCount(), int(std::size(cases)));
    for (const Case& c : cases) {
        EXPECT_EQ(scalar(QStringLiteral("select s_staffpos_hl from accounts_dep.person where fio = ") +
                         sql::text(c.name)).toString(), c.department) << c.name.toStdString();
    }
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// Empty, spaces only, and spaces with a tab must all be refused, in both the add and the change
// editor.
TEST_F(WorkersTest, BlankNamesAreRefusedWhenAddingAndWhenChanging) {
    const QString blanks[] = {QString(), QStringLiteral("   "), QStringLiteral(" \t ")};
    fixtures.worker(QStringLiteral("Иванов И.И."));
    StatementLog log(dm->connection);
    // Each blank save must keep the editor open and show one message; Cancel then closes it, so
    // the same script serves both showings.
    const auto tryBlanks = [&] {
        for (const QString& blank : blanks) {
            editor().nameBox->setText(blank);
            editor().saveButton->click();
            EXPECT_TRUE(editor().isVisible()) << "closed on '" << blank.toStdString() << "'";
        }
        editor().cancelButton->click();
    };

    // The list clicks Add and then Change; each opens the editor, which takes the next tryBlanks
    // script in turn.
    expectList([&] {
        list().addButton->click();
        list().changeButton->click();
    });
    expectEditor(tryBlanks);
    expectEditor(tryBlanks);
    openFromJournalMenu();

    // Two showings times three blanks: six messages, all the same error.
    ASSERT_EQ(ui.dialogs.shown().size(), 2 * std::size(blanks));
    for (const ScriptedDialogs::Shown& shown : ui.dialogs.shown()) {
        EXPECT_EQ(shown.kind, ScriptedDialogs::Kind::Message);
        EXPECT_EQ(shown.text, QStringLiteral("ФИО нужно заполнить!"));
        EXPECT_EQ(shown.caption, QStringLiteral("Ошибка"));
        EXPECT_EQ(shown.icon, ui::Icon::Error);
    }
    EXPECT_TRUE(personWrites(log).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select fio from accounts_dep.person")).toString(), QStringLiteral("Иванов И.И."));
    expectScriptPlayed();
}

// The column holds 254 characters: a longer name is refused with a message before anything is
// sent, and the editor keeps what was typed so that the user can shorten it.
TEST_F(WorkersTest, ANameTooLongForTheColumnIsRefusedAndTheEditorStaysOpen) {
    // 255 letters, one past the column's width; 254 is the longest that is accepted.
    const QString tooLong(255, QChar(u'Щ'));
    const QString longest(254, QChar(u'Щ'));

    expectList([&] { list().addButton->click(); });
    expectEditor([&] {
        editor().nameBox->setText(tooLong);
        editor().saveButton->click();
        EXPECT_TRUE(editor().isVisible());
        // A refused save must not set the Accepted result, and the typed text stays in the box so
        // the user can shorten it.
        EXPECT_NE(editor().result(), QDialog::Accepted);
        EXPECT_EQ(editor().nameBox->text(), tooLong);
        // Counted before the longest name is saved, which shows nothing reached the table on
        // refusal.
        EXPECT_EQ(personCount(), 0);
        refbook_tests::expectOnlyError(ui.dialogs, QStringLiteral("Поле «ФИО»: не больше 254 знаков!"));

        editor().nameBox->setText(longest);
        editor().saveButton->click();
        EXPECT_EQ(editor().result(), QDialog::Accepted);
    });
    openFromJournalMenu();

    EXPECT_EQ(scalar(QStringLiteral("select fio from accounts_dep.person")).toString(), longest);
    expectScriptPlayed();
}

// --- change ------------------------------------------------------------------------------------

TEST_F(WorkersTest, ChangeWritesTheUpdateKeepsTheRowAndCarriesTheDepartmentOver) {
    const int alekseev = fixtures.worker(QStringLiteral("Алексеев А.А."), QStringLiteral("Токарь"));
    fixtures.worker(QStringLiteral("Борисов Б.Б."));
    // Stored with trailing blanks, which the editor trims when it fills the name box, as the check
    // below expects.
    const int vlasov = fixtures.worker(QStringLiteral("Власов В.В.   "));
    fixtures.worker(QStringLiteral("Григорьев Г.Г."));
    department(1, QStringLiteral("Цех №1"));
    department(2, QStringLiteral("Цех №2"));
    StatementLog log(dm->connection);

    expectList([&] {
        // Row 3 is Власов in name order; the change keeps it current after the save.
        workers().setRecNo(3);
        list().changeButton->click();
        EXPECT_TRUE(list().isVisible());
        EXPECT_EQ(workers().recNo(), 3);
        // The first editor script has already run and renamed him, and the list shows the new name
        // at the same row.
        EXPECT_EQ(currentName(), QStringLiteral("Власова В.В."));

        // Added while the list is open; the second editor showing must still offer it, because the
        // lookups are read at each showing.
        department(3, QStringLiteral("Цех №3"));   // read at the next showing
        workers().setRecNo(1);
        // A double click on the grid opens the editor for the current row, as the Change button
        // does.
        emit list().grid->dblClick();
        EXPECT_EQ(workers().recNo(), 1);
    });
    expectEditor([&] {
        EXPECT_EQ(editor().windowTitle(), QStringLiteral("Изменение данных работника"));
        EXPECT_EQ(editor().tag(), 2);
        EXPECT_EQ(editor().nameBox->text(), QStringLiteral("Власов В.В."));
        // Власов has no position stored, so the box starts with nothing chosen.
        EXPECT_EQ(editor().departmentBox->currentText(), QString());
        editor().departmentBox->setCurrentIndex(editor().departmentBox->findText(QStringLiteral("Цех №2")));
        editor().nameBox->setText(QStringLiteral("Власова В.В."));
        editor().saveButton->click();
    });
    expectEditor([&] {
        EXPECT_EQ(editor().nameBox->text(), QStringLiteral("Алексеев А.А."));
        EXPECT_GE(editor().departmentBox->findText(QStringLiteral("Цех №3")), 0);
        // The department chosen in the previous showing is kept for Алексеев, although his stored
        // position is "Токарь", and the update writes it.
        EXPECT_EQ(editor().departmentBox->currentText(), QStringLiteral("Цех №2"));
        editor().saveButton->click();
    });
    openFromJournalMenu();

    // Each update names its row by id, so the order of statements follows the order of the two
    // edits.
    EXPECT_EQ(personWrites(log), (QStringList{
        QStringLiteral("UPDATE accounts_dep.person SET fio='Власова В.В.', s_staffpos_hl='Цех №2' "
                       "where accounts_dep.person.id=") + sql::integer(vlasov),
        QStringLiteral("UPDATE accounts_dep.person SET fio='Алексеев А.А.', s_staffpos_hl='Цех №2' "
                       "where accounts_dep.person.id=") + sql::integer(alekseev),
    }));
    EXPECT_EQ(scalar(QStringLiteral("select s_staffpos_hl from accounts_dep.person where id = %1").arg(alekseev)),
              QVariant(QStringLiteral("Цех №2")));
    expectScriptPlayed();
}

// On an empty list there is no worker to change or delete; nothing opens and nothing is asked.
TEST_F(WorkersTest, ChangeAndDeleteDoNothingOnAnEmptyList) {
    // Without a current row, Change, a double click and Delete must neither open the editor nor
    // ask a question nor write.
    StatementLog log(dm->connection);
    expectList([&] {
        list().changeButton->click();
        emit list().grid->dblClick();
        list().deleteButton->click();
        EXPECT_TRUE(list().isVisible());
    });
    openFromJournalMenu();
    EXPECT_TRUE(personWrites(log).isEmpty());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// --- delete ------------------------------------------------------------------------------------

struct DeleteCase {
    // A DeleteCase gives the 1-based row to delete, the answer to the question, the names expected
    // to remain and the row current afterwards.
    const char* what;
    int row;
    bool yes;
    QStringList left;
    int rowAfter;
};

class WorkerDeleteTest : public WorkersTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(WorkerDeleteTest, AsksThenDeletesTheCurrentWorker) {
    const DeleteCase& c = GetParam();
    QList<int> ids;
    // The ids are kept in row order, so ids[row - 1] is the worker at that row.
    for (const char* fio : {"Алексеев А.А.", "Борисов Б.Б.", "Власов В.В."}) ids << fixtures.worker(QString::fromUtf8(fio));
    StatementLog log(dm->connection);
    // Every question shown in this test is answered with the case's answer.
    ui.dialogs.answer(c.yes);

    expectList([&] {
        // For "YesOnTheLastRowShowsTheNewLast": row 3 of 3 is deleted, two rows remain and row 2,
        // the new last, becomes current.
        workers().setRecNo(c.row);
        list().deleteButton->click();
        EXPECT_EQ(listedNames(), c.left);
        EXPECT_EQ(workers().recNo(), c.rowAfter);
    });
    openFromJournalMenu();

    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].kind, ScriptedDialogs::Kind::Question);
    EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Удалить работника?"));
    EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Удаление"));
    const QStringList expectedWrites =
        c.yes ? QStringList{QStringLiteral("delete from accounts_dep.person where id =") + sql::integer(ids[c.row - 1])}
              : QStringList{};
    // A "no" answer sends no delete at all; a "yes" sends one delete by the id of the worker at
    // the chosen row.
    EXPECT_EQ(personWrites(log), expectedWrites);
    EXPECT_EQ(personCount(), c.left.size());
    expectScriptPlayed();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WorkerDeleteTest,
    ::testing::Values(
        DeleteCase{"NoKeepsEveryone", 2, false,
                   {QStringLiteral("Алексеев А.А."), QStringLiteral("Борисов Б.Б."), QStringLiteral("Власов В.В.")}, 2},
        DeleteCase{"YesKeepsTheRowNumber", 2, true,
                   {QStringLiteral("Алексеев А.А."), QStringLiteral("Власов В.В.")}, 2},
        DeleteCase{"YesOnTheLastRowShowsTheNewLast", 3, true,
                   {QStringLiteral("Алексеев А.А."), QStringLiteral("Борисов Б.Б.")}, 2}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.what); });

TEST_F(WorkersTest, TheDatabaseRefusesToDeleteAWorkerWithShiftRecords) {
    fixtures.worker(QStringLiteral("Алексеев А.А."));
    // basics gives a worker with a product and an operation, which the shift record needs.
    const auto basics = fixtures.basics(QStringLiteral("Борисов Б.Б."));
    fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper,
                     .day = QDate(2024, 3, 5)});
    ui.dialogs.answer(true);

    expectList([&] {
        workers().setRecNo(2);
        // The question comes first; with "yes" the database refuses, and the list must stay open,
        // keep both rows and stay on Борисов.
        list().deleteButton->click();
        EXPECT_TRUE(list().isVisible());
        EXPECT_TRUE(workers().isOpen());
        EXPECT_EQ(workers().recordCount(), 2);
        EXPECT_EQ(workers().recNo(), 2);
        EXPECT_EQ(currentName(), QStringLiteral("Борисов Б.Б."));
    });
    openFromJournalMenu();

    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    // The second box is the refusal: the first is the question.
    EXPECT_EQ(ui.dialogs.shown()[1].kind, ScriptedDialogs::Kind::StandardError);
    // What keeps him, in Russian, and nothing of the server's English key text.
    EXPECT_EQ(ui.dialogs.shown()[1].text, QStringLiteral("Работника нельзя удалить: за ним записаны смены"));
    EXPECT_EQ(personCount(), 2);
    expectScriptPlayed();
}

// The worker's utility works keep him: the server refuses the list's delete with its own message,
// shown in the standard error box; the worker, his name in the register and his work remain.
TEST_F(WorkersTest, TheDatabaseRefusesToDeleteAWorkerWithUtilityWorks) {
    fixtures.worker(QStringLiteral("Алексеев А.А."));
    const int borisov = fixtures.worker(QStringLiteral("Борисов Б.Б."));
    // A utility work row with id_p set to Борисов's id; the other values only have to satisfy the
    // table.
    testing_support::exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price) "
        "values (2, 7777, %1, '05.03.2024', 3, 2024, 1, 8, 150)").arg(borisov));
    ui.dialogs.answer(true);

    expectList([&] {
        workers().setRecNo(2);
        list().deleteButton->click();
        EXPECT_TRUE(list().isVisible());
        EXPECT_EQ(workers().recordCount(), 2);
        EXPECT_EQ(workers().recNo(), 2);
        EXPECT_EQ(currentName(), QStringLiteral("Борисов Б.Б."));
    });
    openFromJournalMenu();

    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    EXPECT_EQ(ui.dialogs.shown()[1].kind, ScriptedDialogs::Kind::StandardError);
    // The trigger's own Russian message alone: no lead, no severity, no context lines.
    EXPECT_EQ(ui.dialogs.shown()[1].text,
              QStringLiteral("Работника \"Борисов Б.Б.\" нельзя удалить: за ним записаны хоз. работы"));
    EXPECT_EQ(personCount(), 2);
    // The person register still holds his name under the same id.
    EXPECT_EQ(scalar(QStringLiteral("select s_caption from cmn_contractor.person where id = %1").arg(borisov)).toString(),
              QStringLiteral("Борисов Б.Б."));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from accounts_dep.fatigue where id_p = %1").arg(borisov)).toInt(), 1);
    expectScriptPlayed();
}

// --- picker ------------------------------------------------------------------------------------

TEST_F(WorkersTest, PickerHandsTheChosenWorkerToEitherOpenerAndCloses) {
    fixtures.worker(QStringLiteral("Алексеев А.А."));
    const int borisov = fixtures.worker(QStringLiteral("Борисов Б.Б.   "));
    fixtures.worker(QStringLiteral("Власов В.В."));
    // Search text typed in list mode must not filter the picker: the picker opens with an empty
    // search and all three rows.
    list().searchBox->setText(QStringLiteral("Вл"));   // left from list mode

    // Both picker tags must behave the same: Change reads "Выбрать", takes Enter, Add and Delete
    // are hidden, and the choice closes the list.
    for (const int tag : {WorkerList::RecordEditorPicker, WorkerList::UtilityEntryPicker}) {
        PickedWorker picked;
        ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form&) {
            EXPECT_EQ(list().tag(), tag);
            EXPECT_EQ(list().changeButton->text(), QStringLiteral("Выбрать"));
            EXPECT_TRUE(list().changeButton->isDefault());
            EXPECT_TRUE(list().changeButton->isVisibleTo(&list()));
            EXPECT_FALSE(list().addButton->isVisibleTo(&list()));
            EXPECT_FALSE(list().deleteButton->isVisibleTo(&list()));
            EXPECT_EQ(list().searchBox->text(), QString());
            EXPECT_EQ(workers().recordCount(), 3);
            EXPECT_EQ(list().focusWidget(), list().searchBox);
            workers().setRecNo(2);
            list().changeButton->click();
            EXPECT_FALSE(list().isVisible());
            EXPECT_EQ(list().result(), QDialog::Accepted);
        });
        list().showAsPicker(tag, picked);
        EXPECT_EQ(picked.calls, 1) << tag;
        // Борисов was stored with trailing blanks, yet the receiver gets the trimmed name.
        EXPECT_EQ(picked.fio, QStringLiteral("Борисов Б.Б.")) << tag;
        EXPECT_EQ(picked.id, borisov) << tag;
        // The dataset is closed once the picker returns, for both tags.
        EXPECT_FALSE(workers().isOpen());
    }
    expectScriptPlayed();
}

TEST_F(WorkersTest, DoubleClickOnARowChoosesItInThePicker) {
    fixtures.worker(QStringLiteral("Алексеев А.А."));
    fixtures.worker(QStringLiteral("Борисов Б.Б."));
    const int vlasov = fixtures.worker(QStringLiteral("Власов В.В."));
    PickedWorker picked;

    ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form&) {
        ui::DataGrid* grid = list().grid;
        // The double click is sent to the viewport at the centre of the third row's first cell, so
        // the grid's own mouse handling picks the row.
        const QPoint third = grid->visualRect(grid->model()->index(2, 0)).center();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third);
        EXPECT_FALSE(list().isVisible());
    });
    list().showAsPicker(WorkerList::UtilityEntryPicker, picked);

    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.fio, QStringLiteral("Власов В.В."));
    EXPECT_EQ(picked.id, vlasov);
    expectScriptPlayed();
}

// A picker with no current row closes as Rejected without calling the receiver, whether the table
// is empty or the search hides every row.
TEST_F(WorkersTest, PickerOnAnEmptyOrFullyFilteredListClosesAndHandsNothingBack) {
    struct Case {
        const char* what;
        bool withWorker;
        QString search;
    };
    const Case cases[] = {
        {"empty table", false, QString()},
        {"nothing matches", true, QStringLiteral("Я")},
    };
    for (const Case& c : cases) {
        // The database is emptied at each case, so the first case has no workers and the second
        // has only Иванов, whom "Я" does not match.
        testing_support::resetDatabase(dm->connection);
        if (c.withWorker) fixtures.worker(QStringLiteral("Иванов И.И."));
        PickedWorker picked;
        ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form&) {
            list().searchBox->setText(c.search);
            EXPECT_TRUE(workers().isEmpty());
            list().changeButton->click();
            EXPECT_FALSE(list().isVisible());
            EXPECT_EQ(list().result(), QDialog::Rejected);
        });
        list().showAsPicker(WorkerList::RecordEditorPicker, picked);
        EXPECT_EQ(picked.calls, 0) << c.what;
        // The starting values of PickedWorker remain, showing the receiver was never called.
        EXPECT_EQ(picked.fio, QStringLiteral("прежний")) << c.what;
        EXPECT_EQ(picked.id, -1) << c.what;
    }
    expectScriptPlayed();
}

// --- search ------------------------------------------------------------------------------------

TEST_F(WorkersTest, SearchNarrowsByNamePrefixWidensWhenClearedAndSurvivesListMode) {
    for (const char* fio : {"Иванов И.И.", "Ивлев А.А.", "O'Brien", "Петров П.П.", "Сивов С.С."})
        fixtures.worker(QString::fromUtf8(fio));
    const QStringList startingWithIv{QStringLiteral("Иванов И.И."), QStringLiteral("Ивлев А.А.")};

    expectList([&] {
        // Created inside the script, so only statements sent while searching are logged; the
        // filter must send none.
        StatementLog log(dm->connection);
        list().searchBox->setText(QStringLiteral("Ив"));
        EXPECT_EQ(listedNames(), startingWithIv);
        // A quote in the search is matched as typed.
        list().searchBox->setText(QStringLiteral("O'"));
        EXPECT_EQ(listedNames(), QStringList{QStringLiteral("O'Brien")});
        list().searchBox->clear();
        EXPECT_EQ(workers().recordCount(), 5);
        EXPECT_TRUE(log.texts().isEmpty());
        // Left in the box on Exit, so that the next showing in list mode opens filtered to the
        // same two names.
        list().searchBox->setText(QStringLiteral("Ив"));
        list().exitButton->click();
    });
    openFromJournalMenu();
    expectList([&] {
        EXPECT_EQ(list().searchBox->text(), QStringLiteral("Ив"));
        EXPECT_EQ(listedNames(), startingWithIv);
    });
    openFromJournalMenu();
    expectScriptPlayed();
}

TEST_F(WorkersTest, UpAndDownInTheSearchBoxMoveTheRowAndOtherKeysAreDiscarded) {
    for (const char* fio : {"Алексеев А.А.", "Борисов Б.Б.", "Власов В.В."}) fixtures.worker(QString::fromUtf8(fio));

    expectList([&] {
        QLineEdit* box = list().searchBox;
        const struct {
            Qt::Key key;
            int recNo;
        } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}};
        for (const auto& step : steps) {
            QTest::keyClick(box, step.key);
            EXPECT_EQ(workers().recNo(), step.recNo);
            EXPECT_EQ(list().grid->currentIndex().row(), step.recNo - 1);
        }
        // Letters reach the box and change its text.
        type(box, QStringLiteral("Бо"));
        EXPECT_EQ(box->text(), QStringLiteral("Бо"));
        QTest::keyClick(box, Qt::Key_Home);
        // With the cursor at the start, Delete is discarded and the text is unchanged.
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), QStringLiteral("Бо"));
        // Backspace still drops the last letter, although Home moved the cursor to the start.
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QStringLiteral("Б"));
    });
    openFromJournalMenu();
    expectScriptPlayed();
}

// --- editor ------------------------------------------------------------------------------------

TEST_F(WorkersTest, TheWheelStepsTheFocusedLookupBoxAndActivationFocusesTheName) {
    for (int id = 1; id <= 3; ++id) {
        department(id, QStringLiteral("Цех №%1").arg(id));
        lookupRow(QStringLiteral("hrms_staffpos.staffpos"), id, QStringLiteral("Должность %1").arg(id));
        lookupRow(QStringLiteral("adm_role.roles"), id, QStringLiteral("Роль %1").arg(id));
    }
    // The wheel event goes to the name box, not to a lookup box: the editor has to step whichever
    // lookup box has the focus.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(editor().nameBox, &event);
    };

    // The two adds open the editor twice, once for each script below.
    expectList([&] {
        list().addButton->click();
        list().addButton->click();
    });
    expectEditor([&] {
        ui::LookupBox* boxes[] = {editor().roleBox, editor().positionBox, editor().departmentBox};
        for (int focused = 0; focused < 3; ++focused) {
            boxes[focused]->setFocus();
            // From nothing chosen, three steps down and one up: -1, 0, 1, 2, then 1.
            for (const int delta : {-120, -120, -120, 120}) wheel(delta);
            // Boxes focused earlier keep index 1; boxes not yet focused have nothing chosen, so
            // only the focused box moved.
            for (int box = 0; box < 3; ++box)
                EXPECT_EQ(boxes[box]->currentIndex(), box <= focused ? 1 : -1)
                    << boxes[box]->objectName().toStdString() << " after stepping "
                    << boxes[focused]->objectName().toStdString();
        }
        editor().cancelButton->click();
    });
    expectEditor([&] {
        // On the next showing the name box has the focus again, whichever box had it before.
        EXPECT_EQ(editor().focusWidget(), editor().nameBox);
        // The department stepped to in the cancelled showing is still chosen, and nothing was
        // written since both showings were cancelled.
        EXPECT_EQ(editor().departmentBox->currentText(), QStringLiteral("Цех №2"));
        editor().cancelButton->click();
    });
    openFromJournalMenu();

    EXPECT_EQ(personCount(), 0);
    expectScriptPlayed();
}

// --- the journal -------------------------------------------------------------------------------

// The journal names its workers from the person register, which the database keeps in line with
// the workers this list writes.
TEST_F(WorkersTest, TheJournalNamesANewlyAddedWorkerOnceHeHasAShiftRecord) {
    const QDate day(2024, 3, 5);
    expectList([&] { list().addButton->click(); });
    expectEditor([&] {
        editor().nameBox->setText(QStringLiteral("Новиков Н.Н."));
        editor().saveButton->click();
    });
    openFromJournalMenu();
    // The id comes from the table itself, so the test relies on the editor's insert having been
    // committed.
    const int id = scalar(QStringLiteral("select id from accounts_dep.person where fio = 'Новиков Н.Н.'")).toInt();
    ASSERT_GT(id, 0);
    const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    const int oper = fixtures.oper(fixtures.kind(QStringLiteral("Сборка")), product);
    fixtures.record({.worker = id, .product = product, .oper = oper, .day = day});

    // The shift record for day 2024-03-05 on shift 1 is read through the journal's own dataset,
    // which has to name the new worker.
    dm->shift1Records.setParam(QStringLiteral("data"), day);
    dm->shift1Records.setParam(QStringLiteral("ok"), QStringLiteral("ta"));
    dm->shift1Records.open();
    ASSERT_EQ(dm->shift1Records.recordCount(), 1);
    EXPECT_EQ(dm->shift1Records.field(QStringLiteral("fio")).asString(), QStringLiteral("Новиков Н.Н."));
    expectScriptPlayed();
}

}  // namespace
