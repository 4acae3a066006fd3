/*
 * Edits the name of one operation kind for the kind list. save trims the typed name and refuses it
 * when it is empty, longer than the vid column or already used by another kind in any letter case.
 * It then writes the name through the shared operationKinds dataset, reopens that dataset and
 * closes the dialog accepted. Tag 1 appends a new row; any other tag edits the dataset's current
 * row. A failed post cancels the pending row and lets the error go on.
 */
#include "refbooks/operation_kind_editor.h"

#include "data/column_sizes.h"
#include "data/data_module.h"
#include "data/sql_text.h"
#include "refbooks/editor_frame.h"
#include "ui/dialogs.h"
#include "ui/entry_checks.h"
#include "ui/guard.h"
#include "ui/roster.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

OperationKindEditor::OperationKindEditor(Roster& roster)
    : ui::Form(QStringLiteral("operationKindEditor"), QStringLiteral("Form9")), dm_(*roster.dataModule) {
    buildControls();
}

void OperationKindEditor::buildControls() {
    nameBox = new QLineEdit(this);
    nameBox->setObjectName(QStringLiteral("nameBox"));
    nameBox->setMinimumWidth(300);
    const refbooks::EditorFrame frame = refbooks::layOutEditor(*this, QStringLiteral("Вид операции"));
    frame.fields->addRow(QStringLiteral("Операция"), nameBox);
    saveButton = frame.saveButton;
    cancelButton = frame.cancelButton;
    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
}

void OperationKindEditor::formActivate() { nameBox->setFocus(); }

void OperationKindEditor::save() {
    const QString name = nameBox->text().trimmed();
    if (name.isEmpty()) {
        ui::refuseEmpty(QStringLiteral("Все поля должны быть заполнены!"), nameBox);
        return;
    }
    // textFits measures the trimmed name against the vid column's size, so a name that would not
    // fit is refused before any query runs.
    if (!ui::textFits(name, data::column_sizes::vid, QStringLiteral("Операция"))) return;
    // Only a result of 1 stops the save; the message is handed to checkDuplicate.
    if (dm_.checkDuplicate(duplicateCheckSql(name), QStringLiteral("Такая операция уже заведена!")) == 1)
        return;
    writeName(name);
    // Reopened after the post so the shared dataset reads the row back as the database stored it.
    dm_.operationKinds.reopen();
    accept();
}

// A kind's name is unique whatever its letter case; a renamed kind may keep its own name.
QString OperationKindEditor::duplicateCheckSql(const QString& name) const {
    // Both sides are upper-cased, the column by the database and the name by QLocale, so "Резка"
    // and "РЕЗКА" clash; the name is escaped before it goes between the quotes.
    QString sql = QStringLiteral("select count(*) as cnt from accounts_dep.vid_oper where upper(vid)='") +
                  sql::escaped(QLocale().toUpper(name)) + u'\'';
    // When renaming, the current row's own id is left out, so saving "Резка" over itself counts 0
    // and passes.
    if (tag() != 1)
        sql += QStringLiteral(" and id<>") +
               sql::integer(dm_.operationKinds.field(QStringLiteral("id")).asInteger());
    return sql;
}

void OperationKindEditor::writeName(const QString& name) {
    data::Dataset& kinds = dm_.operationKinds;
    if (tag() == 1) kinds.append();
    else kinds.edit();
    kinds.setFieldValue(QStringLiteral("vid"), name);
    try {
        kinds.post();
    } catch (...) {
        // Nothing was written; the list must go on showing its rows as they are, and a second
        // try from this editor starts the row afresh.
        kinds.cancel();
        throw;
    }
}
