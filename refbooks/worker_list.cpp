/*
 * Fills in ReferenceList's hooks for the shared workers dataset. Add and change open the shared
 * WorkerEditor modally and then reread the list; delete asks first and runs through the editor's
 * command. In picker mode the current worker's trimmed name and id go to the receiver given for
 * that one opening.
 */
#include "refbooks/worker_list.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "refbooks/pick_receivers.h"
#include "refbooks/worker_editor.h"
#include "ui/dialogs.h"
#include "ui/roster.h"

#include <QScopeGuard>

namespace {

const QString fioField = QStringLiteral("fio");
const QString idField = QStringLiteral("id");

QList<ui::GridColumn> workerColumns() {
    return {
        {QStringLiteral("ФИО"), fioField, 300},
        {QStringLiteral("Должность"), QStringLiteral("s_staffpos_hl"), 300},
    };
}

}  // namespace

// Searches by the start of fio, lets only typed characters and Backspace into the search box, and
// shows the box from the start.
WorkerList::WorkerList(Roster& roster)
    : refbooks::ReferenceList(QStringLiteral("workerList"), QStringLiteral("Список рабочих"),
                              roster.dataModule->workers, workerColumns(), {fioField, true, true}),
      roster_(roster),
      dm_(*roster.dataModule) {}

data::Dataset& WorkerList::workers() const { return dm_.workers; }

void WorkerList::showAsList() { openAsList(); }

// The worker pickers leave the buttons and the search box as they set them; list mode puts the
// buttons back.
void WorkerList::showAsPicker(int tag, WorkerPickReceiver& receiver) {
    receiver_ = &receiver;
    // The receiver lives only while openAsPicker runs. The guard clears it however the call ends,
    // so a later hand-back without an open picker finds nullptr and returns false.
    const auto forget = qScopeGuard([this] { receiver_ = nullptr; });
    openAsPicker(tag, AfterPicking::Keep);
}

bool WorkerList::handBackCurrentRow() {
    // An empty list or a missing receiver hands back nothing, so the picker closes without
    // accepting.
    if (workers().isEmpty() || !receiver_) return false;
    receiver_->receiveWorker(workers().field(fioField).asString().trimmed(),
                             workers().field(idField).asInteger());
    return true;
}

void WorkerList::add() {
    roster_.workerEditor->showForNew();
    workers().reopen();
}

void WorkerList::change() {
    // The row number is taken before the editor opens, because reopenAtRow rereads the dataset
    // afterwards.
    const int row = workers().recNo();
    roster_.workerEditor->showForChange(workers().field(idField).asInteger(),
                                 workers().field(fioField).asString().trimmed());
    reopenAtRow(row);
}

void WorkerList::remove() {
    if (!ui::confirmDelete(QStringLiteral("Удалить работника?"))) return;
    const int row = workers().recNo();
    // The delete uses the editor's command, so it reaches the same connection as the editor's
    // writes.
    roster_.workerEditor->workerWrite.execute(QStringLiteral("delete from accounts_dep.person where id =") +
                                      sql::integer(workers().field(idField).asInteger()));
    reopenAtRow(row);
}

// Back to the same row number; past the end of a shorter list, the last row.
void WorkerList::reopenAtRow(int recNo) {
    workers().reopen();
    // An empty list is not positioned at all.
    if (!workers().isEmpty()) workers().setRecNo(recNo);
}
