// Every entry field of every window is named for assistive technology by the label the user sees
// beside it, and a field without a label still has a name.

#include "app/login_window.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "refbooks/norms_window.h"
#include "refbooks/operation_kind_editor.h"
#include "refbooks/operation_kind_list.h"
#include "refbooks/price_editor.h"
#include "refbooks/price_list.h"
#include "refbooks/product_editor.h"
#include "refbooks/product_list.h"
#include "refbooks/worker_editor.h"
#include "refbooks/worker_list.h"
#include "reports/summary_reports_window.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "ui/date_picker.h"
#include "timesheet/timesheet_window.h"
#include "utility/nomenclature_picker.h"
#include "utility/utility_entry_window.h"
#include "utility/utility_works_window.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::ProgramTest;

// Asks Qt's accessibility layer for the widget's interface and reads its Name text, which is what
// a screen reader announces. A widget without an interface yields an empty string, and the test
// counts that as unnamed.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The fields a user types into or chooses from; the line edit inside a date box or a list box is
// part of that box.
QList<QWidget*> entryFields(QWidget& window) {
    QList<QWidget*> fields;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so a child hidden inside it is skipped even
        // while the window is on screen.
        if (!w->isVisibleTo(&window)) continue;
        // A line edit whose parent is a spin box or a combo box is that box's own editor. Counting
        // it too would demand a second name for one field.
        const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
        // Only line edits, combo boxes and spin boxes (the date box among them) count as entry
        // fields. Buttons and check boxes are never checked here.
        if ((qobject_cast<QLineEdit*>(w) && !inner) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            fields << w;
    }
    return fields;
}

// Maps the widget's top-left corner into window coordinates, so a label and a field with different
// parents can be compared.
QRect inWindow(QWidget& window, QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

// The field that stands just to the right of the label, on its line; null when none does.
QWidget* fieldBeside(QWidget& window, QLabel* label, const QList<QWidget*>& fields) {
    const QRect text = inWindow(window, label);
    QWidget* nearest = nullptr;
    // Starts at 40 pixels, the widest gap accepted, and shrinks to each accepted gap so the
    // closest field wins. With the label's right edge at 100 and fields starting at 130 and 105,
    // the gaps are 30 and 5, and 105 wins in either order.
    int nearestGap = 40;
    for (QWidget* field : fields) {
        const QRect box = inWindow(window, field);
        const int middle = box.center().y();
        const int gap = box.left() - text.right();
        // The field's vertical centre must lie within the label's top and bottom, so it is on the
        // label's line. A gap down to -2 allows a two-pixel overlap, and a field to the label's
        // left gives a large negative gap and is passed over.
        if (middle < text.top() || middle > text.bottom() || gap < -2 || gap >= nearestGap) continue;
        nearest = field;
        nearestGap = gap;
    }
    return nearest;
}

QString shownLabel(const QLabel& label) {
    // Drops every ampersand and the outer spaces, then one trailing colon, so "&Date: " reads as
    // "Date".
    QString text = label.text().remove(u'&').trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text;
}

void expectFieldsNamedByTheirLabels(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    // Shown and with pending events processed, so that layouts have placed the widgets; positions
    // read before this would be meaningless.
    window.show();
    QApplication::processEvents();
    const QList<QWidget*> fields = entryFields(window);
    // Every field needs some name, including one that has no label beside it.
    for (QWidget* field : fields)
        EXPECT_FALSE(accessibleName(field).isEmpty()) << field->objectName().toStdString() << " has no name";
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || shownLabel(*label).isEmpty()) continue;
        QWidget* field = fieldBeside(window, label, fields);
        // A label with no field on its line, such as a caption, is not checked.
        if (!field) continue;
        EXPECT_EQ(accessibleName(field), shownLabel(*label))
            << "the field " << field->objectName().toStdString() << " beside \"" << label->text().toStdString() << '"';
    }
    window.hide();
}

class AccessibleNamesTest : public ProgramTest {};

TEST_F(AccessibleNamesTest, EveryFieldIsNamedByTheLabelBesideItInEveryWindow) {
    // The login window is checked before logging in; every other window is checked inside
    // loginAs's callback, while the journal is open.
    expectFieldsNamedByTheirLabels(*roster.login);
    testing_support::loginAs(roster, ui, QStringLiteral("61730482"), [&](JournalWindow& journal) {
        expectFieldsNamedByTheirLabels(journal);
        // The helper hid the journal, so it is shown again before the other windows are checked.
        journal.show();
        const QList<QWidget*> windows{roster.workerEditor,  roster.productList,  roster.priceList,  roster.workerList,  roster.productEditor,
                                      roster.operationKindList,  roster.operationKindEditor,  roster.priceEditor, roster.recordEditor, roster.summaryReports,
                                      roster.timesheet, roster.norms, roster.utilityEntry, roster.utilityWorks, roster.nomenclaturePicker};
        for (QWidget* window : windows) expectFieldsNamedByTheirLabels(*window);
    });
}

// The fields a foreman fills every shift, named as he reads them and never by the caption of
// the box they stand in.
TEST_F(AccessibleNamesTest, TheRecordEditorsFieldsAreNamedAsTheirLabelsSay) {
    testing_support::loginAs(roster, ui, QStringLiteral("61730482"), [&](JournalWindow&) {
        RecordEditor& editor = *roster.recordEditor;
        editor.show();
        QApplication::processEvents();
        // The date picker is checked as a whole, not through its inner line edit.
        const struct {
            QWidget* field;
            const char* name;
        } cases[] = {
            {editor.workerBox, "ФИО"},   {editor.operationBox, "Операция"},  {editor.quantityBox, "Кол-во"},
            {editor.datePicker, "Дата"}, {editor.hoursBox, "Время"},     {editor.defectsBox, "Брак"},
            {editor.colourBox, "Цвет"},  {editor.basePriceBox, "Цена база"}, {editor.finalPriceBox, "Цена итог"},
            {editor.sumBox, "Сумма"},
        };
        for (const auto& c : cases) EXPECT_EQ(accessibleName(c.field), QString::fromUtf8(c.name));
        editor.hide();
    });
}

}  // namespace
