// The product reference book: the list ProductList in list and picker mode with its delete, and the
// editor ProductEditor that writes to the goods register.

#include "data/data_module.h"
#include "data/decimal.h"
#include "journal/journal_window.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/product_editor.h"
#include "refbooks/product_list.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/program_fixture.h"
#include "ui/clock.h"
#include "ui/lookup_box.h"
#include "ui/roster.h"

#include <QAction>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace refbook_tests;
using testing_support::ScriptedDialogs;
using testing_support::exec;
using testing_support::scalar;

// Drives the product reference book through the scripted program fixture. Each test seeds tables
// through fixtures and queues the forms it expects to open modally with ui.modal.expect. Opening
// the list then plays those callbacks, which drive the widgets. The tests then check the dialogs
// shown, the SQL captured by a StatementLog and the rows left behind. The ProductsTest helpers
// read the goods register back as flat strings and filter the log down to its writes, so
// expectations compare exact statement texts. Deletion runs as a parameterized suite over the
// answers given, plus failures forced by a trigger. Most tests end with expectScriptPlayed.
const QString allFields = QStringLiteral("Все поля должны быть заполнены!");
const QString notANumber = QStringLiteral("Расценка должна быть числом!");
const QString duplicate = QStringLiteral("Такая марка изделия уже заведена!");
// Question texts are compared verbatim with the texts the dialogs showed, so their trailing blanks
// and punctuation are part of the expectation.
const QString pricesQuestion = QStringLiteral("По изделию есть расценки они будут удалены!!!");
const QString recordsQuestion = QStringLiteral(
    "По изделию есть операции в текущем, предыдущем месяцах и ранее, они будут удалены. Удалить изделие? ");
const QString productQuestion = QStringLiteral("Удалить изделие? ");
// The texts the list sends on delete. %1 takes the product id, and the spacing, including the
// double blank before where in deleteProduct, must match exactly.
const QString deletePrices = QStringLiteral("delete from accounts_dep.oper o where o.i_id =%1");
const QString deleteRecords = QStringLiteral("delete from accounts_dep.smena s where s.i_id =%1");
const QString deleteProduct = QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv  where id=%1");

// Keeps the last mark and id handed to receiveProduct and counts the calls, so a test can prove
// the picker reports exactly once. id starts at -1, so a handed-back 0 is told apart from no call
// at all.
struct PickedProduct : ProductPickReceiver {
    void receiveProduct(const QString& marka, qint64 id) override {
        this->marka = marka;
        this->id = id;
        ++calls;
    }
    QString marka;
    qint64 id = -1;
    int calls = 0;
};

// Finds the editor's group lookup by its object name; the tests set and read the group through it.
ui::LookupBox* groupBox(QWidget& editor) { return control<ui::LookupBox>(editor, "nomenclatureBox"); }

class ProductsTest : public testing_support::ProgramTest {
protected:
    // One product of the goods register as "mark;massa;group", massa as the database prints it.
    QString goods(qint64 id) {
        // The ';'-joined fields are caption, massa, group, id_msm_bs and description. A product
        // without a group prints '-' there. An empty description leaves a trailing ';'. The float8
        // cast prints massa without the column's fixed decimals, so 12.5 reads as 12.5.
        return scalar(dm->connection, QStringLiteral(
            "select s_caption || ';' || massa::float8 || ';' || coalesce(id_class_item::text, '-') || ';' || "
            "id_msm_bs || ';' || s_description from cmn_gds_and_srv.gds_and_srv where id=%1").arg(id)).toString();
    }
    QString marks() {
        // Captions are joined with '|' in id order. On an empty table string_agg yields null,
        // which coalesce turns into an empty string.
        return scalar(dm->connection, QStringLiteral(
            "select coalesce(string_agg(s_caption, '|' order by id), '') from cmn_gds_and_srv.gds_and_srv")).toString();
    }
    int count(const QString& table) {
        // The table name is spliced into the SQL as given, so only fixed names from the tests are
        // passed here.
        return scalar(dm->connection, QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }
    // Keeps only statements starting with uppercase INSERT or UPDATE or lowercase delete, the case
    // each statement checked below uses. Selects and begin/commit fall out, which is what lets "no
    // writes" be asserted while the duplicate check still runs.
    QStringList writes(const testing_support::StatementLog& log) {
        QStringList out;
        for (const QString& text : log.texts())
            if (text.startsWith(QLatin1String("INSERT")) || text.startsWith(QLatin1String("UPDATE")) ||
                text.startsWith(QLatin1String("delete")))
                out << text;
        return out;
    }

    // The list in list mode with `row` current, pressing "Добавить" (row 0) or "Изменить".
    void openEditor(int row, const std::function<void(ui::Form&)>& inEditor) {
        ui.modal.expect(QStringLiteral("productList"), [row](ui::Form& f) {
            if (row == 0) {
                click(f, "addButton");
                return;
            }
            auto& list = static_cast<ProductList&>(f);
            list.grid->dataset()->setRecNo(row);
            click(f, "changeButton");
        });
        ui.modal.expect(QStringLiteral("productEditor"), inEditor);
        // Returns only after the list, and the editor opened from it, have been played through.
        roster.productList->showAsList();
    }

    void expectOneError(const QString& text) { expectOnlyError(ui.dialogs, text); }
};

TEST_F(ProductsTest, JournalMenuOpensTheListOfProductsByMark) {
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    fixtures.product(QStringLiteral("ШК-120"), 12.5, cabinets);
    fixtures.product(QStringLiteral("ВА-1"), 2);

    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        // Tag 0 marks list mode; the picker test sees tag 1 on the same form.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Изделия (3)"));
        EXPECT_EQ(f.tag(), 0);
        EXPECT_EQ(listed(f, 0), QStringList({QStringLiteral("ВА-1"), QStringLiteral("ШК-120")}));
        EXPECT_EQ(listed(f, 1), QStringList({QString(), QStringLiteral("Шкафы")}));
        EXPECT_EQ(listed(f, 2), QStringList({QStringLiteral("2"), QStringLiteral("12.5")}));
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Изменить"));
        EXPECT_FALSE(button(f, "changeButton")->isDefault());
        EXPECT_FALSE(button(f, "addButton")->isHidden());
        EXPECT_FALSE(button(f, "deleteButton")->isHidden());
        EXPECT_FALSE(lineEdit(f, "searchBox")->isHidden());   // until the list first serves as a picker
    });
    roster.journal->productsAction->trigger();

    // Closing the list closes the products dataset again, so every opening reads the table afresh.
    EXPECT_FALSE(dm->products.isOpen());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

TEST_F(ProductsTest, AddWritesTheExactInsertWithTheFactorTypedWithAComma) {
    fixtures.group(QStringLiteral("Двери"));
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    // A level-1 classifier item, which the group box must leave out. Only the two level-2 groups
    // are expected there.
    exec(dm->connection, QStringLiteral("insert into cmn_classifier.item (id, id_level, s_caption) values (1, 1, 'Корень')"));
    // Stale text is put into the shared editor first, to prove that opening it for a new product
    // clears both boxes.
    lineEdit(*roster.productEditor, "markBox")->setText(QStringLiteral("старое"));
    lineEdit(*roster.productEditor, "factorBox")->setText(QStringLiteral("9"));
    testing_support::StatementLog log(dm->connection);

    openEditor(0, [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Заведение нового изделия"));
        // Tag 1 marks adding; the change tests see tag 2.
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(lineEdit(f, "markBox")->text(), QString());
        EXPECT_EQ(lineEdit(f, "factorBox")->text(), QString());
        ui::LookupBox* groups = groupBox(f);
        ASSERT_EQ(groups->count(), 2);   // level 2 only, by caption
        EXPECT_EQ(groups->itemText(0), QStringLiteral("Двери"));
        EXPECT_EQ(groups->itemText(1), QStringLiteral("Шкафы"));
        groups->setCurrentIndex(1);
        // Blanks around the mark and an apostrophe. The insert keeps the letter case but trims the
        // blanks and doubles the quote. The duplicate check also upper-cases the mark.
        lineEdit(f, "markBox")->setText(QStringLiteral("  Шкаф O'Brien "));
        // type sends keystrokes, so the box itself turns the comma into a period, as the next line
        // checks.
        type(f, "factorBox", QStringLiteral("0,5"));
        EXPECT_EQ(lineEdit(f, "factorBox")->text(), QStringLiteral("0.5"));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });

    // The duplicate check reads accounts_dep.izdel with the trimmed, upper-cased mark. Its quote
    // is doubled.
    EXPECT_TRUE(log.texts().contains(QStringLiteral(
        "select count(*) as cnt from accounts_dep.izdel where upper(marka)='ШКАФ O''BRIEN'")));
    // Exactly one write. id_msm_bs is always 6 here, the description is empty, and the missing
    // blank before VALUES is part of the exact text.
    EXPECT_EQ(writes(log), QStringList({QStringLiteral(
        "INSERT INTO cmn_gds_and_srv.gds_and_srv(s_caption, s_description, id_msm_bs, massa, id_class_item)"
        "VALUES('Шкаф O''Brien', '', 6, 0.5,%1)").arg(cabinets)}));
    // The largest id is taken as the row just inserted.
    const qint64 id = scalar(dm->connection, QStringLiteral("select max(id) from cmn_gds_and_srv.gds_and_srv")).toLongLong();
    EXPECT_EQ(goods(id), QStringLiteral("Шкаф O'Brien;0.5;%1;6;").arg(cabinets));
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

TEST_F(ProductsTest, TheFactorBoxTakesDigitsAndOneKindOfSeparator) {
    struct Case {
        QString keys;
        QString text;
    };
    // Letters, minus, blanks and plus are dropped, a comma becomes a period, and a leading
    // separator is kept. For example, "1a2-3 б,4+" keeps 1, 2, 3, the comma as a period, and 4,
    // giving "123.4".
    const Case cases[] = {
        {QStringLiteral("12,5"), QStringLiteral("12.5")},
        {QStringLiteral("12.5"), QStringLiteral("12.5")},
        {QStringLiteral("1a2-3 б,4+"), QStringLiteral("123.4")},
        {QStringLiteral(",5"), QStringLiteral(".5")},
    };
    QLineEdit* box = lineEdit(*roster.productEditor, "factorBox");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        box->clear();
        type(*roster.productEditor, "factorBox", c.keys);
        EXPECT_EQ(box->text(), c.text);
    }
    // The last case left ".5" with the cursor at the end. Backspace removes the 5, so editing keys
    // get past the filter.
    press(*roster.productEditor, "factorBox", Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral(".")) << "Backspace passes";

    box->clear();
    // insert stands for a paste. The comma inside it is still turned into a period.
    box->insert(QStringLiteral("2,5"));   // pasted
    EXPECT_EQ(box->text(), QStringLiteral("2.5"));
    // A paste holding a refused character is dropped whole, not filtered: the 7 is not kept
    // either, so the text stays "2.5".
    box->insert(QStringLiteral("x7"));
    EXPECT_EQ(box->text(), QStringLiteral("2.5"));
}

TEST_F(ProductsTest, SaveRefusesMissingFieldsBrokenNumbersAndDuplicateMarks) {
    struct Case {
        const char* mark;
        const char* massaKeys;
        bool group;
        QString message;
    };
    // A mark of blanks alone counts as missing. "." and "1.2.3" get past the box but are not
    // numbers. The duplicate check ignores letter case and surrounding blanks.
    const Case cases[] = {
        {"", "1", true, allFields},
        {"   ", "1", true, allFields},
        {"ШК-200", "", true, allFields},
        {"ШК-200", "1", false, allFields},
        {"ШК-200", ".", true, notANumber},
        {"ШК-200", "1.2.3", true, notANumber},
        {"шк-120", "1", true, duplicate},      // another letter case
        {"  Шк-120 ", "1", true, duplicate},   // and blanks around
    };
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    fixtures.product(QStringLiteral("ШК-120"), 1, cabinets);
    testing_support::StatementLog log(dm->connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " / " + c.massaKeys);
        ui.dialogs.clear();
        // Each case opens a fresh "add" editor against the one stored product, "ШК-120" in the
        // same group.
        openEditor(0, [&](ui::Form& f) {
            // A null QVariant leaves the lookup with no group chosen.
            groupBox(f)->setKeyValue(c.group ? QVariant(cabinets) : QVariant());
            lineEdit(f, "markBox")->setText(QString::fromUtf8(c.mark));
            type(f, "factorBox", QString::fromUtf8(c.massaKeys));
            click(f, "saveButton");
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_TRUE(f.isVisible());
            // A refused save leaves the editor open with the mark exactly as typed, untrimmed.
            EXPECT_EQ(lineEdit(f, "markBox")->text(), QString::fromUtf8(c.mark));
        });
        expectOneError(c.message);
    }
    // No case reaches a write, though the duplicate cases still run their select.
    EXPECT_TRUE(writes(log).isEmpty()) << writes(log).join(u'\n').toStdString();
    EXPECT_EQ(marks(), QStringLiteral("ШК-120"));
    expectScriptPlayed();
}

TEST_F(ProductsTest, ChangeMayKeepItsOwnMarkInAnotherCaseButNotTakeAnother) {
    // The database separator is set to a period, one of the settings the next test runs through.
    dm->databaseDecimalSeparator = QStringLiteral(".");
    const qint64 doors = fixtures.group(QStringLiteral("Двери"));
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    fixtures.product(QStringLiteral("ВА-1"), 2, doors);
    const qint64 id = fixtures.product(QStringLiteral("ШК-120"), 12.5, cabinets);
    fixtures.product(QStringLiteral("ЯЯ-7"), 3, doors);
    testing_support::StatementLog log(dm->connection);

    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        // Rows run by mark: ВА-1, ШК-120, ЯЯ-7, so recNo 2 is ШК-120.
        dm->products.setRecNo(2);
        // Opens the editor once, answered by the first editor expectation. Afterwards the list is
        // back on the same row, and the button opens it a second time.
        doubleClickGrid(f);   // acts as "Изменить"
        EXPECT_EQ(dm->products.recNo(), 2);   // back on the row it was on
        click(f, "changeButton");
    });
    ui.modal.expect(QStringLiteral("productEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Изменение данных изделия"));
        EXPECT_EQ(f.tag(), 2);
        EXPECT_EQ(lineEdit(f, "markBox")->text(), QStringLiteral("ШК-120"));
        EXPECT_EQ(lineEdit(f, "factorBox")->text(), QStringLiteral("12.5"));
        EXPECT_EQ(groupBox(f)->currentText(), QStringLiteral("Шкафы"));
        // The same mark in another case is allowed, because the check leaves out the product's own
        // id.
        lineEdit(f, "markBox")->setText(QStringLiteral("шк-120"));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    ui.modal.expect(QStringLiteral("productEditor"), [&](ui::Form& f) {
        // Another product's mark is refused even in another case. Cancel then closes without a
        // write.
        lineEdit(f, "markBox")->setText(QStringLiteral("ва-1"));
        click(f, "saveButton");
        EXPECT_TRUE(f.isVisible());
        click(f, "cancelButton");
    });
    roster.productList->showAsList();

    EXPECT_TRUE(log.texts().contains(QStringLiteral(
        "select count(*) as cnt from accounts_dep.izdel where upper(marka)='ШК-120'and id<>%1").arg(id)));
    EXPECT_EQ(writes(log), QStringList({QStringLiteral(
        "UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption='шк-120', s_description='', id_msm_bs=6, "
        "massa=12.5, id_class_item=%1 where id=%2").arg(cabinets).arg(id)}));
    EXPECT_EQ(goods(id), QStringLiteral("шк-120;12.5;%1;6;").arg(cabinets));
    expectOneError(duplicate);
    expectScriptPlayed();
}

TEST_F(ProductsTest, AChangedFactorKeepsItsMagnitudeWhateverTheDatabaseSeparator) {
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    const qint64 id = fixtures.product(QStringLiteral("ШК-120"), 1, cabinets);
    // An empty, a period and a comma separator in turn. Each must still write 12.5 with a period.
    for (const QString& delim : {QString(), QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE("database separator '" + delim.toStdString() + "'");
        dm->databaseDecimalSeparator = delim;
        testing_support::StatementLog log(dm->connection);
        openEditor(1, [&](ui::Form& f) {
            lineEdit(f, "factorBox")->clear();
            type(f, "factorBox", QStringLiteral("12,5"));
            click(f, "saveButton");
        });
        ASSERT_EQ(writes(log).size(), 1);
        EXPECT_TRUE(writes(log)[0].contains(QStringLiteral(", massa=12.5, "))) << writes(log)[0].toStdString();
        EXPECT_EQ(goods(id), QStringLiteral("ШК-120;12.5;%1;6;").arg(cabinets));
        // Puts massa back to 1, so each pass edits the same starting row.
        exec(dm->connection, QStringLiteral("update cmn_gds_and_srv.gds_and_srv set massa=1"));
    }
    expectScriptPlayed();
}

// Values at the edges of their columns open in the editor as stored and are saved back unchanged:
// a 15-digit id, a group id that a double would show as 1e+05, six decimals, a negative factor.
TEST_F(ProductsTest, EdgeValuesOpenAsStoredAndSaveBackUnchanged) {
    // A comma separator, so any conversion of the shown or saved factor would show up in the exact
    // texts below.
    dm->databaseDecimalSeparator = QStringLiteral(",");
    // A level-2 group with id 100000, inserted by hand so its id is fixed.
    exec(dm->connection, QStringLiteral("insert into cmn_classifier.item (id, id_level, s_caption) values (100000, 2, 'Стеллажи')"));
    const struct { qint64 id; const char* massa; } cases[] = {
        {123456789012345LL, "-0.5"}, {100000, "12.345678"}, {7, "100000"}, {8, "0.000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.massa);
        // The table is emptied each pass, so row 1 of the list is the one product just inserted.
        exec(dm->connection, QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv; "
                                        "insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, "
                                        "id_msm_bs, massa, id_class_item) values (%1, 'СТ-1', '', 6, %2, 100000)")
                                        .arg(c.id).arg(QString::fromLatin1(c.massa)));
        testing_support::StatementLog log(dm->connection);
        openEditor(1, [&](ui::Form& f) {
            // The box shows massa as stored: -0.5 keeps its sign, and 0.000001 and 100000 stay in
            // plain digits.
            EXPECT_EQ(lineEdit(f, "factorBox")->text(), QString::fromLatin1(c.massa));
            EXPECT_EQ(groupBox(f)->currentText(), QStringLiteral("Стеллажи"));
            click(f, "saveButton");
            EXPECT_EQ(f.result(), QDialog::Accepted);
        });
        // The UPDATE repeats the factor text and both ids digit for digit.
        EXPECT_EQ(writes(log), QStringList({QStringLiteral(
            "UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption='СТ-1', s_description='', id_msm_bs=6, "
            "massa=%1, id_class_item=100000 where id=%2").arg(QString::fromLatin1(c.massa)).arg(c.id)}));
        // The stored text is compared with the factor parsed and fixed to six places, matching the
        // column's own decimals.
        EXPECT_EQ(scalar(dm->connection, QStringLiteral(
            "select massa::text || ';' || id_class_item::text from cmn_gds_and_srv.gds_and_srv where id=%1").arg(c.id)).toString(),
            QStringLiteral("%1;100000").arg(data::Decimal::parse(QString::fromLatin1(c.massa))->toFixed(6)));
        EXPECT_TRUE(ui.dialogs.shown().empty());
    }
    expectScriptPlayed();
}

// A typed minus is still refused; the sign of a factor shown for change stays while it is edited.
TEST_F(ProductsTest, TheFactorBoxRefusesATypedMinusButKeepsAShownSign) {
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    fixtures.product(QStringLiteral("ШК-120"), -0.5, cabinets);
    openEditor(1, [&](ui::Form& f) {
        // The shown "-0.5" keeps its sign. The typed minus is dropped and the 5 is appended at the
        // cursor, giving "-0.55".
        type(f, "factorBox", QStringLiteral("5-"));
        EXPECT_EQ(lineEdit(f, "factorBox")->text(), QStringLiteral("-0.55"));
        lineEdit(f, "factorBox")->clear();
        // In an empty box, "-1,5" loses its minus and its comma becomes a period.
        type(f, "factorBox", QStringLiteral("-1,5"));
        EXPECT_EQ(lineEdit(f, "factorBox")->text(), QStringLiteral("1.5"));
        click(f, "cancelButton");
    });
    expectScriptPlayed();
}

TEST_F(ProductsTest, ANewProductStartsWithTheGroupOfThePreviousUse) {
    fixtures.group(QStringLiteral("Двери"));   // first in the box: a reset would choose it
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    fixtures.product(QStringLiteral("ШК-120"), 1, cabinets);

    // Opening the change editor on ШК-120 selects its group; the "add" editor that follows must
    // start from that choice.
    openEditor(1, [&](ui::Form& f) {
        EXPECT_EQ(groupBox(f)->currentText(), QStringLiteral("Шкафы"));
        click(f, "cancelButton");
    });
    // Starts on Шкафы, not on Двери, the first item in the box.
    openEditor(0, [&](ui::Form& f) {
        EXPECT_EQ(groupBox(f)->currentText(), QStringLiteral("Шкафы"));
        lineEdit(f, "markBox")->setText(QStringLiteral("ШК-200"));
        type(f, "factorBox", QStringLiteral("3"));
        click(f, "saveButton");
    });

    const qint64 added = scalar(dm->connection, QStringLiteral(
        "select id from cmn_gds_and_srv.gds_and_srv where s_caption='ШК-200'")).toLongLong();
    EXPECT_EQ(goods(added), QStringLiteral("ШК-200;3;%1;6;").arg(cabinets));
    expectScriptPlayed();
}

TEST_F(ProductsTest, AProductWithoutAGroupIsSavedOnlyOnceAGroupIsChosen) {
    const qint64 doors = fixtures.group(QStringLiteral("Двери"));
    const qint64 id = fixtures.product(QStringLiteral("ДВ-1"), 4);
    openEditor(1, [&](ui::Form& f) {
        // A product stored without a group opens with no group chosen, and the first save is
        // refused with allFields.
        EXPECT_EQ(groupBox(f)->keyValue(), QVariant());
        click(f, "saveButton");
        EXPECT_TRUE(f.isVisible());
        groupBox(f)->setKeyValue(doors);
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    expectOneError(allFields);
    EXPECT_EQ(goods(id), QStringLiteral("ДВ-1;4;%1;6;").arg(doors));
    expectScriptPlayed();
}

TEST_F(ProductsTest, AMarkLongerThanTheColumnIsRefusedWithAMessageAndTheEditorStaysOpen) {
    const qint64 cabinets = fixtures.group(QStringLiteral("Шкафы"));
    const qint64 id = fixtures.product(QStringLiteral("ШК-120"), 1, cabinets);
    // One character over the 254 the message allows.
    const QString tooLong(255, QChar(u'Ш'));
    // Row 0 tries a new product; row 1 tries a change of ШК-120. Neither may write.
    for (int row : {0, 1}) {   // new, then changed
        SCOPED_TRACE(row);
        ui.dialogs.clear();
        openEditor(row, [&](ui::Form& f) {
            groupBox(f)->setKeyValue(cabinets);
            lineEdit(f, "markBox")->setText(tooLong);
            lineEdit(f, "factorBox")->setText(QStringLiteral("2"));
            click(f, "saveButton");
            EXPECT_TRUE(f.isVisible());
            // The over-long mark stays in the box unchanged after the refusal.
            EXPECT_EQ(lineEdit(f, "markBox")->text(), tooLong);
        });
        expectOnlyError(ui.dialogs, QStringLiteral("Поле «Марка»: не больше 254 знаков!"));
    }
    EXPECT_EQ(marks(), QStringLiteral("ШК-120"));
    EXPECT_EQ(goods(id), QStringLiteral("ШК-120;1;%1;6;").arg(cabinets));
    expectScriptPlayed();
}

// Deleting a product: which questions come, in which order, and what each answer removes. Every
// question is asked before anything goes, and what goes goes in one transaction: a No to the last
// question removes nothing, whatever came before.
struct DeleteCase {
    const char* name;
    bool prices;
    bool records;
    // Answers are queued in this order and consumed by the questions in the order they are asked.
    std::vector<bool> answers;
    // The exact question texts expected, with no others in between.
    QStringList questions;
    // Expected writes in the order sent.
    QStringList deletes;   // %1 is the product id
};

// Lets gtest print a parameter as its case name.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class ProductDeleteTest : public ProductsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ProductDeleteTest, AsksEverythingFirstAndRemovesWhatWasAgreedInOneTransaction) {
    const DeleteCase& c = GetParam();
    // Fixes "today", which sets the cut-off date from which shift records are counted.
    ui::setToday(QDate(2024, 5, 10));
    const int worker = fixtures.worker(QStringLiteral("Иванов И.И."));
    const int kind = fixtures.kind(QStringLiteral("Сборка"));
    // Fixtures order the list by mark, so ШК-120 is row 1 and ЯЯ-1 row 2.
    const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    // Another product with a price and a record: nothing of it may go.
    const qint64 other = fixtures.product(QStringLiteral("ЯЯ-1"));
    const int otherOper = fixtures.oper(kind, other);
    fixtures.record({.worker = worker, .product = other, .oper = otherOper, .day = QDate(2024, 5, 3)});
    // A record needs an oper id, so an oper is made whenever records are wanted. Its row is
    // dropped again for a case without prices, and the record keeps the id.
    if (c.prices || c.records) {
        const int oper = fixtures.oper(kind, product);
        if (!c.prices) exec(dm->connection, QStringLiteral("delete from accounts_dep.oper where id=%1").arg(oper));
        if (c.records)
            fixtures.record({.worker = worker, .product = product, .oper = oper, .day = QDate(2024, 5, 2)});
    }
    // All answers are queued before the list opens, since the questions come from inside the modal
    // callback.
    for (bool answer : c.answers) ui.dialogs.answer(answer);
    testing_support::StatementLog log(dm->connection);

    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        click(f, "deleteButton");   // the first row: ШК-120
        // Row 1 stays current whether ШК-120 went or stayed.
        EXPECT_EQ(dm->products.recNo(), 1);
    });
    roster.productList->showAsList();

    // Questions are compared in order and in full, so an extra or missing question fails here.
    EXPECT_EQ(ui.dialogs.texts(), c.questions);
    // Only question boxes are checked for the caption; other kinds of boxes may show any caption.
    for (const ScriptedDialogs::Shown& box : ui.dialogs.shown())
        if (box.kind == ScriptedDialogs::Kind::Question) EXPECT_EQ(box.caption, QStringLiteral("Удаление"));
    QStringList expected;
    for (const QString& statement : c.deletes) expected << statement.arg(product);
    EXPECT_EQ(writes(log), expected);
    // When anything is deleted, the log must hold begin, the expected deletes and commit back to
    // back, with no statement between them.
    if (!expected.isEmpty()) {
        expected.prepend(QStringLiteral("begin"));
        expected.append(QStringLiteral("commit"));
        const QStringList sent = log.texts();
        const qsizetype begin = sent.indexOf(QStringLiteral("begin"));
        ASSERT_GE(begin, 0) << sent.join(u'\n').toStdString();
        EXPECT_EQ(sent.mid(begin, expected.size()), expected);
    }

    // Counts the rows of a table whose given column equals an id.
    const auto left = [&](const char* table, const char* column, qint64 id) {
        return scalar(dm->connection, QStringLiteral("select count(*) from %1 where %2=%3")
                                      .arg(QLatin1String(table), QLatin1String(column)).arg(id)).toInt();
    };
    const auto gone = [&](const QString& statement) { return c.deletes.contains(statement); };
    // The product goes only if its delete was expected.
    EXPECT_EQ(left("cmn_gds_and_srv.gds_and_srv", "id", product), gone(deleteProduct) ? 0 : 1);
    // A price is left only when the case created one and its delete was not expected. The same
    // rule holds for records on the next line.
    EXPECT_EQ(left("accounts_dep.oper", "i_id", product), c.prices && !gone(deletePrices) ? 1 : 0);
    EXPECT_EQ(left("accounts_dep.smena", "i_id", product), c.records && !gone(deleteRecords) ? 1 : 0);
    // The other product, its price and its record are untouched in every case.
    EXPECT_EQ(left("cmn_gds_and_srv.gds_and_srv", "id", other), 1);
    EXPECT_EQ(left("accounts_dep.oper", "i_id", other), 1);
    EXPECT_EQ(left("accounts_dep.smena", "i_id", other), 1);
    // A No before anything is sent, a commit or a rollback must all leave the connection outside a
    // transaction.
    EXPECT_FALSE(dm->connection.inTransaction());
    expectScriptPlayed();
}

// The prices question always comes first when prices exist. It is followed by the records
// question, or by the product question when there are no records, and the last answer decides
// whether anything goes. Statements run records, prices, product, and a No to the prices question
// keeps only the prices.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProductDeleteTest,
    ::testing::Values(
        DeleteCase{"PricesAndRecordsYesYes", true, true, {true, true}, {pricesQuestion, recordsQuestion},
                   {deleteRecords, deletePrices, deleteProduct}},
        DeleteCase{"PricesAndRecordsNoYes", true, true, {false, true}, {pricesQuestion, recordsQuestion},
                   {deleteRecords, deleteProduct}},
        DeleteCase{"PricesAndRecordsYesNo", true, true, {true, false}, {pricesQuestion, recordsQuestion}, {}},
        DeleteCase{"PricesAndRecordsNoNo", true, true, {false, false}, {pricesQuestion, recordsQuestion}, {}},
        DeleteCase{"PricesOnlyYesYes", true, false, {true, true}, {pricesQuestion, productQuestion},
                   {deletePrices, deleteProduct}},
        DeleteCase{"PricesOnlyYesNo", true, false, {true, false}, {pricesQuestion, productQuestion}, {}},
        DeleteCase{"PricesOnlyNoYes", true, false, {false, true}, {pricesQuestion, productQuestion},
                   {deleteProduct}},
        DeleteCase{"RecordsOnlyYes", false, true, {true}, {recordsQuestion}, {deleteRecords, deleteProduct}},
        DeleteCase{"RecordsOnlyNo", false, true, {false}, {recordsQuestion}, {}},
        DeleteCase{"NeitherYes", false, false, {true}, {productQuestion}, {deleteProduct}},
        DeleteCase{"NeitherNo", false, false, {false}, {productQuestion}, {}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// A statement of the delete that fails, the second or the last, takes back the ones before it: the
// product, its prices, their norms and its shift records all stay, and the list still shows it.
TEST_F(ProductsTest, ADeleteThatFailsHalfwayLeavesEverythingAsItWas) {
    ui::setToday(QDate(2024, 5, 10));
    const testing_support::Fixtures::Basics basics = fixtures.basics();
    fixtures.norm(basics.oper, 10);
    fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = QDate(2024, 5, 2)});
    // A trigger function that raises on every row it fires for, used to make one delete statement
    // fail.
    exec(dm->connection, QStringLiteral(
        "create function public.refuse_delete_for_test() returns trigger language plpgsql as "
        "$$begin raise exception 'удаление отклонено'; end$$"));
    // Dropping the function with cascade also drops any trigger left on it. The guard runs even
    // when an ASSERT ends the test early.
    const auto dropTrigger = qScopeGuard([&] {
        exec(dm->connection, QStringLiteral("drop function public.refuse_delete_for_test() cascade"));
    });
    // Deletes run records, prices, product, so a refusal on oper fails the second statement and
    // one on gds_and_srv fails the last.
    for (const char* refusing : {"accounts_dep.oper", "cmn_gds_and_srv.gds_and_srv"}) {
        SCOPED_TRACE(refusing);
        exec(dm->connection, QStringLiteral("create trigger refuse before delete on %1 for each row "
                                        "execute function public.refuse_delete_for_test()").arg(QLatin1String(refusing)));
        ui.dialogs.clear();
        // Yes to both questions, so every delete is attempted.
        ui.dialogs.answer(true);
        ui.dialogs.answer(true);
        ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
            click(f, "deleteButton");
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(listed(f), QStringList({QStringLiteral("ШК-120")}));
        });
        roster.productList->showAsList();

        // Two questions and then one standard error that carries the trigger's message.
        ASSERT_EQ(ui.dialogs.shown().size(), 3u) << ui.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(ui.dialogs.texts().mid(0, 2), QStringList({pricesQuestion, recordsQuestion}));
        EXPECT_EQ(ui.dialogs.shown()[2].kind, ScriptedDialogs::Kind::StandardError);
        EXPECT_TRUE(ui.dialogs.shown()[2].text.contains(QStringLiteral("удаление отклонено")))
            << ui.dialogs.shown()[2].text.toStdString();
        EXPECT_EQ(count(QStringLiteral("cmn_gds_and_srv.gds_and_srv")), 1);
        EXPECT_EQ(count(QStringLiteral("accounts_dep.oper")), 1);
        // The norm on the price is still there, along with everything else.
        EXPECT_EQ(count(QStringLiteral("accounts_dep.norm")), 1);
        EXPECT_EQ(count(QStringLiteral("accounts_dep.smena")), 1);
        EXPECT_FALSE(dm->connection.inTransaction());
        // The trigger is dropped before the next pass, so only one table refuses each time.
        exec(dm->connection, QStringLiteral("drop trigger refuse on %1").arg(QLatin1String(refusing)));
    }
    expectScriptPlayed();
}

TEST_F(ProductsTest, NoThenYesRemovesTheRecordsAndTheProductButKeepsItsPrices) {
    ui::setToday(QDate(2024, 5, 10));
    const testing_support::Fixtures::Basics basics = fixtures.basics();
    fixtures.norm(basics.oper, 10);
    // The April record is after the cut-off and raises the question. The 1999 one is before it,
    // yet the delete takes it too.
    fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = QDate(2024, 4, 20)});
    fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = QDate(1999, 1, 4)});
    // No to the prices question, yes to the records question.
    ui.dialogs.answer(false);
    ui.dialogs.answer(true);
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        click(f, "deleteButton");
        EXPECT_TRUE(listed(f).isEmpty());
    });
    roster.productList->showAsList();

    EXPECT_EQ(count(QStringLiteral("cmn_gds_and_srv.gds_and_srv")), 0);
    EXPECT_EQ(count(QStringLiteral("accounts_dep.smena")), 0);   // whatever their date
    EXPECT_EQ(count(QStringLiteral("accounts_dep.oper")), 1);
    EXPECT_EQ(count(QStringLiteral("accounts_dep.norm")), 1);
    expectScriptPlayed();
}

TEST_F(ProductsTest, RecordsAreCountedFromTheFirstOfThePreviousMonthOfTheYear2000) {
    struct Case {
        QDate today;
        QDate cutOff;
        QDate recordDay;
        QString question;
    };
    // The cut-off is the first of the previous month, always in the year 2000. For 2024-01-15, the
    // previous month is December, giving 2000-12-01: the year stays 2000 and does not wrap back. A
    // record on 2000-11-30 therefore falls before the cut-off, and only the product question
    // comes.
    const Case cases[] = {
        {QDate(2024, 1, 15), QDate(2000, 12, 1), QDate(2000, 11, 30), productQuestion},
        {QDate(2024, 1, 15), QDate(2000, 12, 1), QDate(2000, 12, 1), recordsQuestion},
        {QDate(2024, 5, 10), QDate(2000, 4, 1), QDate(2000, 11, 30), recordsQuestion},
        {QDate(2024, 5, 10), QDate(2000, 4, 1), QDate(2000, 3, 31), productQuestion},
        {QDate(2023, 12, 31), QDate(2000, 11, 1), QDate(2000, 10, 31), productQuestion},
    };
    const testing_support::Fixtures::Basics basics = fixtures.basics();
    // With no opers left there is no prices question, so one No answers the only question asked
    // and nothing is deleted.
    exec(dm->connection, QStringLiteral("delete from accounts_dep.oper"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + c.recordDay.toString(Qt::ISODate).toStdString());
        exec(dm->connection, QStringLiteral("delete from accounts_dep.smena"));
        fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = c.recordDay});
        ui::setToday(c.today);
        ui.dialogs.clear();
        ui.dialogs.answer(false);
        testing_support::StatementLog log(dm->connection);
        ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) { click(f, "deleteButton"); });
        roster.productList->showAsList();

        EXPECT_EQ(ui.dialogs.texts(), QStringList({c.question}));
        // The counting select is found as the first logged statement with a double quote, which
        // only its quoted "data" column has.
        const auto counting = std::find_if(log.statements().begin(), log.statements().end(),
                                           [](const data::Statement& s) { return s.text.contains(u'"'); });
        ASSERT_NE(counting, log.statements().end());
        EXPECT_EQ(counting->text, QStringLiteral(
            "select count(*) as cnt from accounts_dep.smena s where s.i_id =:id_ii and s.\"data\">=:dt"));
        // The cut-off and the product id are bound parameters, not spliced text.
        EXPECT_EQ(counting->param(QStringLiteral("dt")).toDate(), c.cutOff);
        EXPECT_EQ(counting->param(QStringLiteral("id_ii")).toLongLong(), basics.product);
    }
    EXPECT_EQ(count(QStringLiteral("cmn_gds_and_srv.gds_and_srv")), 1);
    expectScriptPlayed();
}

TEST_F(ProductsTest, ChangeAndDeleteOnAnEmptyListDoNothing) {
    testing_support::StatementLog log(dm->connection);
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        // Clears what opening the list logged, so only the two clicks are measured.
        log.clear();
        click(f, "changeButton");
        click(f, "deleteButton");
        EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
    });
    roster.productList->showAsList();
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

TEST_F(ProductsTest, PickerHandsBackTheTrimmedMarkAndIdOfTheRowFound) {
    fixtures.product(QStringLiteral("ВА-1"));
    fixtures.product(QStringLiteral("ШК-120"));
    // Stored with a trailing blank; the picker must hand it back trimmed.
    const qint64 wanted = fixtures.product(QStringLiteral("ШК-200 "));
    // Search text left over from list mode, which the picker must clear when it opens.
    lineEdit(*roster.productList, "searchBox")->setText(QStringLiteral("ВА"));   // a list-mode search
    PickedProduct picked;

    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Выбрать"));
        EXPECT_TRUE(button(f, "changeButton")->isDefault());
        EXPECT_TRUE(button(f, "addButton")->isHidden());
        EXPECT_TRUE(button(f, "deleteButton")->isHidden());
        EXPECT_FALSE(lineEdit(f, "searchBox")->isHidden());
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QString());
        EXPECT_EQ(listed(f).size(), 3);
        // The search ignores letter case.
        type(f, "searchBox", QStringLiteral("шк"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("ШК-120"), QStringLiteral("ШК-200")}));
        // Down moves the current row from ШК-120 to ШК-200.
        press(f, "searchBox", Qt::Key_Down);
        doubleClickGrid(f);   // chooses, as "Выбрать" does
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.productList->showAsPicker(picked);

    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.marka, QStringLiteral("ШК-200"));
    EXPECT_EQ(picked.id, wanted);
    // Closing the picker puts back the default button and hides the search box.
    EXPECT_FALSE(button(*roster.productList, "changeButton")->isDefault());
    EXPECT_TRUE(lineEdit(*roster.productList, "searchBox")->isHidden());
    EXPECT_FALSE(dm->products.isOpen());

    // From now on the search box stays hidden, and no search left in it narrows the list.
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        EXPECT_TRUE(lineEdit(f, "searchBox")->isHidden());
        EXPECT_EQ(listed(f).size(), 3);
    });
    roster.journal->productsAction->trigger();
    expectScriptPlayed();
}

TEST_F(ProductsTest, PickerOnAnEmptyOrFullyFilteredListHandsBackAnEmptyMarkAndIdZero) {
    struct Case {
        const char* name;
        bool withProduct;
        const char* search;
    };
    // In the first case the table is empty. The second adds a product that the search then filters
    // out.
    const Case cases[] = {{"empty table", false, ""}, {"nothing found", true, "Я"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withProduct) fixtures.product(QStringLiteral("ШК-120"));
        PickedProduct picked;
        ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
            // Typing an empty string leaves the box empty in the first case.
            type(f, "searchBox", QString::fromUtf8(c.search));
            EXPECT_TRUE(listed(f).isEmpty());
            click(f, "changeButton");
            EXPECT_EQ(f.result(), QDialog::Accepted);
        });
        roster.productList->showAsPicker(picked);
        // The picker still reports exactly once, with an empty mark and id 0.
        EXPECT_EQ(picked.calls, 1);
        EXPECT_EQ(picked.marka, QString());
        EXPECT_EQ(picked.id, 0);
    }
    expectScriptPlayed();
}

TEST_F(ProductsTest, ListSearchNarrowsWidensAndSurvivesTheNextOpening) {
    // Two marks start with a Latin O and an apostrophe, to check that a quote in the search text
    // is handled.
    for (const char* mark : {"O'Brien-1", "OB-2", "ШК-120", "ШК-200", "ШТ-1"}) fixtures.product(QString::fromUtf8(mark));
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        // Each typed letter narrows the list further, since the search matches the text so far.
        type(f, "searchBox", QStringLiteral("Ш"));
        EXPECT_EQ(listed(f).size(), 3);
        type(f, "searchBox", QStringLiteral("К"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("ШК-120"), QStringLiteral("ШК-200")}));
        // Up and Down move the current record of dm->products while the search text stays the
        // same.
        press(f, "searchBox", Qt::Key_Down);
        EXPECT_EQ(dm->products.field(QStringLiteral("marka")).asString(), QStringLiteral("ШК-200"));
        press(f, "searchBox", Qt::Key_Up);
        EXPECT_EQ(dm->products.field(QStringLiteral("marka")).asString(), QStringLiteral("ШК-120"));
        // Every other key reaches the box: Home puts the cursor first, where Backspace erases nothing.
        press(f, "searchBox", Qt::Key_Home);
        press(f, "searchBox", Qt::Key_Backspace);
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QStringLiteral("ШК"));
        press(f, "searchBox", Qt::Key_End);
        press(f, "searchBox", Qt::Key_Backspace);
        press(f, "searchBox", Qt::Key_Backspace);
        // Erasing the search entirely brings back all five rows.
        EXPECT_EQ(listed(f).size(), 5);
        type(f, "searchBox", QStringLiteral("O'"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("O'Brien-1")}));
    });
    // The second opening starts with the last search still typed and applied.
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QStringLiteral("O'"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("O'Brien-1")}));
    });
    roster.productList->showAsList();
    roster.productList->showAsList();
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

}  // namespace
