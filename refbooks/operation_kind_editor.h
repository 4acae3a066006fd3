#pragma once

#include "ui/form.h"

class QLineEdit;
class QPushButton;
struct Roster;
class DataModule;

// The operation kind editor: the name of a new kind (tag 1) or of the current row of operationKinds
// (tag 2), written through the dataset. The list sets the caption, the tag and the name.
class OperationKindEditor : public ui::Form {
    Q_OBJECT

public:
    explicit OperationKindEditor(Roster& roster);

    QLineEdit* nameBox;
    QPushButton* saveButton;
    QPushButton* cancelButton;

    void formActivate() override;

    void save();

private:
    void buildControls();
    QString duplicateCheckSql(const QString& name) const;
    void writeName(const QString& name);

    DataModule& dm_;
};
