// The data module's count check and decimal-separator conversion.

#include "data/data_module.h"
#include "data/db_error.h"
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramTest;

struct SeparatorCase {
    QString delim;
    QString typed;
    QString written;
};

// Each case sets the separator, then converts the typed text. With "." the first comma becomes the
// separator, so "1,5,7" gives "1.5,7", and "12.5" or "12" pass unchanged. A comma is looked for
// before a dot, so "1.5,7" gives "1.5.7". With "," the dot of "12.5" becomes a comma.
TEST(ToDatabaseDecimal, ReplacesTheFirstSeparatorWithTheDatabases) {
    const SeparatorCase cases[] = {
        {QStringLiteral("."), QStringLiteral("12,5"), QStringLiteral("12.5")},
        {QStringLiteral("."), QStringLiteral("12.5"), QStringLiteral("12.5")},
        {QStringLiteral("."), QStringLiteral("1,5,7"), QStringLiteral("1.5,7")},
        {QStringLiteral("."), QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral(","), QStringLiteral("12.5"), QStringLiteral("12,5")},
        {QStringLiteral("."), QStringLiteral("1.5,7"), QStringLiteral("1.5.7")},   // a comma is looked for first
        {QString(), QStringLiteral("12,5"), QStringLiteral("125")},
    };
    // One DataModule serves every case; the separator is set again before each conversion, so no
    // case depends on the one before it.
    DataModule dm;
    for (const SeparatorCase& c : cases) {
        dm.databaseDecimalSeparator = c.delim;
        EXPECT_EQ(dm.toDatabaseDecimal(c.typed), c.written)
            << c.typed.toStdString() << " with '" << c.delim.toStdString() << "'";
    }
}

// checkDuplicate returns a flag, not the count: "select 3" returns 1. A positive cnt shows the
// given text as an error dialog captioned "Ошибка", while a zero cnt shows nothing and returns 0.
TEST_F(ProgramTest, CheckDuplicateShowsTheMessageOnlyWhenTheCountIsAboveZero) {
    EXPECT_EQ(dm->checkDuplicate(QStringLiteral("select 0 as cnt"), QStringLiteral("Дубль!")), 0);
    EXPECT_TRUE(ui.dialogs.shown().empty());

    EXPECT_EQ(dm->checkDuplicate(QStringLiteral("select 3 as cnt"), QStringLiteral("Дубль!")), 1);
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Дубль!"));
    EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(ui.dialogs.shown()[0].icon, ui::Icon::Error);

    // An empty message still shows a dialog, with empty text, once the count is positive.
    EXPECT_EQ(dm->checkDuplicate(QStringLiteral("select 1 as cnt"), QString()), 1);
    EXPECT_EQ(ui.dialogs.shown().back().text, QString());
}

TEST_F(ProgramTest, CheckDuplicateLetsADatabaseErrorReachTheCaller) {
    // A query on a missing table throws DbError out of checkDuplicate before any dialog, and the
    // same module answers the next check normally.
    EXPECT_THROW(dm->checkDuplicate(QStringLiteral("select count(*) as cnt from nowhere"), QStringLiteral("x")),
                 data::DbError);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    // The next check replaces the text and works.
    EXPECT_EQ(dm->checkDuplicate(QStringLiteral("select 0 as cnt"), QStringLiteral("x")), 0);
}

}  // namespace
