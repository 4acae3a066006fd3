// The norms window NormsWindow: the norms of one priced operation in a grid typed into directly, the
// new norm stored with the operation's id, the last norm kept, and the price list read again.

#include "data/data_module.h"
#include "refbooks/norms_window.h"
#include "refbooks/price_list.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/program_fixture.h"
#include "ui/roster.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace refbook_tests;
using testing_support::ScriptedDialogs;
using testing_support::StatementLog;
using testing_support::scalar;

// Fixture for the norms window: each test fills the database through fixtures, opens the window
// with showNorms and compares the grid through lines() with the table through stored(). The key
// helpers are public so that the cases' lambdas, which reach them through a NormsTest reference,
// can call them.
class NormsTest : public testing_support::ProgramTest {
protected:
    NormsTest() {
        // Both operations share one kind. `other` gets a norm of its own so a test can show that
        // edits to `oper` leave it alone. fixtures.norm takes the price before the norma, so
        // norm(other, 1, 999) reads back as "999;1;0".
        const int kind = fixtures.kind(QStringLiteral("Сварка"));
        oper = fixtures.oper(kind, fixtures.product(QStringLiteral("ШК-120")));
        other = fixtures.oper(kind, fixtures.product(QStringLiteral("ВА-1")));
        fixtures.norm(other, 1, 999);
    }
    // One test switches the default locale to Russian. Resetting it here keeps its comma decimals
    // out of later tests, which expect stored prices shown as "9.00".
    ~NormsTest() override { QLocale::setDefault(QLocale::c()); }

    NormsWindow& norms() { return *roster.norms; }

    // The grid's lines as "norma;price;prize", the new norm's line last.
    QStringList lines() {
        // Reads only the first three columns, whatever else the model holds. The blank line for a
        // new norm comes out as ";;".
        const QAbstractItemModel* model = norms().normGrid->model();
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 3; ++column) cells << model->data(model->index(row, column)).toString();
            out << cells.join(u';');
        }
        return out;
    }
    // The operation's norms in the database, by id, as "norma;price;prize".
    QString stored(int operation) {
        // Nulls print as "-", so a missing price is told apart from an empty grid cell. Rows are
        // joined with "|" in id order, so the newest insert comes last, and with no rows the
        // result is an empty string rather than null.
        return scalar(dm->connection, QStringLiteral(
            "select coalesce(string_agg(concat_ws(';', coalesce(norma::text, '-'), coalesce(price::text, '-'), "
            "coalesce(prize::text, '-')), '|' order by id), '') from accounts_dep.norm where o_id=%1").arg(operation)).toString();
    }
    // Shows the norms of `operation` with `inWindow` played in them.
    void showNorms(int operation, const std::function<void(NormsWindow&)>& inWindow) {
        // The steps are registered for the form named "norms" before showNormsOf opens it.
        ui.modal.expect(QStringLiteral("norms"), [inWindow](ui::Form& f) { inWindow(static_cast<NormsWindow&>(f)); });
        norms().showNormsOf(operation);
    }

    int oper = 0;
    int other = 0;

public:
    // The key goes where the user's key goes: to the current cell's editor while one is open, to
    // the grid otherwise.
    QWidget* keyTarget() {
        QTableView* grid = norms().normGrid;
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        return editor ? editor : grid;
    }
    void typeKeys(const QString& keys) {
        // The target is looked up again for every character: the first key opens the cell's
        // editor, and the keys after it must go into that editor rather than to the grid. The key
        // code comes from the upper-case character, while the event text keeps the character as
        // typed.
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), key, modifiers);
    }
    QModelIndex current() { return norms().normGrid->currentIndex(); }
    QModelIndex cell(int row, int column) { return norms().normGrid->model()->index(row, column); }
    // True while an editor is open on the current cell, which tells a cell still being typed from
    // one that has been ended.
    bool editing() { return norms().normGrid->indexWidget(current()) != nullptr; }
};

TEST_F(NormsTest, TheNormsOfTheOperationShowByNormaWithPricesAsHashZeroPointZeroZeroHash) {
    // Norms 200, 100, 300 and 50 are inserted out of order; the grid must sort them by norma
    // ascending.
    fixtures.norm(oper, 15, 200);
    fixtures.norm(oper, 15.5, 100);
    fixtures.norm(oper, 15.1234, 300);
    fixtures.norm(oper, 15.125, 50);
    // Set before the window opens, so its decimals use a comma.
    QLocale::setDefault(QLocale(QLocale::Russian));
    showNorms(oper, [&](NormsWindow& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Норматив"));
        // Prices keep at least two decimals and at most three: 15 → "15,00", 15.5 → "15,50",
        // 15.1234 → "15,123", 15.125 → "15,125". Each bonus is 0, and the blank new line comes
        // last.
        EXPECT_EQ(lines(), QStringList({QStringLiteral("50;15,125;0"), QStringLiteral("100;15,50;0"),
                                        QStringLiteral("200;15,00;0"), QStringLiteral("300;15,123;0"),
                                        QStringLiteral(";;")}));
        const QAbstractItemModel* model = f.normGrid->model();
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Норматив"));
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Цена"));
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Премия, %"));
        // Row 4 is the fifth, blank line for a new norm.
        EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), QStringLiteral("*"));
        EXPECT_EQ(f.normGrid->columnWidth(0), 133);
        // As the default button, Save is what Enter outside a cell's editor triggers, which the
        // keyboard tests rely on.
        EXPECT_TRUE(button(f, "saveButton")->isDefault());
        EXPECT_EQ(button(f, "saveButton")->text(), QStringLiteral("Сохранить"));
        EXPECT_EQ(button(f, "deleteButton")->text(), QStringLiteral("Удалить"));
        f.close();
    });
    expectScriptPlayed();
}

TEST_F(NormsTest, ANormTypedIntoTheLastLineIsStoredWholeWithTheOperationsIdAndEitherSeparator) {
    fixtures.norm(oper, 9, 100);
    // Statements are logged from here on, so the inserts made while the window is open can be
    // counted at the end.
    StatementLog log(dm->connection);
    showNorms(oper, [&](NormsWindow& f) {
        // typeInto answers true here although nothing is stored yet. It answers false for a
        // refused value or an unchanged cell, as the later steps show.
        EXPECT_TRUE(f.typeInto(1, 0, QStringLiteral("50")));   // the new norm's line
        EXPECT_TRUE(f.typeInto(1, 1, QStringLiteral("7,25")));
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0")) << "nothing stored while a cell is empty";
        // The stored row shows in the default C locale as "9.00", while the pending row keeps the
        // text as typed, comma included, with an empty bonus.
        EXPECT_EQ(lines(), QStringList({QStringLiteral("100;9.00;0"), QStringLiteral("50;7,25;")}));
        EXPECT_EQ(f.normGrid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        EXPECT_EQ(f.normGrid->model()->headerData(0, Qt::Vertical).toString(), QString()) << "a stored row, not edited";
        EXPECT_TRUE(f.typeInto(1, 2, QStringLiteral("10")));
        // Filling the third cell makes the row whole: it is inserted with the operation's id, and
        // "7,25" is stored as 7.25.
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.25;10"));
        EXPECT_EQ(lines().first(), QStringLiteral("50;7.25;10")) << "read again by norma";
        // A changed cell of a whole row is stored as soon as it is left.
        EXPECT_TRUE(f.typeInto(0, 1, QStringLiteral(" 7.5 ")));
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.5;10"));
        EXPECT_FALSE(f.typeInto(0, 2, QStringLiteral("10"))) << "an unchanged cell stores nothing";
        EXPECT_EQ(lines(), QStringList({QStringLiteral("50;7.50;10"), QStringLiteral("100;9.00;0"), QStringLiteral(";;")}));
        f.close();
    });
    int inserts = 0;
    // Exactly one insert over the whole session, although two statements changed the new row.
    for (const QString& text : log.texts()) inserts += text.startsWith(QLatin1String("insert"), Qt::CaseInsensitive);
    EXPECT_EQ(inserts, 1) << log.texts().join(u'\n').toStdString();
    EXPECT_EQ(stored(other), QStringLiteral("999;1;0")) << "another operation's norms are untouched";
    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
    expectScriptPlayed();
}

TEST_F(NormsTest, ATypedValueThatIsNoNumberIsRefusedAndTheRowKeepsWhatWasTyped) {
    struct Case {
        int column;
        const char* typed;
        QString message;
    };
    // Each text breaks its column's rule. In the price column: a word, and a number with two
    // commas. In the norma column: a fraction, and 99999999999, which is whole but larger than
    // 2147483647. In the bonus column: a percent sign.
    const Case cases[] = {
        {1, "двенадцать", QStringLiteral("Цена должна быть числом, например 12,5")},
        {1, "12,5,1", QStringLiteral("Цена должна быть числом, например 12,5")},
        {0, "12,5", QStringLiteral("Норматив должен быть целым числом")},
        {0, "99999999999", QStringLiteral("Норматив должен быть целым числом")},
        {2, "5%", QStringLiteral("Премия должна быть целым числом процентов")},
    };
    fixtures.norm(oper, 9, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Dialog texts are cleared per case, so the expected list below holds only that case's
        // messages.
        ui.dialogs.clear();
        for (const int row : {0, 1}) {   // a stored norm, and the new norm's line
            showNorms(oper, [&](NormsWindow& f) {
                // The refused text stays in the cell rather than reverting to the old value.
                EXPECT_FALSE(f.typeInto(row, c.column, QString::fromUtf8(c.typed)));
                EXPECT_EQ(f.normGrid->model()->data(f.normGrid->model()->index(row, c.column)).toString(),
                          QString::fromUtf8(c.typed));
                // A stored row being edited is marked "I", and the new line "*".
                EXPECT_EQ(f.normGrid->model()->headerData(row, Qt::Vertical).toString(),
                          row == 1 ? QStringLiteral("*") : QStringLiteral("I"));
                // Saving stores nothing either: the window stays open with the row as typed.
                click(f, "saveButton");
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.normGrid->model()->data(f.normGrid->model()->index(row, c.column)).toString(),
                          QString::fromUtf8(c.typed));
                // Another row is not entered while this one cannot be stored.
                EXPECT_FALSE(f.typeInto(row == 0 ? 1 : 0, 2, QStringLiteral("3")));
                // The close question that follows is answered yes in advance.
                ui.dialogs.answer(true);
                f.close();   // the close box drops it once the user agrees
                EXPECT_FALSE(f.isVisible());
            });
        }
        // Per row, four dialogs: the refusal when the cell is left, again when Save is tried,
        // again when another row is tried, and then the close question with the message in front.
        // Two rows give eight texts.
        const QString closing = c.message + QStringLiteral("\n\nЗакрыть окно, не записывая эту норму?");
        EXPECT_EQ(ui.dialogs.texts(), QStringList({c.message, c.message, c.message, closing,
                                                   c.message, c.message, c.message, closing}));
        // Neither row left anything behind.
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0"));
    }
    // Corrected, it is stored.
    showNorms(oper, [&](NormsWindow& f) {
        // A refused value does not block a corrected one typed into the same cell; "8,5" then
        // replaces 9 on the stored row.
        EXPECT_FALSE(f.typeInto(0, 1, QStringLiteral("x")));
        EXPECT_TRUE(f.typeInto(0, 1, QStringLiteral("8,5")));
        EXPECT_TRUE(f.typeInto(1, 0, QStringLiteral("")) == false) << "an empty new line starts nothing";
        f.close();
    });
    EXPECT_EQ(stored(oper), QStringLiteral("100;8.5;0"));
    expectScriptPlayed();
}

TEST_F(NormsTest, DeleteRemovesTheCurrentNormButNeverTheLastOne) {
    fixtures.norm(oper, 9, 100);
    fixtures.norm(oper, 8, 200);
    fixtures.norm(oper, 7, 300);
    StatementLog log(dm->connection);
    showNorms(oper, [&](NormsWindow& f) {
        // Rows sort by norma as 100, 200, 300, so row 1 is the 200 norm, whichever column is
        // current.
        f.normGrid->setCurrentIndex(f.normGrid->model()->index(1, 1));
        click(f, "deleteButton");
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|300;7;0"));
        // After that delete the rows are 100 and 300, so row 0 is the 100 norm.
        f.normGrid->setCurrentIndex(f.normGrid->model()->index(0, 0));
        click(f, "deleteButton");
        EXPECT_EQ(stored(oper), QStringLiteral("300;7;0"));
        // Cleared so that the check below sees only the statements of the third click.
        log.clear();
        click(f, "deleteButton");   // the last one stays; the grid is only read again
        EXPECT_EQ(stored(oper), QStringLiteral("300;7;0"));
        for (const QString& text : log.texts()) EXPECT_FALSE(text.startsWith(QLatin1String("delete"))) << text.toStdString();
        EXPECT_EQ(lines(), QStringList({QStringLiteral("300;7.00;0"), QStringLiteral(";;")}));
        f.close();
    });
    EXPECT_TRUE(ui.dialogs.shown().empty()) << "no question before a norm goes";
    expectScriptPlayed();
}

TEST_F(NormsTest, SaveReadsThePriceListAgainOnTheSameRowWithTheNewCountAndLowestPrice) {
    // ШК-120 starts with one norm at price 9; the window adds a second one at 6,5.
    fixtures.norm(oper, 9, 100);
    const int kind = fixtures.kind(QStringLiteral("Сборка"));
    // A third operation with a single norm of its own, whose product sorts after the others.
    const int third = fixtures.oper(kind, fixtures.product(QStringLiteral("ЯЯ-1")));
    fixtures.norm(third, 3);
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        // With prices shown, the list carries each operation's norm count and lowest price.
        control<QCheckBox>(f, "pricesBox")->setChecked(true);
        dm->pricedOperations.setRecNo(2);   // ШК-120, between ВА-1 and ЯЯ-1
        // The double click opens the norms window for the current record. The "norms" steps run
        // within it, so the checks after it see the list as read again.
        doubleClickGrid(f);
        EXPECT_EQ(dm->pricedOperations.recNo(), 2);
        // The record stays at 2, and the counts are re-read: two norms now, and the lowest of 9
        // and 6.5 is "6.5".
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("id")).asInteger(), oper);
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("norma")).asInteger(), 2);
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("cena")).asString(), QStringLiteral("6.5"));
        // Column 4 holds the counts in list order ВА-1, ШК-120, ЯЯ-1: 1, then 2 after the new
        // norm, then 1.
        EXPECT_EQ(listed(f, 4), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    });
    // Registered after priceList, since the norms window opens from inside the price list.
    ui.modal.expect(QStringLiteral("norms"), [&](ui::Form& f) {
        auto& window = static_cast<NormsWindow&>(f);
        EXPECT_TRUE(window.typeInto(1, 0, QStringLiteral("20")));
        EXPECT_TRUE(window.typeInto(1, 1, QStringLiteral("6,5")));
        EXPECT_TRUE(window.typeInto(1, 2, QStringLiteral("0")));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    // Opening the list plays both registered scripts in turn.
    roster.priceList->showAsList();
    expectScriptPlayed();
}

TEST_F(NormsTest, EscapeSavesLikeEnterAndTheCloseBoxDropsAPendingRowOnceAgreed) {
    fixtures.norm(oper, 9, 100);
    showNorms(oper, [&](NormsWindow& f) {
        // "x" is refused once, as the cell is left.
        f.typeInto(0, 1, QStringLiteral("x"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape is sent to the window itself, not to a cell's editor.
        QApplication::sendEvent(&f, &escape);
        EXPECT_TRUE(f.isVisible()) << "Escape saves, and the row cannot be stored";
        f.typeInto(0, 1, QStringLiteral("4"));
        QApplication::sendEvent(&f, &escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    EXPECT_EQ(stored(oper), QStringLiteral("100;4;0"));
    // Once when the cell was left, once more when Escape tried to save.
    EXPECT_EQ(ui.dialogs.texts(), QStringList(2, QStringLiteral("Цена должна быть числом, например 12,5")));

    // Cleared so that only the second session's dialogs are compared. One yes answer is queued for
    // its close question.
    ui.dialogs.clear();
    ui.dialogs.answer(true);
    showNorms(oper, [&](NormsWindow& f) {
        // A word is refused as a norma, leaving the new line pending.
        f.typeInto(1, 0, QStringLiteral("сто"));
        f.close();
        // The row was dropped, so the window was not accepted.
        EXPECT_NE(f.result(), QDialog::Accepted);
    });
    showNorms(oper, [&](NormsWindow& f) {
        EXPECT_EQ(lines(), QStringList({QStringLiteral("100;4.00;0"), QStringLiteral(";;")})) << "nothing left pending";
        f.close();
    });
    EXPECT_EQ(stored(oper), QStringLiteral("100;4;0"));
    EXPECT_EQ(ui.dialogs.texts(), QStringList({QStringLiteral("Норматив должен быть целым числом"),
                                               QStringLiteral("Норматив должен быть целым числом\n\n"
                                                              "Закрыть окно, не записывая эту норму?")}));
    expectScriptPlayed();
}

// By keys alone, as a user enters norms: a key starts a cell's editor, Tab and Shift+Tab end the
// cell and open the next one, Enter ends the cell and moves on. A row is stored once it is whole,
// and only Enter outside a cell's editor is "Сохранить".
TEST_F(NormsTest, KeyboardOnlyEntryStoresEachNormWholeAndKeepsTheKeysInTheGrid) {
    fixtures.norm(oper, 9, 100);
    StatementLog log(dm->connection);
    showNorms(oper, [&](NormsWindow& f) {
        // The window opens on the first cell of the first stored row.
        EXPECT_EQ(current(), cell(0, 0));
        pressKey(Qt::Key_Down);   // the new norm's line
        // The first digit opens the norma cell's editor.
        typeKeys(QStringLiteral("50"));
        ASSERT_TRUE(editing());
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0")) << "half a norm is not stored";
        EXPECT_EQ(current(), cell(1, 1));
        EXPECT_TRUE(editing()) << "the next digits go into the price";
        typeKeys(QStringLiteral("7,5"));
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(current(), cell(1, 2));
        typeKeys(QStringLiteral("10"));
        // Return ends the last cell, so the row is whole. It is stored and the grid is read again
        // by norma, so 50 comes first and the new line moves to row 2.
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Enter in a cell ends the cell, not the window";
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.5;10"));
        EXPECT_EQ(lines(), QStringList({QStringLiteral("50;7.50;10"), QStringLiteral("100;9.00;0"), QStringLiteral(";;")}));
        EXPECT_EQ(current(), cell(2, 0)) << "on the line of the next new norm";
        EXPECT_FALSE(editing());

        // The next norm, Shift+Tab going back to mend its quantity.
        typeKeys(QStringLiteral("200"));
        pressKey(Qt::Key_Tab);
        typeKeys(QStringLiteral("6"));
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(current(), cell(2, 0));
        ASSERT_TRUE(editing());
        typeKeys(QStringLiteral("300"));   // over the quantity typed before
        pressKey(Qt::Key_Tab);
        typeKeys(QStringLiteral("6.25"));   // over the price typed before
        pressKey(Qt::Key_Tab);
        typeKeys(QStringLiteral("0"));
        // Tab past the last cell stores the row and opens an editor on the next new line's first
        // cell. That is row 3, now that three norms come before it.
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.5;10|300;6.25;0"));
        EXPECT_EQ(current(), cell(3, 0));
        EXPECT_TRUE(editing());
        pressKey(Qt::Key_Escape);   // leaves the empty cell
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(editing());

        // A cell of a stored norm is stored as soon as Tab leaves it.
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Right);
        typeKeys(QStringLiteral("5"));
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.5;10|300;5;0"));
        EXPECT_EQ(current(), cell(2, 2));
        // Closes the bonus cell's editor without a change, so the Return below reaches the window.
        pressKey(Qt::Key_Escape);

        // Outside a cell's editor Enter is "Сохранить", as ever.
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    int inserts = 0;
    for (const QString& text : log.texts()) inserts += text.startsWith(QLatin1String("insert"), Qt::CaseInsensitive);
    EXPECT_EQ(inserts, 2) << log.texts().join(u'\n').toStdString();
    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
    expectScriptPlayed();
}

// A row with a cell left empty cannot be left, by key or by mouse, nor saved: the user is told what
// is missing, the cursor goes to that cell, and what was typed stays there to be completed.
TEST_F(NormsTest, AnIncompleteRowIsNotStoredAndTheUserIsToldWhatIsMissing) {
    // The messages name every empty cell of the row.
    const QString noBonus = QStringLiteral("Норма не записана: заполните «Премия, %»");
    const QString noPriceNoBonus = QStringLiteral("Норма не записана: заполните «Цена» и «Премия, %»");
    struct Case {
        const char* name;
        const char* price;   // typed before the user tries to leave the row from its last cell
        std::function<void(NormsTest&, NormsWindow&)> leave;
        QString message;
    };
    const Case cases[] = {
        {"Tab past the last cell", "7,5", [](NormsTest& t, NormsWindow&) { t.pressKey(Qt::Key_Tab); }, noBonus},
        {"Enter past the last cell", "7,5", [](NormsTest& t, NormsWindow&) { t.pressKey(Qt::Key_Return); }, noBonus},
        {"Enter past the last cell, no price", "",
         [](NormsTest& t, NormsWindow&) { t.pressKey(Qt::Key_Return); }, noPriceNoBonus},
        {"Up to the row above", "7,5",
         [](NormsTest& t, NormsWindow&) {
             t.pressKey(Qt::Key_Escape);   // the empty cell's editor closes
             t.pressKey(Qt::Key_Up);
         },
         noBonus},
        {"a click on the row above", "7,5",
         [](NormsTest&, NormsWindow& f) {
             QTest::mouseClick(f.normGrid->viewport(), Qt::LeftButton, {},
                               f.normGrid->visualRect(f.normGrid->model()->index(0, 1)).center());
         },
         noBonus},
        {"Enter outside the cell's editor: Сохранить", "7,5",
         [](NormsTest& t, NormsWindow&) {
             t.pressKey(Qt::Key_Escape);
             t.pressKey(Qt::Key_Return);
         },
         noBonus},
        {"Escape outside the cell's editor: Сохранить", "7,5",
         [](NormsTest& t, NormsWindow&) {
             t.pressKey(Qt::Key_Escape);
             t.pressKey(Qt::Key_Escape);
         },
         noBonus},
    };
    fixtures.norm(oper, 9, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.dialogs.clear();
        showNorms(oper, [&](NormsWindow& f) {
            pressKey(Qt::Key_Down);
            typeKeys(QStringLiteral("50"));
            pressKey(Qt::Key_Tab);
            if (*c.price) typeKeys(QString::fromUtf8(c.price));
            pressKey(Qt::Key_Tab);
            // The bonus cell is current with its editor open and empty; the price is filled only
            // in the cases that typed one.
            ASSERT_EQ(current(), cell(1, 2));

            c.leave(*this, f);
            EXPECT_TRUE(f.isVisible());
            expectOnlyError(ui.dialogs, c.message);
            EXPECT_EQ(stored(oper), QStringLiteral("100;9;0"));
            // The cursor goes to the first empty cell: the bonus (column 2) when a price was
            // typed, the price (column 1) otherwise.
            const int missing = *c.price ? 2 : 1;
            EXPECT_EQ(current(), cell(1, missing));
            // The row still shows what was typed: "50;7,5;" or "50;;".
            EXPECT_EQ(lines()[1], QStringLiteral("50;%1;").arg(QString::fromUtf8(c.price)));

            if (!*c.price) {
                typeKeys(QStringLiteral("7,5"));
                pressKey(Qt::Key_Tab);
            }
            // The bonus completes the row. Return in the editor stores it and leaves the window
            // open.
            typeKeys(QStringLiteral("3"));
            pressKey(Qt::Key_Return);
            EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;7.5;3"));
            EXPECT_TRUE(f.isVisible());
            pressKey(Qt::Key_Return);   // "Сохранить"
            EXPECT_FALSE(f.isVisible());
        });
        // Only the one error per case, and none at the final save.
        EXPECT_EQ(ui.dialogs.shown().size(), 1u) << ui.dialogs.texts().join(u'|').toStdString();
        // Removes the stored 50 norm, so each case starts again from the single norm of 100.
        testing_support::exec(dm->connection, QStringLiteral("delete from accounts_dep.norm where norma=50"));
    }
    expectScriptPlayed();
}

// The close box drops a row that is not whole only when the user agrees; otherwise the window
// stays on the missing cell.
TEST_F(NormsTest, TheCloseBoxAsksBeforeDroppingARowThatIsNotWhole) {
    fixtures.norm(oper, 9, 100);
    const QString question = QStringLiteral("Норма не записана: заполните «Цена» и «Премия, %»\n\n"
                                            "Закрыть окно, не записывая эту норму?");
    // The answers are queued in order: the first close is refused and the second agreed.
    ui.dialogs.answer(false);
    ui.dialogs.answer(true);
    showNorms(oper, [&](NormsWindow& f) {
        pressKey(Qt::Key_Down);
        typeKeys(QStringLiteral("50"));
        pressKey(Qt::Key_Tab);
        typeKeys(QStringLiteral("12"));   // left in the price's editor: the close box drops it
        f.close();
        // The close was refused, so the window stays on the price cell.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(current(), cell(1, 1));
        // The 12 left in the editor was not taken into the row.
        EXPECT_EQ(lines()[1], QStringLiteral("50;;"));
        f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_NE(f.result(), QDialog::Accepted);
    });
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    for (const ScriptedDialogs::Shown& box : ui.dialogs.shown()) {
        EXPECT_EQ(box.kind, ScriptedDialogs::Kind::Question);
        // Both times the same question, since the price never reached the row.
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.caption, QStringLiteral("Норматив"));
    }
    EXPECT_EQ(stored(oper), QStringLiteral("100;9;0"));
    showNorms(oper, [&](NormsWindow& f) {
        EXPECT_EQ(lines(), QStringList({QStringLiteral("100;9.00;0"), QStringLiteral(";;")})) << "nothing left pending";
        f.close();
    });
    // Reopening asks nothing, as no row was pending.
    EXPECT_EQ(ui.dialogs.shown().size(), 2u);
    expectScriptPlayed();
}

// A norm an older database holds without a price or a bonus stays as it is until it is mended
// whole; a change to one of its cells alone is not stored.
TEST_F(NormsTest, AnIncompleteNormOfAnOlderDatabaseIsStoredOnlyOnceMendedWhole) {
    fixtures.norm(oper, 9, 100);
    // Inserted directly with a null price and bonus, which the window's own entry would not store.
    testing_support::exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.norm (o_id, norma, price, prize) values (%1, 50, null, null)").arg(oper));
    showNorms(oper, [&](NormsWindow& f) {
        // Null cells show empty, and the row sorts first by its norma of 50.
        EXPECT_EQ(lines(), QStringList({QStringLiteral("50;;"), QStringLiteral("100;9.00;0"), QStringLiteral(";;")}));
        EXPECT_TRUE(f.typeInto(0, 2, QStringLiteral("5")));
        // The typed bonus is accepted in the grid, but the table keeps both nulls while the price
        // is missing.
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;-;-"));
        click(f, "saveButton");
        EXPECT_TRUE(f.isVisible());
        // Only the price is named, since the bonus was typed.
        expectOnlyError(ui.dialogs, QStringLiteral("Норма не записана: заполните «Цена»"));
        EXPECT_EQ(current(), cell(0, 1));
        EXPECT_TRUE(f.typeInto(0, 1, QStringLiteral("3")));
        // Now the row is whole, and both cells are stored at once.
        EXPECT_EQ(stored(oper), QStringLiteral("100;9;0|50;3;5"));
        click(f, "saveButton");
        EXPECT_FALSE(f.isVisible());
    });
    expectScriptPlayed();
}

}  // namespace
