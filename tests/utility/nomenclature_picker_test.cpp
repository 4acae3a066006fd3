// The nomenclature picker: the level-2 groups by name, the prefix search that stays between uses,
// Up and Down from the search box, choosing and leaving.

#include "tests/utility/utility_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using refbook_tests::listed;
using refbook_tests::press;
using refbook_tests::type;
using utility_tests::UtilityTest;

// The receiver keeps the last caption and id handed back and counts the calls; the starting
// caption and the id of -1 show whether anything arrived at all.
struct PickedGroup : NomenclaturePickReceiver {
    QString caption = QStringLiteral("прежняя");
    qint64 id = -1;
    int calls = 0;
    void receiveNomenclature(const QString& c, qint64 i) override {
        caption = c;
        id = i;
        ++calls;
    }
};

class NomenclaturePickerTest : public UtilityTest {
protected:
    void SetUp() override {
        // Each caption's id is kept in ids. The apostrophe, the % sign and the leading digits give
        // the search text to quote and escape.
        for (const char* caption : {"Болты", "Болванки", "Гайки", "Д'Артаньян", "5% скидка", "50 штук"})
            ids[QString::fromUtf8(caption)] = fixtures.group(QString::fromUtf8(caption));
        // Not a nomenclature group: another level of the classifier.
        exec(QStringLiteral("insert into cmn_classifier.item (id, id_level, s_caption) values (9001, 1, 'Болтовня')"));
    }

    // Opens the picker; `user` plays it.
    void pick(std::function<void()> user) {
        // The script is queued first; pick then opens the picker with `picked` as the receiver,
        // and the script plays inside it.
        expectWindow("nomenclaturePicker", std::move(user));
        picker().pick(picked);
    }

    // Caption of the row the groups dataset currently stands on.
    QString current() { return picker().nomenclatureGroups.field(QStringLiteral("s_caption")).asString(); }

    QHash<QString, qint64> ids;
    PickedGroup picked;
};

TEST_F(NomenclaturePickerTest, ListsTheGroupsByNameAndNarrowsThemByTheBeginningOfTheName) {
    pick([&] {
        EXPECT_EQ(picker().windowTitle(), QStringLiteral("Номенклатура (26)"));
        EXPECT_EQ(picker().groupGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Наименование"));
        const QStringList all = listed(picker());
        // Six level-2 groups, and the level-1 item is not among them.
        EXPECT_EQ(all.size(), 6) << all.join(u'|').toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("Болтовня")));
        // Sorted by name, so "Болванки" comes before "Болты", and both come before "Гайки".
        EXPECT_LT(all.indexOf(QStringLiteral("Болванки")), all.indexOf(QStringLiteral("Болты")));
        EXPECT_LT(all.indexOf(QStringLiteral("Болты")), all.indexOf(QStringLiteral("Гайки")));
        // Lower-case "бол" finds both capitalised names, so the prefix match ignores case.
        type(picker(), "searchBox", QStringLiteral("бол"));
        EXPECT_EQ(listed(picker()), (QStringList{QStringLiteral("Болванки"), QStringLiteral("Болты")}));
        // Emptying the box brings back all six.
        picker().searchBox->clear();
        EXPECT_EQ(listed(picker()).size(), 6);
        picker().exitButton->click();
    });
    // Leaving by exit hands nothing to the receiver, and the groups dataset is closed afterwards.
    EXPECT_EQ(picked.calls, 0);
    EXPECT_FALSE(picker().nomenclatureGroups.isOpen());
    expectScriptPlayed();
}

TEST_F(NomenclaturePickerTest, QuotesAndWildcardsInTheSearchTextStandForThemselves) {
    struct Case {
        QString text;
        QStringList found;
    };
    // "%" and "_" match nothing, so they are taken as plain characters and not as LIKE wildcards.
    // The quote in "Д'" and in the last case neither breaks the statement nor shows an error.
    const Case cases[] = {
        {QStringLiteral("Д'"), {QStringLiteral("Д'Артаньян")}},
        {QStringLiteral("5%"), {QStringLiteral("5% скидка")}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("'; drop table accounts_dep.fatigue; --"), {}},
    };
    pick([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            picker().searchBox->setText(c.text);
            EXPECT_EQ(listed(picker()), c.found);
        }
        picker().exitButton->click();
    });
    // No case may raise an error dialog.
    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
    expectScriptPlayed();
}

TEST_F(NomenclaturePickerTest, UpAndDownMoveTheListWhileTheTextStays) {
    pick([&] {
        type(picker(), "searchBox", QStringLiteral("Бол"));
        // Typing moves the list onto the first match.
        EXPECT_EQ(current(), QStringLiteral("Болванки"));
        press(picker(), "searchBox", Qt::Key_Down);
        EXPECT_EQ(current(), QStringLiteral("Болты"));
        // Down on the last of the narrowed rows leaves it there.
        press(picker(), "searchBox", Qt::Key_Down);   // the last row stays
        EXPECT_EQ(current(), QStringLiteral("Болты"));
        press(picker(), "searchBox", Qt::Key_Up);
        EXPECT_EQ(current(), QStringLiteral("Болванки"));
        // Keys that type nothing are consumed: the cursor stays at the end, Delete deletes nothing.
        press(picker(), "searchBox", Qt::Key_Home);
        press(picker(), "searchBox", Qt::Key_Delete);
        EXPECT_EQ(picker().searchBox->text(), QStringLiteral("Бол"));
        // 3 is the length of "Бол", so Home did not move the cursor.
        EXPECT_EQ(picker().searchBox->cursorPosition(), 3);
        press(picker(), "searchBox", Qt::Key_Backspace);
        // Backspace still edits, and the list stays on "Болванки", which Pick then hands back.
        EXPECT_EQ(picker().searchBox->text(), QStringLiteral("Бо"));
        picker().pickButton->click();
    });
    EXPECT_EQ(picked.caption, QStringLiteral("Болванки"));
    EXPECT_EQ(picked.id, ids[QStringLiteral("Болванки")]);
    expectScriptPlayed();
}

TEST_F(NomenclaturePickerTest, ADoubleClickChoosesAndTheSearchStaysForTheNextUse) {
    pick([&] {
        picker().searchBox->setText(QStringLiteral("Гай"));
        refbook_tests::doubleClickGrid(picker());
        // A double click on the grid accepts the dialog, as Pick does.
        EXPECT_EQ(picker().result(), QDialog::Accepted);
    });
    EXPECT_EQ(picked.caption, QStringLiteral("Гайки"));
    EXPECT_EQ(picked.id, ids[QStringLiteral("Гайки")]);

    pick([&] {
        // On the second opening the search text and the narrowed list are still there.
        EXPECT_EQ(picker().searchBox->text(), QStringLiteral("Гай"));
        EXPECT_EQ(listed(picker()), QStringList{QStringLiteral("Гайки")});
        picker().exitButton->click();
    });
    // Exit on the second use does not call the receiver, so the count stays at 1.
    EXPECT_EQ(picked.calls, 1);
    expectScriptPlayed();
}

TEST_F(NomenclaturePickerTest, ChoosingFromAListNarrowedToNothingHandsBackNoGroup) {
    pick([&] {
        // "Щ" matches no group. Pick then hands back an empty caption and id 0, which overwrite
        // the starting "прежняя" and -1.
        picker().searchBox->setText(QStringLiteral("Щ"));
        picker().pickButton->click();
    });
    EXPECT_EQ(picked.caption, QString());
    EXPECT_EQ(picked.id, 0);
    expectScriptPlayed();
}

}  // namespace
