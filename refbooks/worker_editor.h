#pragma once

#include "data/command.h"
#include "data/dataset.h"
#include "ui/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
struct Roster;
namespace ui { class LookupBox; }

// The worker editor: a new worker, or the name and position text of one already listed.
// The lookup boxes keep their choice from one use to the next; neither mode sets them from the
// worker's stored data.
class WorkerEditor : public ui::Form {
    Q_OBJECT

public:
    explicit WorkerEditor(Roster& roster);

    enum Mode { NewWorker = 1, ChangeWorker = 2 };

    QGroupBox* fieldsGroup;
    QLineEdit* nameBox;
    ui::LookupBox* departmentBox;    // its caption is stored as the position text
    ui::LookupBox* positionBox;      // offered for choice; not stored
    ui::LookupBox* roleBox;         // offered for choice; not stored
    QPushButton* saveButton;
    QPushButton* cancelButton;

    data::Dataset departments;
    data::Dataset positions;
    data::Dataset roles;
    data::Command workerWrite;   // the editor's writes, and the list's delete

    qint64 workerId = 0;   // the worker being changed

    // Prepare the editor and show it modally; return its result.
    int showForNew();
    int showForChange(qint64 id, const QString& fio);

    void formActivate() override;
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void watchWheelOverEditor();
    void reopenLookupTables();
    QString saveStatement(const QString& name) const;
    ui::LookupBox* focusedLookupBox() const;
};
