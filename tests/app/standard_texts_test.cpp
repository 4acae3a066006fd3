// The toolkit's own texts in Russian: the buttons of the real message boxes, the file dialog and
// the print dialog, while the run's Qt translations are in force.

#include "app/qt_translations.h"
#include "app/startup.h"
#include "tests/support/qt_printers.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The texts of the visible buttons of a dialog from left to right, as a user reads them (the
// underlined letter of a mnemonic is not a letter of the text).
QStringList buttonTexts(const QWidget& dialog) {
    QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList texts;
    for (const QAbstractButton* button : buttons)
        if (button->isVisible() && !button->text().isEmpty()) texts << QString(button->text()).remove(u'&');
    return texts;
}

// Plays the user at the next real message box: waits for it to come up, notes what it shows and
// presses the button reading `press`. The box blocks its caller as it does for a user.
class MessageBoxUser {
public:
    explicit MessageBoxUser(QString press) : press_(std::move(press)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }

    QStringList seen;   // the buttons of the box; empty while none came up
    QString caption;
    QString toolkitNo;  // the toolkit's word for "No" while the box was up

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll_.stop();
        seen = buttonTexts(*box);
        caption = box->windowTitle();
        toolkitNo = QCoreApplication::translate("QPlatformTheme", "&No");
        for (QAbstractButton* button : box->buttons())
            if (QString(button->text()).remove(u'&') == press_) return button->click();
        box->reject();   // no such button: the test fails on `seen` and does not hang
    }

    QString press_;
    QTimer poll_;
};

// From the very first box of a run, which may be the one about a missing connection.
TEST(StandardTexts, StartUpPutsTheToolkitInRussianBeforeItsFirstBox) {
    MessageBoxUser user(QStringLiteral("ОК"));
    const int code = runProgram({QStringLiteral("tabel_no_such_database"), QStringLiteral("127.0.0.2")});
    EXPECT_NE(code, 0);
    EXPECT_EQ(user.caption, QStringLiteral("Ошибка!"));
    EXPECT_EQ(user.seen, QStringList{QStringLiteral("ОК")});
    EXPECT_EQ(user.toolkitNo, QStringLiteral("&Нет"));
}

class StandardTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(russian.inForce()); }
    QtTranslations russian;
};

TEST_F(StandardTextsTest, TheDeleteQuestionReadsDaAndNetAndEachAnswersAsItSays) {
    const struct { const char* press; bool yes; } cases[] = {{"Да", true}, {"Нет", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        MessageBoxUser user(QString::fromUtf8(c.press));
        EXPECT_EQ(ui::confirmDelete(QStringLiteral("Удалить позицию из списка?")), c.yes);
        EXPECT_EQ(user.caption, QStringLiteral("Удаление"));
        EXPECT_EQ(user.seen, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    }
}

TEST_F(StandardTextsTest, AnErrorBoxReadsOkInCyrillic) {
    MessageBoxUser user(QStringLiteral("ОК"));
    ui::showError(QStringLiteral("Введены неверные данные."));
    EXPECT_EQ(user.seen, QStringList{QStringLiteral("ОК")});
}

// The dialogs the report preview opens to save a PDF and to print, as the toolkit draws them.
TEST_F(StandardTextsTest, TheFileAndPrintDialogsAreRussian) {
    QFileDialog save(nullptr, QStringLiteral("Сохранить в PDF"));
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.show();
    const QDialogButtonBox* fileButtons = save.findChild<QDialogButtonBox*>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_EQ(buttonTexts(*fileButtons), (QStringList{QStringLiteral("Сохранить"), QStringLiteral("Отмена")}));
    save.hide();

    QPrinter printer;
    QPrintDialog print(&printer);
    print.show();
    EXPECT_EQ(print.windowTitle(), QStringLiteral("Печать"));
    const QStringList printButtons = buttonTexts(print);
    EXPECT_TRUE(printButtons.contains(QStringLiteral("Печать"))) << printButtons.join(u'|').toStdString();
    EXPECT_TRUE(printButtons.contains(QStringLiteral("Отмена"))) << printButtons.join(u'|').toStdString();
    print.hide();
}

}  // namespace
