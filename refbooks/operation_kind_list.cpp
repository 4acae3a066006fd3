#include "refbooks/operation_kind_list.h"

#include "data/data_module.h"
#include "refbooks/operation_kind_editor.h"
#include "refbooks/pick_receivers.h"
#include "ui/dialogs.h"
#include "ui/modal.h"
#include "ui/roster.h"

#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

QList<ui::GridColumn> kindColumns() {
    return {{QStringLiteral("Операции"), QStringLiteral("vid"), 309}};
}

}  // namespace

OperationKindList::OperationKindList(Roster& roster)
    : refbooks::ReferenceList(QStringLiteral("operationKindList"), QStringLiteral("Виды операций (8)"),
                              roster.dataModule->operationKinds, kindColumns(),
                              {QStringLiteral("vid"), true, false}),
      roster_(roster),
      dm_(*roster.dataModule) {
    // The list deletes and its editor writes through the dataset itself, row by its id.
    dm_.operationKinds.setUpdateTable(QStringLiteral("accounts_dep.vid_oper"), {QStringLiteral("id")});
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void OperationKindList::showAsList() {
    dm_.operationKinds.setFiltered(false);
    openAsList();
}

void OperationKindList::showAsPicker(OperationKindPickReceiver& receiver) {
    receiver_ = &receiver;
    const auto forget = qScopeGuard([this] { receiver_ = nullptr; });
    openAsPicker(1, AfterPicking::Restore);
}

bool OperationKindList::handBackCurrentRow() {
    if (!receiver_) return false;
    receiver_->receiveOperationKind(dm_.operationKinds.field(QStringLiteral("vid")).asString().trimmed(),
                                    dm_.operationKinds.field(QStringLiteral("id")).asInteger());
    return true;
}

void OperationKindList::add() {
    OperationKindEditor& editor = *roster_.operationKindEditor;
    editor.nameBox->clear();
    editor.setWindowTitle(QStringLiteral("Заведение нового вида операций"));
    editor.setTag(1);
    ui::showModal(editor);
}

void OperationKindList::change() {
    OperationKindEditor& editor = *roster_.operationKindEditor;
    editor.setWindowTitle(QStringLiteral("Изменение данных вида операции"));
    editor.setTag(2);
    // The list shows names cut to its column; the editor gets the whole name, so that saving it
    // unchanged does not shorten it.
    editor.nameBox->setText(dm_.operationKinds.wholeField(QStringLiteral("vid")).asString().trimmed());
    ui::showModal(editor);
}

void OperationKindList::remove() {
    if (!ui::confirmDelete(QStringLiteral("Удалить вид операции?"))) return;
    // A kind that priced operations use is kept by the database's key; its error stops here.
    dm_.operationKinds.deleteCurrent();
    dm_.operationKinds.reopen();
}
