// The operation prices: the list PriceList in list and picker mode with its search, delete and
// price-list export, and the editor PriceEditor with its pickers, duplicate checks and statements.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "refbooks/norms_window.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/price_editor.h"
#include "refbooks/price_list.h"
#include "spreadsheet/desktop.h"
#include "spreadsheet/program.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/grid_geometry.h"
#include "tests/support/process_locale.h"
#include "tests/support/program_fixture.h"
#include "tests/support/test_desktop.h"
#include "tests/support/xlsx_reader.h"
#include "ui/roster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace refbook_tests;
using testing_support::ScriptedDialogs;
using testing_support::StatementLog;
using testing_support::exec;
using testing_support::scalar;

// The message the editor shows when the product or the kind has not been picked.
const QString allFields = QStringLiteral("Все поля должны быть заполнены!");
// The message shown when product, kind and type already exist together on another operation.
const QString duplicate = QStringLiteral("Операция с такими параметрами уже заведена!");

// The list's statement, text for text as the log must show it. The join with `norm` leaves out
// operations without norms. `cena` is the lowest norm price, `norma` the number of norms, and
// `nmn` maps type 0 to "Готовая продукция" and every other value to "Заготовки".
const QString operSql = QStringLiteral(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE "
    "'Заготовки' END)) as nmn,\n"
    "count(o_id) norma, min(price)::numeric cena,\n"
    "oper.id, oper.i_id, oper.VID as oper_vid from accounts_dep.norm,accounts_dep.OPER,accounts_dep.IZDEL,"
    "accounts_dep.VID_OPER where OPER.i_id=IZDEL.id and norm.o_id=oper.id\n"
    "and oper.vid=vid_oper.id group by izdel.MARKA, vid_oper.VID, oper.NAIMEN, oper.id, oper.i_id, oper.VID "
    "order by izdel.marka, vid_oper.vid, oper.naimen");

// The export's statement. It has no join with `norm`, so every operation is exported, each with
// its own list price `cena_new`.
const QString xlsRepSql = QStringLiteral(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN,(SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE "
    "'Заготовки' END)) as nmn, oper.CENA_new as cena, oper.id, oper.i_id,\n"
    " oper.VID as oper_vid from accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER where OPER.i_id=IZDEL.id \n"
    "and oper.vid=vid_oper.id order by izdel.marka, vid_oper.vid, oper.naimen");

// Records one hand-back from the price picker, with a call count. The ids start at -1 so an unset
// value can be seen.
struct PickedOperation : OperationPickReceiver {
    void receiveOperation(qint64 productId, qint64 operationId, const data::Decimal& finalPrice,
                          const QString& text) override {
        this->productId = productId;
        this->operationId = operationId;
        price = finalPrice;
        this->text = text;
        ++calls;
    }
    qint64 productId = -1;
    qint64 operationId = -1;
    data::Decimal price;
    QString text;
    int calls = 0;
};

// The texts of one column of the norms grid, top to bottom: the last line is the new norm's.
QStringList gridTexts(NormsWindow& norms, int column) {
    const QAbstractItemModel* model = norms.normGrid->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) out << model->data(model->index(row, column)).toString();
    return out;
}

QComboBox* typeBox(QWidget& editor) { return control<QComboBox>(editor, "typeBox"); }
QCheckBox* pricesBox(QWidget& list) { return control<QCheckBox>(list, "pricesBox"); }

// A set of products, kinds, operations and norms whose ids the tests keep for building the
// statements they expect.
class PricesTest : public testing_support::ProgramTest {
protected:
    // Undoes the Russian default locale the export test sets, so later tests format numbers as
    // before.
    ~PricesTest() override { QLocale::setDefault(QLocale::c()); }

    // A small price list: ШК-120 with welding (three norms) and cutting as a blank (one norm), ВА-1
    // with assembly (one norm), and ВА-1 painting without a norm.
    void priceList() {
        // `norm(operation, price, norma)`: welding's prices 18, 15.15 and 16.5 give a lowest price
        // of 15.15 over three norms.
        shk = fixtures.product(QStringLiteral("ШК-120"));
        va = fixtures.product(QStringLiteral("ВА-1"));
        welding = fixtures.kind(QStringLiteral("Сварка"));
        cutting = fixtures.kind(QStringLiteral("Резка"));
        assembly = fixtures.kind(QStringLiteral("Сборка"));
        painting = fixtures.kind(QStringLiteral("Покраска"));
        shkWelding = fixtures.oper(welding, shk, 0);
        fixtures.norm(shkWelding, 18, 100);
        fixtures.norm(shkWelding, 15.15, 200);
        fixtures.norm(shkWelding, 16.5, 150);
        shkCutting = fixtures.oper(cutting, shk, 1);
        fixtures.norm(shkCutting, 4.2);
        vaAssembly = fixtures.oper(assembly, va, 0);
        fixtures.norm(vaAssembly, 10);
        vaPainting = fixtures.oper(painting, va, 0);
    }

    // Every operation as product/kind/type in id order, for checking that nothing was added or
    // removed.
    QString operations() {
        return scalar(dm->connection, QStringLiteral(
            "select coalesce(string_agg(i_id || '/' || vid || '/' || naimen, '|' order by id), '') "
            "from accounts_dep.oper")).toString();
    }
    int count(const QString& sql) { return scalar(dm->connection, sql).toInt(); }

    // The list's next showing runs `inList` in it.
    void expectList(const std::function<void(PriceList&)>& inList) {
        ui.modal.expect(QStringLiteral("priceList"), [inList](ui::Form& f) { inList(static_cast<PriceList&>(f)); });
    }

    qint64 shk = 0, va = 0;
    int welding = 0, cutting = 0, assembly = 0, painting = 0;
    int shkWelding = 0, shkCutting = 0, vaAssembly = 0, vaPainting = 0;
};

// The list shows only operations that have norms, sorted by mark, kind and type, with the lowest
// norm price and the number of norms. It runs only its own statement and closes its dataset
// afterwards.
TEST_F(PricesTest, JournalMenuListsTheOperationsWithNormsWithTheirLowestPriceAndCount) {
    priceList();
    StatementLog log(dm->connection);
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Операции"));
        EXPECT_EQ(f.tag(), 0);
        // Ordered by mark, kind and type; the painting of ВА-1 has no norm and is not listed.
        EXPECT_EQ(listed(f, 0), QStringList({QStringLiteral("ВА-1"), QStringLiteral("ШК-120"), QStringLiteral("ШК-120")}));
        EXPECT_EQ(listed(f, 1), QStringList({QStringLiteral("Сборка"), QStringLiteral("Резка"), QStringLiteral("Сварка")}));
        // The lowest price of each operation: 10, 4.2 and, for welding, 15.15 of 18, 15.15 and
        // 16.5.
        EXPECT_EQ(listed(f, 2), QStringList({QStringLiteral("10"), QStringLiteral("4.2"), QStringLiteral("15.15")}));
        EXPECT_EQ(listed(f, 3), QStringList({QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки"),
                                             QStringLiteral("Готовая продукция")}));
        // Number of norms: welding's three count as 3.
        EXPECT_EQ(listed(f, 4), QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}));

        auto* grid = control<ui::DataGrid>(f, "grid");
        QStringList titles;
        // Only visible columns go into the titles.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, QStringList({QStringLiteral("Марка"), QStringLiteral("Опреция"), QStringLiteral("Цена (min)"),
                                       QStringLiteral("Вид"), QStringLiteral("Нормы (шт.)")}));
        EXPECT_EQ(grid->model()->columnCount(), 8) << "id, i_id and oper_vid are there, hidden";
        EXPECT_EQ(grid->columnWidth(1), 243);

        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Изменить"));
        EXPECT_FALSE(button(f, "changeButton")->isDefault());
        // In list mode Add is the default button, not Change.
        EXPECT_TRUE(button(f, "addButton")->isDefault());
        EXPECT_FALSE(button(f, "addButton")->isHidden());
        EXPECT_FALSE(button(f, "deleteButton")->isHidden());
        EXPECT_EQ(button(f, "exportButton")->text(), QStringLiteral("Excel"));
        EXPECT_EQ(pricesBox(f)->text(), QStringLiteral("Цены"));
        EXPECT_FALSE(pricesBox(f)->isChecked());
        EXPECT_FALSE(lineEdit(f, "searchBox")->isHidden()) << "until the list first serves as a picker";
    });
    roster.journal->pricesAction->trigger();

    // Opening the list ran exactly one statement, the one in `operSql`.
    EXPECT_EQ(log.texts(), QStringList({operSql}));
    // The dataset is closed once the list window closes.
    EXPECT_FALSE(dm->pricedOperations.isOpen());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// The mark search matches the text anywhere in the mark, ignoring letter case, and takes blanks,
// quotes and '%' literally.
TEST_F(PricesTest, SearchFindsTheMarksThatContainTheTextAnywhere) {
    const int kind = fixtures.kind(QStringLiteral("Сборка"));
    for (const char* mark : {"ШК-120", "А120Б", "ВА-1", "O'Brien 12", "50%-ный"}) {
        const int oper = fixtures.oper(kind, fixtures.product(QString::fromUtf8(mark)));
        fixtures.norm(oper, 1);
    }
    expectList([&](PriceList& f) {
        // "12" matches three marks inside the text, including "O'Brien 12" at its end.
        type(f, "searchBox", QStringLiteral("12"));
        // Cyrillic marks sort before Latin ones (the database collates by Russian rules).
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("А120Б"), QStringLiteral("ШК-120"), QStringLiteral("O'Brien 12")}));
        // Down and Up in the search box move the dataset's current row.
        press(f, "searchBox", Qt::Key_Down);
        EXPECT_EQ(dm->pricedOperations.recNo(), 2);
        press(f, "searchBox", Qt::Key_Up);
        EXPECT_EQ(dm->pricedOperations.recNo(), 1);
        // Keys that type nothing are discarded: Home leaves the cursor at the end.
        press(f, "searchBox", Qt::Key_Home);
        press(f, "searchBox", Qt::Key_Backspace);
        // Backspace removed the last character "2", so "1" is left.
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QStringLiteral("1"));
        // "1" matches every mark except "50%-ный".
        EXPECT_EQ(listed(f).size(), 4);
        lineEdit(f, "searchBox")->setText(QStringLiteral("   "));
        EXPECT_EQ(listed(f).size(), 5) << "blanks alone search nothing";
        lineEdit(f, "searchBox")->setText(QStringLiteral("n 1"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("O'Brien 12")})) << "the text as typed, blank included";
        lineEdit(f, "searchBox")->setText(QStringLiteral("'b"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("O'Brien 12")}));
        // '%' is matched as a character, not as a wildcard matching everything.
        lineEdit(f, "searchBox")->setText(QStringLiteral("%"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("50%-ный")}));
        lineEdit(f, "searchBox")->setText(QStringLiteral("ва"));
        EXPECT_EQ(listed(f), QStringList({QStringLiteral("ВА-1")})) << "letter case ignored";
    });
    roster.priceList->showAsList();
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// Adding checks for a duplicate, inserts the operation with list price 0, reads its id with
// `lastval()` and opens its norms. Once the first norm is saved, the list stands on the new
// operation.
TEST_F(PricesTest, AddJoinsThePickedProductKindAndTypeAndOpensTheNormsOfTheNewOperation) {
    priceList();
    const qint64 cabinet = fixtures.product(QStringLiteral("ШК-180"));
    StatementLog log(dm->connection);
    // Filled in by the norms step. That step runs during the Add click, so it is set before the
    // list's checks after `click` run.
    qint64 created = 0;
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        click(f, "addButton");
        // The new operation shows once its first norm is stored, and the list stands on it.
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("id")).asInteger(), created);
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("marka")).asString(), QStringLiteral("ШК-180"));
        // The lowest price of the new operation is its single norm's 7.25.
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("cena")).asString(), QStringLiteral("7.25"));
    });
    ui.modal.expect(QStringLiteral("priceEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Заведение новой цены за операцию"));
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(lineEdit(f, "productBox")->text(), QString());
        EXPECT_EQ(lineEdit(f, "operationKindBox")->text(), QString());
        EXPECT_EQ(typeBox(f)->currentIndex(), 0);
        // The product can only be picked, not typed.
        EXPECT_TRUE(lineEdit(f, "productBox")->isReadOnly());
        EXPECT_EQ(f.focusWidget(), button(f, "pickProductButton"));
        // Opens the product picker, which the `productList` step below answers.
        click(f, "pickProductButton");
        EXPECT_EQ(lineEdit(f, "productBox")->text(), QStringLiteral("ШК-180"));
        click(f, "pickOperationKindButton");
        EXPECT_EQ(lineEdit(f, "operationKindBox")->text(), QStringLiteral("Сварка"));
        // Index 1 is type 1, shown as "Заготовки" in the list.
        typeBox(f)->setCurrentIndex(1);
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    ui.modal.expect(QStringLiteral("productList"), [&](ui::Form& f) {
        EXPECT_EQ(f.tag(), 1);
        // Places the product picker on the new cabinet before choosing it.
        ASSERT_TRUE(dm->products.locate(QStringLiteral("id"), cabinet));
        click(f, "changeButton");
    });
    ui.modal.expect(QStringLiteral("operationKindList"), [&](ui::Form& f) {
        ASSERT_TRUE(dm->operationKinds.locate(QStringLiteral("id"), welding));
        doubleClickGrid(f);
    });
    ui.modal.expect(QStringLiteral("norms"), [&](ui::Form& f) {
        auto& norms = static_cast<NormsWindow&>(f);
        created = norms.operationId();
        EXPECT_EQ(norms.normRows.recordCount(), 0);
        // `typeInto(row, column, text)`: the columns are norm, price and prize. The price typed
        // with a comma is stored as 7.25.
        EXPECT_TRUE(norms.typeInto(0, 0, QStringLiteral("100")));
        EXPECT_TRUE(norms.typeInto(0, 1, QStringLiteral("7,25")));
        EXPECT_TRUE(norms.typeInto(0, 2, QStringLiteral("0")));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.priceList->showAsList();

    // Read in the session that inserted it, never as the largest id.
    const qint64 newest = scalar(dm->connection, QStringLiteral(
        "select id from accounts_dep.oper where i_id=%1 and vid=%2 and naimen=1").arg(cabinet).arg(welding)).toLongLong();
    EXPECT_EQ(created, newest);
    const QStringList texts = log.texts();
    const QString check = QStringLiteral("select count(ID) as cnt from accounts_dep.OPER where vid=%1 and naimen=1 and i_id=%2")
                              .arg(welding).arg(cabinet);
    const QString insert = QStringLiteral("insert into accounts_dep.oper(vid, naimen, i_id, cena_new)values (%1, 1, %2, 0)")
                               .arg(welding).arg(cabinet);
    // The insert must have a statement before it, which the following lines require to be the
    // duplicate check; the `lastval()` read must come right after it.
    const qsizetype at = texts.indexOf(insert);
    ASSERT_GT(at, 0) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts[at - 1], check);
    EXPECT_EQ(texts[at + 1], QStringLiteral("select lastval() as id"));
    // A new operation starts with list price 0.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select cena_new from accounts_dep.oper where id=%1").arg(created)).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select o_id || '/' || norma || '/' || price || '/' || prize "
                                                "from accounts_dep.norm where o_id=%1").arg(created)).toString(),
              QStringLiteral("%1/100/7.25/0").arg(created));
    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
    expectScriptPlayed();
}

// When the norms window of a new operation closes with no norm saved, the operation is deleted
// again and the user gets a message.
TEST_F(PricesTest, ANewOperationLeftWithoutANormIsTakenBackAndTheUserIsTold) {
    priceList();
    const QString before = operations();
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        click(f, "addButton");
        // Checked after the whole chain has run: the operation taken back does not show.
        EXPECT_EQ(listed(f).size(), 3);
    });
    ui.modal.expect(QStringLiteral("priceEditor"), [&](ui::Form& f) {
        auto& editor = static_cast<PriceEditor&>(f);
        // Calling the receivers directly fills product and kind without opening the pickers.
        editor.receiveProduct(QStringLiteral("ВА-1"), va);
        editor.receiveOperationKind(QStringLiteral("Резка"), cutting);
        click(f, "saveButton");
    });
    // Closes the norms window as the close box does, without saving a norm.
    ui.modal.expect(QStringLiteral("norms"), [&](ui::Form& f) { f.close(); });   // the close box
    roster.priceList->showAsList();

    // The inserted operation is gone again.
    EXPECT_EQ(operations(), before);
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].kind, ScriptedDialogs::Kind::Message);
    EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("нет ни одной нормы")));
    expectScriptPlayed();
}

// The cases run in order and depend on one another: the first blank for ВА-1 assembly is accepted,
// so the same one again is a duplicate.
TEST_F(PricesTest, SaveRefusesMissingFieldsAndACombinationAlreadyEntered) {
    priceList();
    struct Case {
        const char* name;
        bool product;
        bool kind;
        int type;
        QString message;   // empty: accepted
    };
    // ВА-1 already has assembly as type 0, so type 0 is a duplicate and type 1 is new.
    const Case cases[] = {
        {"no product", false, true, 0, allFields},
        {"no kind", true, false, 0, allFields},
        {"same product, kind and type", true, true, 0, duplicate},
        {"the same as a blank", true, true, 1, QString()},
        {"and again as a blank", true, true, 1, duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.dialogs.clear();
        const QString before = operations();
        ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) { click(f, "addButton"); });
        ui.modal.expect(QStringLiteral("priceEditor"), [&](ui::Form& f) {
            auto& editor = static_cast<PriceEditor&>(f);
            if (c.product) editor.receiveProduct(QStringLiteral("ВА-1"), va);
            if (c.kind) editor.receiveOperationKind(QStringLiteral("Сборка"), assembly);
            typeBox(f)->setCurrentIndex(c.type);
            click(f, "saveButton");
            // The editor stays open exactly when the save was refused.
            EXPECT_EQ(f.isVisible(), !c.message.isEmpty());
        });
        // An accepted add needs a saved norm, or the new operation would be taken back.
        if (c.message.isEmpty()) {
            ui.modal.expect(QStringLiteral("norms"), [&](ui::Form& f) {
                auto& norms = static_cast<NormsWindow&>(f);
                norms.typeInto(0, 0, QStringLiteral("100"));
                norms.typeInto(0, 1, QStringLiteral("3"));
                norms.typeInto(0, 2, QStringLiteral("0"));
                click(f, "saveButton");
            });
        }
        roster.priceList->showAsList();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.dialogs.shown().empty());
            // Two operations now: the original type 0 and the new type 1.
            EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.oper where i_id=%1 and vid=%2")
                                .arg(va).arg(assembly)), 2);
        } else {
            expectOnlyError(ui.dialogs, c.message);
            EXPECT_EQ(operations(), before);
        }
    }
    expectScriptPlayed();
}

// The duplicate check on a change leaves out the operation's own id and the update keeps it.
// Another operation's product, kind and type are refused. A stored type outside 0 and 1 is shown
// and saved as 1.
TEST_F(PricesTest, ChangeShowsTheRowAndMayKeepItsOwnCombinationButNotTakeAnother) {
    priceList();
    StatementLog log(dm->connection);
    // Row 3 is the welding of ШК-120; it becomes a blank, then tries to take the cutting's place.
    const auto changeThirdRow = [&](const std::function<void(PriceEditor&)>& inEditor) {
        expectList([&](PriceList& f) {
            dm->pricedOperations.setRecNo(3);
            click(f, "changeButton");
        });
        ui.modal.expect(QStringLiteral("priceEditor"), [inEditor](ui::Form& f) { inEditor(static_cast<PriceEditor&>(f)); });
        roster.priceList->showAsList();
    };

    changeThirdRow([&](PriceEditor& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Изменение данных о цене за операцию"));
        EXPECT_EQ(editor.tag(), 2);
        EXPECT_EQ(editor.productBox->text(), QStringLiteral("ШК-120"));
        EXPECT_EQ(editor.operationKindBox->text(), QStringLiteral("Сварка"));   // the kind's padding trimmed
        EXPECT_EQ(editor.typeBox->currentIndex(), 0);
        click(editor, "saveButton");   // unchanged: its own id is left out of the check
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(ui.dialogs.shown().empty());
    // The operation's own id is left out of the check, so saving it unchanged counts 0.
    const QString ownCheck = QStringLiteral(
        "select count(*) as cnt from accounts_dep.OPER where vid=%1 and naimen=0 and i_id=%2 and id<>%3")
                                 .arg(welding).arg(shk).arg(shkWelding);
    // The update writes all three columns even when none has changed.
    const QString update = QStringLiteral("update accounts_dep.oper set vid=%1, naimen=0,  i_id=%2 where id=%3")
                               .arg(welding).arg(shk).arg(shkWelding);
    EXPECT_TRUE(log.texts().contains(ownCheck));
    EXPECT_TRUE(log.texts().contains(update));

    // Cutting as type 1 on ШК-120 is exactly `shkCutting`, so the save is refused.
    changeThirdRow([&](PriceEditor& editor) {
        editor.receiveOperationKind(QStringLiteral("Резка"), cutting);
        editor.typeBox->setCurrentIndex(1);
        click(editor, "saveButton");
        EXPECT_TRUE(editor.isVisible());
        click(editor, "cancelButton");
    });
    expectOnlyError(ui.dialogs, duplicate);
    // The welding row still has its kind and type 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.oper where id=%1 and vid=%2 and naimen=0")
                        .arg(shkWelding).arg(welding)), 1);

    // A product type other than 0 and 1 reads as "Заготовки", and is saved so.
    exec(dm->connection, QStringLiteral("update accounts_dep.oper set naimen=2 where id=%1").arg(shkWelding));
    ui.dialogs.clear();
    expectList([&](PriceList& f) {
        ASSERT_TRUE(dm->pricedOperations.locate(QStringLiteral("id"), shkWelding));
        // The CASE in the list's statement maps any type but 0 to "Заготовки".
        EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("nmn")).asString(), QStringLiteral("Заготовки"));
        click(f, "changeButton");
        EXPECT_EQ(dm->pricedOperations.recNo(), 1) << "the list is read again from its first row";
    });
    ui.modal.expect(QStringLiteral("priceEditor"), [&](ui::Form& f) {
        // The editor shows type 2 as index 1.
        EXPECT_EQ(typeBox(f)->currentIndex(), 1);
        click(f, "saveButton");
    });
    roster.priceList->showAsList();
    EXPECT_TRUE(ui.dialogs.shown().empty());
    // Saving unchanged writes type 1 instead of 2.
    EXPECT_EQ(count(QStringLiteral("select naimen from accounts_dep.oper where id=%1").arg(shkWelding)), 1);
    expectScriptPlayed();
}

// Row 2 is ШК-120 cutting. Only the second delete, answered Yes, removes it, using a statement
// with the id bound as a parameter.
TEST_F(PricesTest, DeleteAsksFirstAndRemovesTheCurrentOperation) {
    priceList();
    StatementLog log(dm->connection);
    ui.dialogs.answer(false);
    ui.dialogs.answer(true);
    expectList([&](PriceList& f) {
        dm->pricedOperations.setRecNo(2);
        click(f, "deleteButton");
        // After No, all three rows are still listed.
        EXPECT_EQ(listed(f).size(), 3);
        dm->pricedOperations.setRecNo(2);
        click(f, "deleteButton");
        EXPECT_EQ(listed(f, 1), QStringList({QStringLiteral("Сборка"), QStringLiteral("Сварка")}));
        EXPECT_EQ(dm->pricedOperations.recNo(), 1);
    });
    roster.priceList->showAsList();
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.oper where id=%1").arg(shkCutting)), 0);
    // Four operations less the one deleted. Painting, which has no norm, was never listed and
    // stays.
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.oper")), 3);
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    for (const ScriptedDialogs::Shown& box : ui.dialogs.shown()) {
        EXPECT_EQ(box.text, QStringLiteral("Удалить операцию?"));
        EXPECT_EQ(box.caption, QStringLiteral("Удаление"));
    }
    int deletes = 0;
    for (const data::Statement& s : log.statements()) {
        // Only the parameterised delete is counted; the check below reads its bound id.
        if (s.text != QStringLiteral("delete from accounts_dep.oper where id=:id")) continue;
        ++deletes;
        EXPECT_EQ(s.param(QStringLiteral("id")).toLongLong(), shkCutting);
    }
    // The No answer ran no delete.
    EXPECT_EQ(deletes, 1);
    expectScriptPlayed();
}

// Shift records name their operation, and the journal and the reports find them through it: an
// operation with records stays, with the database's refusal in Russian, and the list as it was.
TEST_F(PricesTest, AnOperationWithShiftRecordsIsNotDeleted) {
    // Kept: the operation, its norm and the day's shift record, with the database's refusal shown
    // in Russian.
    priceList();
    const int worker = fixtures.worker(QStringLiteral("Иванов И.И."));
    fixtures.record({.worker = worker, .product = shk, .oper = shkCutting, .day = QDate(2024, 3, 5)});
    // Joins shift records to operations on one day; its count must not change.
    const QString journalOfTheDay = QStringLiteral(
        "select count(*) from accounts_dep.smena s join accounts_dep.oper o on o.id = s.o_id "
        "where s.data = '05.03.2024'");
    ASSERT_EQ(count(journalOfTheDay), 1);
    ui.dialogs.answer(true);
    expectList([&](PriceList& f) {
        dm->pricedOperations.setRecNo(2);
        ASSERT_EQ(dm->pricedOperations.field(QStringLiteral("id")).asInteger(), shkCutting);
        click(f, "deleteButton");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(listed(f).size(), 3);
        // On this refusal the list is not read again and keeps its current row, unlike after a
        // successful delete.
        EXPECT_EQ(dm->pricedOperations.recNo(), 2);
    });
    roster.priceList->showAsList();

    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Удалить операцию?"));
    EXPECT_EQ(ui.dialogs.shown()[1].kind, ScriptedDialogs::Kind::StandardError);
    // The message names the operation as mark, kind and type, as the picker's text does.
    EXPECT_EQ(ui.dialogs.shown()[1].text,
              QStringLiteral("Операцию \"ШК-120; Резка; Заготовки\" нельзя удалить: по ней записаны смены"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.oper")), 4);
    // The norm of the operation is kept as well.
    EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.norm where o_id=%1").arg(shkCutting)), 1);
    EXPECT_EQ(count(journalOfTheDay), 1);
    expectScriptPlayed();
}

// A double click opens the editor while "Цены" is unticked and the norms of the current row once
// it is ticked.
TEST_F(PricesTest, ADoubleClickChangesUnlessPricesIsTickedThenItOpensTheNorms) {
    priceList();
    expectList([&](PriceList& f) {
        dm->pricedOperations.setRecNo(3);
        doubleClickGrid(f);                  // the editor
        pricesBox(f)->setChecked(true);
        // The row is set again before the second double click.
        dm->pricedOperations.setRecNo(3);
        doubleClickGrid(f);                  // the norms
    });
    ui.modal.expect(QStringLiteral("priceEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.tag(), 2);
        click(f, "cancelButton");
    });
    ui.modal.expect(QStringLiteral("norms"), [&](ui::Form& f) {
        auto& norms = static_cast<NormsWindow&>(f);
        EXPECT_EQ(norms.operationId(), shkWelding);
        // The norms window shows only the rows of the chosen operation.
        EXPECT_EQ(norms.normRows.filter(), QStringLiteral("o_id=%1").arg(shkWelding));
        EXPECT_TRUE(norms.normRows.filtered());
        // Norm values sorted ascending, then the empty line for a new norm.
        EXPECT_EQ(gridTexts(norms, 0), QStringList({QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"), QString()}));
        f.close();
    });
    roster.priceList->showAsList();
    expectScriptPlayed();
}

// The price a shift record gets: the lowest norm price, doubled on a day off, then raised by 20 %
// in shift 3 and by 50 % in overtime.
TEST_F(PricesTest, PickerHandsBackProductOperationFinalPriceAndText) {
    struct Case {
        bool dayOff;
        int shift;
        // The lowest price of ВА-1 assembly is 10 and that of ШК-120 welding is 15.15. A day off
        // doubles it, shift 3 multiplies by 1.2 and shift 4 by 1.5: for example 15.15 × 2 × 1.2 =
        // 36.36.
        const char* price;   // of the lowest norm price 10, and of 15.15
        const char* exact;
    };
    const Case cases[] = {
        {false, 1, "10", "15.15"}, {false, 2, "10", "15.15"}, {true, 1, "20", "30.3"},
        {false, 3, "12", "18.18"}, {false, 4, "15", "22.725"}, {true, 3, "24", "36.36"},
        {true, 4, "30", "45.45"},
    };
    priceList();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shift) + (c.dayOff ? " day off" : ""));
        // The picker prices by the journal's day-off box and shift as they stand when it is
        // opened.
        roster.journal->dayOffBox->setChecked(c.dayOff);
        roster.journal->chooseShift(c.shift);
        PickedOperation assemblyPick, weldingPick;
        ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
            EXPECT_EQ(f.tag(), 1);
            // With no operation given, the picker opens on the first row, ВА-1 assembly.
            EXPECT_EQ(dm->pricedOperations.recNo(), 1);
            click(f, "changeButton");
        });
        roster.priceList->showAsPicker(assemblyPick);
        ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
            EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("id")).asInteger(), shkWelding) << "on the record's operation";
            doubleClickGrid(f);
        });
        // The second argument opens the picker standing on that operation.
        roster.priceList->showAsPicker(weldingPick, shkWelding);

        EXPECT_EQ(assemblyPick.calls, 1);
        EXPECT_EQ(assemblyPick.productId, va);
        EXPECT_EQ(assemblyPick.operationId, vaAssembly);
        // `Decimal::toString` gives exact digits, for example 22.725 for 15.15 × 1.5.
        EXPECT_EQ(assemblyPick.price.toString(), QString::fromLatin1(c.price));
        EXPECT_EQ(assemblyPick.text, QStringLiteral("ВА-1; Сборка; Готовая продукция"));
        EXPECT_EQ(weldingPick.operationId, shkWelding);
        EXPECT_EQ(weldingPick.price.toString(), QString::fromLatin1(c.exact));
    }
    // Type 1 appears as "Заготовки" in the text handed back.
    PickedOperation blankPick;
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) { click(f, "changeButton"); });
    roster.priceList->showAsPicker(blankPick, shkCutting);
    EXPECT_EQ(blankPick.text, QStringLiteral("ШК-120; Резка; Заготовки"));
    EXPECT_EQ(blankPick.productId, shk);
    expectScriptPlayed();
}

// The picker clears a leftover search, chooses by double click even with "Цены" ticked, and leaves
// the dataset open, unfiltered and on the choice. The list mode that follows reads the data
// afresh.
TEST_F(PricesTest, ThePickerSearchesThenLeavesOperOpenOnTheChoiceWithTheSearchHidden) {
    priceList();
    lineEdit(*roster.priceList, "searchBox")->setText(QStringLiteral("ВА"));   // a list-mode search left in it
    pricesBox(*roster.priceList)->setChecked(true);
    PickedOperation picked;
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Выбрать"));
        EXPECT_TRUE(button(f, "changeButton")->isDefault());
        EXPECT_TRUE(button(f, "addButton")->isHidden());
        EXPECT_TRUE(button(f, "deleteButton")->isHidden());
        // The search left in the box was cleared when the picker opened, so all three rows show.
        EXPECT_EQ(lineEdit(f, "searchBox")->text(), QString());
        EXPECT_EQ(listed(f).size(), 3);
        // Lower-case "шк" keeps ШК-120 cutting and welding. Down moves to welding.
        type(f, "searchBox", QStringLiteral("шк"));
        press(f, "searchBox", Qt::Key_Down);
        doubleClickGrid(f);   // with "Цены" ticked it still chooses
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.priceList->showAsPicker(picked);

    EXPECT_EQ(picked.operationId, shkWelding);
    // Open, unfiltered, every row back, and the current row on the choice.
    EXPECT_TRUE(dm->pricedOperations.isOpen());
    EXPECT_FALSE(dm->pricedOperations.filtered());
    EXPECT_EQ(dm->pricedOperations.recordCount(), 3);
    EXPECT_EQ(dm->pricedOperations.field(QStringLiteral("id")).asInteger(), shkWelding);
    EXPECT_FALSE(button(*roster.priceList, "changeButton")->isDefault());
    EXPECT_TRUE(lineEdit(*roster.priceList, "searchBox")->isHidden());

    // List mode reads the list afresh, its search box still hidden.
    const int extra = fixtures.oper(painting, shk, 0);
    fixtures.norm(extra, 5);
    expectList([&](PriceList& f) {
        EXPECT_TRUE(lineEdit(f, "searchBox")->isHidden());
        EXPECT_EQ(listed(f).size(), 4);
        EXPECT_EQ(button(f, "changeButton")->text(), QStringLiteral("Изменить"));
        EXPECT_FALSE(button(f, "addButton")->isHidden());
    });
    roster.priceList->showAsList();
    // List mode closes the dataset when it ends.
    EXPECT_FALSE(dm->pricedOperations.isOpen());
    expectScriptPlayed();
}

// Unlike the kind picker, this picker does not accept a double click on an empty grid and calls no
// receiver.
TEST_F(PricesTest, APickerOnAnEmptyListHandsBackNothing) {
    PickedOperation picked;
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        doubleClickGrid(f);
        EXPECT_NE(f.result(), QDialog::Accepted);
    });
    roster.priceList->showAsPicker(picked);
    EXPECT_EQ(picked.calls, 0);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// An older database may hold norms without a price. An operation with some priced norms shows the
// lowest of those; one whose norms all lack a price says so instead of an empty lowest price, and
// the picker does not hand it to a shift record: the user is told and chooses another.
TEST_F(PricesTest, AnOperationWhoseNormsAllLackAPriceSaysSoAndCannotBePicked) {
    priceList();
    // Every norm of cutting loses its price, as does welding's 200 norm, whose price was 15.15.
    // Welding's lowest becomes 16.5, the lower of 18 and 16.5.
    testing_support::exec(dm->connection, QStringLiteral("update accounts_dep.norm set price=null where o_id=%1 or "
                                                     "(o_id=%2 and norma=200)").arg(shkCutting).arg(shkWelding));
    expectList([&](PriceList& f) {
        EXPECT_EQ(listed(f, 2), QStringList({QStringLiteral("10"), QStringLiteral("нет цены"), QStringLiteral("16.5")}));
        // Norms without a price still count towards the number of norms.
        EXPECT_EQ(listed(f, 4), QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}));
    });
    roster.priceList->showAsList();
    EXPECT_TRUE(ui.dialogs.shown().empty());

    PickedOperation picked;
    ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& f) {
        ASSERT_TRUE(dm->pricedOperations.locate(QStringLiteral("id"), shkCutting));
        // Choosing cutting is refused: the picker stays open and shows the error.
        click(f, "changeButton");
        EXPECT_TRUE(f.isVisible());
        expectOnlyError(ui.dialogs, QStringLiteral("У операции нет цены: ни у одной её нормы цена не задана"));
        // A double click on the same row is refused too; the dialog count below shows it added one
        // more message.
        doubleClickGrid(f);
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(dm->pricedOperations.locate(QStringLiteral("id"), shkWelding));
        click(f, "changeButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    roster.priceList->showAsPicker(picked);
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.operationId, shkWelding);
    // The lowest of the prices that remain.
    EXPECT_EQ(picked.price.toString(), QStringLiteral("16.5"));
    EXPECT_EQ(ui.dialogs.shown().size(), 2u);
    expectScriptPlayed();
}

// Exports every operation, including those without norms, with its list price. A null price
// becomes 0, and a value past 15 significant digits is rounded to 15. The search, "Цены" and the
// current row are left as they were.
TEST_F(PricesTest, ExportWritesTheHeaderAndEveryOperationWithItsListPrice) {
    priceList();
    // Under the Russian locale, a decimal comma would show if the export formatted numbers by
    // locale; the file still holds 12.5.
    QLocale::setDefault(QLocale(QLocale::Russian));
    exec(dm->connection, QStringLiteral("update accounts_dep.oper set cena_new=12.5 where id=%1").arg(shkWelding));
    exec(dm->connection, QStringLiteral("update accounts_dep.oper set cena_new=15.15 where id=%1").arg(vaPainting));
    // 19 significant digits; exported as 123456789012346, rounded to 15.
    exec(dm->connection, QStringLiteral("update accounts_dep.oper set cena_new=123456789012345.6789 where id=%1").arg(vaAssembly));
    // A null list price is exported as 0.
    exec(dm->connection, QStringLiteral("update accounts_dep.oper set cena_new=null where id=%1").arg(shkCutting));
    testing_support::TestDesktop desktop;
    StatementLog log(dm->connection);
    expectList([&](PriceList& f) {
        type(f, "searchBox", QStringLiteral("ШК"));   // neither the search
        pricesBox(f)->setChecked(true);           // nor "Цены" change what is exported
        // The current row stays on 2 across the export.
        dm->pricedOperations.setRecNo(2);
        log.clear();
        click(f, "exportButton");
        EXPECT_EQ(listed(f).size(), 2);
        EXPECT_EQ(dm->pricedOperations.recNo(), 2);
    });
    roster.priceList->showAsList();
    // The export ran only its own statement, not the list's.
    EXPECT_EQ(log.texts(), QStringList({xlsRepSql}));
    // The export's own dataset is closed afterwards.
    EXPECT_FALSE(roster.priceList->priceListExport.isOpen());
    // No override cursor remains, so the wait cursor was removed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();

    ASSERT_EQ(desktop.files().size(), 1);
    // The written file is opened on the desktop.
    EXPECT_EQ(desktop.opened, desktop.files());
    const std::vector<testing_support::XlsxSheet> sheets = testing_support::readXlsx(desktop.files()[0]);
    ASSERT_EQ(sheets.size(), 1u);
    const testing_support::XlsxSheet& sheet = sheets[0];
    QStringList rows;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column <= 4; ++column) cells << sheet.text(row, column);
        rows << cells.join(u'|');
    }
    // Ordered by mark, kind and type, as in `xlsRepSql`.
    EXPECT_EQ(rows, QStringList({
                        QStringLiteral("Марка|Операция|Цена|Вид"),
                        QStringLiteral("ВА-1|Покраска|15.15|Готовая продукция"),   // no norm, still exported
                        QStringLiteral("ВА-1|Сборка|123456789012346|Готовая продукция"),
                        QStringLiteral("ШК-120|Резка|0|Заготовки"),
                        QStringLiteral("ШК-120|Сварка|12.5|Готовая продукция"),
                    }));
    // The price cells of the four data rows are numbers, while the header's cell is text.
    for (int row = 2; row <= 5; ++row) EXPECT_TRUE(sheet.at(row, 3)->number) << "row " << row;
    EXPECT_FALSE(sheet.at(1, 3)->number);
}

// Under the C locale and the department's: each mark and kind name is text exactly as stored,
// however much it looks like a number, and each price a number standing in the file as the
// decimal the database holds, never an exponent, a comma or a binary artefact (8.38 is not
// 8.380000000000001); the reader refuses any other.
TEST_F(PricesTest, ExportWritesMarksAsTextAndPricesAsTheirExactDecimalsUnderEveryLocale) {
    // Marks and kinds that look like numbers must stay text. Prices test exactness: 8.38 has no
    // exact binary form, and 99999999999999.9999 rounds to 15 significant digits.
    const struct { const char* mark; const char* kind; const char* price; const char* stored; } cases[] = {
        {"007", "Сборка", "279.5", "279.5"},
        {"1E5", "Сборка", "8.38", "8.38"},
        {"12.50", "12.50", "15.15", "15.15"},
        {"-3", "Сборка", "0.0001", "0.0001"},
        {" 42", " 42", "100000", "100000"},
        {"М-1", "-3", "99999999999999.9999", "100000000000000"},   // the 15 digits a spreadsheet keeps
        {"М-2", "1E5", "1234567.125", "1234567.125"},
    };
    for (const auto& c : cases) {
        const int oper = fixtures.oper(fixtures.kind(QString::fromUtf8(c.kind)), fixtures.product(QString::fromUtf8(c.mark)));
        exec(dm->connection, QStringLiteral("update accounts_dep.oper set cena_new=%1 where id=%2").arg(QLatin1String(c.price)).arg(oper));
    }
    // Each locale gets its own desktop and writes its own file.
    for (const char* locale : testing_support::exportLocales) {
        SCOPED_TRACE(locale);
        // Sets the process locale for this pass and restores it when the pass ends.
        const testing_support::ProcessLocale running(locale);
        testing_support::TestDesktop desktop;
        // Called directly, without showing the list.
        roster.priceList->exportPriceList();
        EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(desktop.files().size(), 1);
        const std::vector<testing_support::XlsxSheet> sheets = testing_support::readXlsx(desktop.files()[0]);
        ASSERT_EQ(sheets.size(), 1u);
        const testing_support::XlsxSheet& sheet = sheets[0];
        QStringList rows;
        // Row 1 is the header, so data starts at row 2.
        for (int row = 2; row <= sheet.rowCount(); ++row) {
            ASSERT_TRUE(sheet.at(row, 1) && sheet.at(row, 2) && sheet.at(row, 3)) << "row " << row;
            // Mark and kind cells are text, never numbers.
            EXPECT_FALSE(sheet.at(row, 1)->number || sheet.at(row, 2)->number) << "row " << row;
            EXPECT_TRUE(sheet.at(row, 3)->number) << "row " << row;
            rows << sheet.text(row, 1) + u'|' + sheet.text(row, 2) + u'|' + sheet.text(row, 3);
        }
        QStringList expected;
        for (const auto& c : cases)
            expected << QString::fromUtf8(c.mark) + u'|' + QString::fromUtf8(c.kind) + u'|' + QString::fromLatin1(c.stored);
        // Both sides are sorted, so the comparison does not depend on the order the file's rows
        // come in.
        rows.sort();
        expected.sort();
        EXPECT_EQ(rows, expected);
    }
}

// When the spreadsheet cannot start, two messages appear in order, the cursor is back to normal,
// the dataset is closed and no file is opened.
TEST_F(PricesTest, ExportStopsWithTheNormalCursorWhenNoWorkbookCanBeOpened) {
    priceList();
    testing_support::TestDesktop desktop;
    spreadsheet::Desktop nowhere;   // no folder for workbooks: the spreadsheet cannot start
    nowhere.open = [](const QString&, const spreadsheet::OpenOutcome& outcome) { outcome(true); };
    // Replaces the test desktop with `nowhere`, so `exportPriceList` uses its `open`.
    spreadsheet::setDesktop(&nowhere);
    StatementLog log(dm->connection);
    roster.priceList->exportPriceList();
    EXPECT_EQ(ui.dialogs.texts(), QStringList({QStringLiteral("Невозможно открыть Microsoft Excel."),
                                               QStringLiteral("Ошибка открытия файла Microsoft Excel.")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(roster.priceList->priceListExport.isOpen());
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The select ran before the failure and ran once.
    EXPECT_EQ(log.texts(), QStringList({xlsRepSql}));
}

// Two racks a foreman must tell apart differ only at the end of their marks: the mark column is as
// wide as its longest mark, every title reads whole, prices show the user's decimal separator,
// the window stays on a small screen, and a width the user drags stays when the list is read again.
TEST_F(PricesTest, MarksAndTitlesReadWholeAndADraggedWidthStaysWhenTheListIsReadAgain) {
    // Under this locale prices show a decimal comma.
    testing_support::ProcessLocale russian("ru_RU.UTF-8");
    const int kind = fixtures.kind(QStringLiteral("Сварка"));
    // The two marks differ only at "300" and "400", near their end.
    for (const char* mark : {"Стеллаж СТ-2000х600х300 оцинкованный", "Стеллаж СТ-2000х600х400 оцинкованный"})
        fixtures.norm(fixtures.oper(kind, fixtures.product(QString::fromUtf8(mark))), 15.15, 100);
    expectList([&](PriceList& f) {
        auto& grid = *control<ui::DataGrid>(f, "grid");
        ASSERT_EQ(grid.model()->rowCount(), 2);
        // The grid shows 15,15 while the database still holds 15.15.
        EXPECT_EQ(listed(f, 2), QStringList({QStringLiteral("15,15"), QStringLiteral("15,15")}));
        EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.norm where price=15.15")), 2)
            << "the database keeps its numbers";
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(testing_support::textShownWhole(grid, grid.model()->index(row, 0))) << listed(f)[row].toStdString();
        for (int column = 0; column < 5; ++column) EXPECT_TRUE(testing_support::titleShownWhole(grid, column)) << column;
        const struct {
            int column;
            int width;
        } given[] = {{1, 243}, {2, 74}, {3, 139}, {4, 76}};
        for (const auto& g : given) EXPECT_EQ(grid.horizontalHeader()->sectionSize(g.column), g.width) << g.column;
        // The last column ends inside the visible grid, so no horizontal scrolling is needed.
        EXPECT_LE(testing_support::lastColumnEnd(grid), testing_support::visibleGridEnd(grid));
        // The window fits a screen 1366 pixels wide.
        EXPECT_LE(f.frameGeometry().width(), 1366);

        grid.horizontalHeader()->resizeSection(0, 150);   // as a drag of the column's edge leaves it
        grid.horizontalHeader()->resizeSection(3, 200);
        // Reading the dataset again must not reset the widths the user set.
        dm->pricedOperations.reopen();
        EXPECT_EQ(grid.model()->rowCount(), 2);
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 150);
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(3), 200);
        // A column not dragged stays at its set width.
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 243) << "a column left alone keeps its width";
    });
    roster.journal->pricesAction->trigger();
    expectScriptPlayed();
}

}  // namespace
