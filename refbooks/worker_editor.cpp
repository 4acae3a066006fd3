/*
 * A modal editor that adds a worker or rewrites an existing worker's name and position text in
 * accounts_dep.person. Three lookup datasets feed the lookup boxes. Each show method sets the tag
 * and rereads those datasets before showModal, and save later reads the tag to choose between
 * INSERT and UPDATE. An event filter on the form and on all its controls turns wheel turns into
 * arrow-key steps on whichever lookup box has focus.
 */
#include "refbooks/worker_editor.h"

#include "data/data_module.h"
#include "data/column_sizes.h"
#include "data/sql_text.h"
#include "refbooks/editor_frame.h"
#include "ui/dialogs.h"
#include "ui/entry_checks.h"
#include "ui/guard.h"
#include "ui/lookup_box.h"
#include "ui/modal.h"
#include "ui/roster.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// The caption field each lookup box lists; each table sizes it to 254 in the constructor.
const QString captionKey = QStringLiteral("s_caption");

// The box keeps the row's id and shows its s_caption text.
ui::LookupBox* lookupBox(const QString& name, data::Dataset& table, QWidget* parent) {
    auto* box = new ui::LookupBox(name, parent);
    box->setListSource(&table, QStringLiteral("id"), captionKey);
    return box;
}

}  // namespace

WorkerEditor::WorkerEditor(Roster& roster)
    : ui::Form(QStringLiteral("workerEditor"), QStringLiteral("Работники")),
      departments(roster.dataModule->connection, QStringLiteral("select * from cmn_department.department")),
      positions(roster.dataModule->connection, QStringLiteral("select * from hrms_staffpos.staffpos")),
      roles(roster.dataModule->connection, QStringLiteral("select * from adm_role.roles")),
      workerWrite(roster.dataModule->connection) {
    for (data::Dataset* table : {&departments, &positions, &roles}) table->setFieldSize(captionKey, 254);
    buildControls();
    // Runs after buildControls because it installs filters only on the children that exist at that
    // moment; a control created later would not be watched.
    watchWheelOverEditor();
}

void WorkerEditor::buildControls() {
    const refbooks::EditorFrame frame = refbooks::layOutEditor(*this, QStringLiteral("Данные о работнике"));
    fieldsGroup = frame.group;
    fieldsGroup->setObjectName(QStringLiteral("fieldsGroup"));
    nameBox = new QLineEdit(fieldsGroup);
    nameBox->setObjectName(QStringLiteral("nameBox"));
    nameBox->setMinimumWidth(320);
    departmentBox = lookupBox(QStringLiteral("departmentBox"), departments, fieldsGroup);
    positionBox = lookupBox(QStringLiteral("positionBox"), positions, fieldsGroup);
    roleBox = lookupBox(QStringLiteral("roleBox"), roles, fieldsGroup);
    frame.fields->addRow(QStringLiteral("ФИО"), nameBox);
    frame.fields->addRow(QStringLiteral("Подразделение"), departmentBox);
    frame.fields->addRow(QStringLiteral("Должность"), positionBox);
    frame.fields->addRow(QStringLiteral("Роль"), roleBox);
    saveButton = frame.saveButton;
    cancelButton = frame.cancelButton;
    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
}

// The wheel reaches whichever control lies under the pointer; the editor takes it first from
// every one of them, so it always steps the focused lookup box.
void WorkerEditor::watchWheelOverEditor() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Only the name is cleared: the lookup boxes keep their last choice, and workerId keeps its old
// value, which the INSERT path never reads.
int WorkerEditor::showForNew() {
    nameBox->clear();
    setWindowTitle(QStringLiteral("Заведение данных нового работника"));
    setTag(NewWorker);
    reopenLookupTables();
    return ui::showModal(*this);
}

// workerId is set before the dialog shows because saveStatement's UPDATE targets that id.
int WorkerEditor::showForChange(qint64 id, const QString& fio) {
    setWindowTitle(QStringLiteral("Изменение данных работника"));
    setTag(ChangeWorker);
    reopenLookupTables();
    nameBox->setText(fio);
    workerId = id;
    return ui::showModal(*this);
}

// Other workstations and applications change these tables, so each showing reads them afresh.
void WorkerEditor::reopenLookupTables() {
    for (data::Dataset* table : {&positions, &roles, &departments}) table->reopen();
}

void WorkerEditor::formActivate() { nameBox->setFocus(); }

void WorkerEditor::save() {
    // Spaces at either end are dropped, so a name of only spaces counts as empty.
    const QString name = nameBox->text().trimmed();
    if (name.isEmpty()) {
        ui::refuseEmpty(QStringLiteral("ФИО нужно заполнить!"), nameBox);
        return;
    }
    // textFits checks the name against the length of the fio column.
    if (!ui::textFits(name, data::column_sizes::fio, QStringLiteral("ФИО"))) return;
    if (workerWrite.execute(saveStatement(name)) == 0) {
        // Deleted on another workstation meanwhile: nothing was written, and the list, read
        // again when the editor closes, shows the worker gone.
        ui::showError(QStringLiteral(
            "Изменяемый работник не найден: возможно, его удалили с другого рабочего места. Изменения не сохранены."));
        reject();
        return;
    }
    accept();
}

// The position text is taken from departmentBox's caption. Any tag other than NewWorker produces
// the UPDATE by workerId. Text values go through sql::text and the id through sql::integer before
// they are joined into the statement.
QString WorkerEditor::saveStatement(const QString& name) const {
    const QString position = departmentBox->currentText();
    if (tag() == NewWorker) {
        return QStringLiteral("INSERT INTO accounts_dep.person (fio, s_staffpos_hl)VALUES(") +
               sql::text(name) + QStringLiteral(", ") + sql::text(position) + QStringLiteral(")");
    }
    return QStringLiteral("UPDATE accounts_dep.person SET fio=") + sql::text(name) +
           QStringLiteral(", s_staffpos_hl=") + sql::text(position) +
           QStringLiteral(" where accounts_dep.person.id=") + sql::integer(workerId);
}

// The box counts only if it is the focus widget itself. With focus anywhere else this returns
// nullptr, and the wheel behaves normally.
ui::LookupBox* WorkerEditor::focusedLookupBox() const {
    for (ui::LookupBox* box : {roleBox, positionBox, departmentBox})
        if (focusWidget() == box) return box;
    return nullptr;
}

// Every event except the wheel goes to the base filter.
bool WorkerEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return ui::Form::eventFilter(watched, event);
    ui::LookupBox* box = focusedLookupBox();
    // With no lookup box focused, the wheel goes on to the control under the pointer.
    if (!box) return false;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // A purely horizontal turn has no vertical delta and passes through unchanged.
    if (delta == 0) return false;
    // A turn toward the user (negative y) becomes Key_Down, and a turn away becomes Key_Up. Any
    // nonzero delta makes exactly one step, and returning true stops the control under the pointer
    // from also scrolling.
    QKeyEvent step(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &step);
    return true;
}
