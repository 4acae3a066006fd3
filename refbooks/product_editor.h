#pragma once

#include "data/dataset.h"
#include "ui/form.h"

class QLineEdit;
class QPushButton;
struct Roster;
class DataModule;
namespace ui { class LookupBox; }

// The product editor: mark, factor and nomenclature group of a new product (tag 1) or of the
// current row of products (tag 2), written to the goods register. The list sets the caption, the
// tag and the fields, and opens `nomenclatureGroups` while the editor is shown.
class ProductEditor : public ui::Form {
    Q_OBJECT

public:
    explicit ProductEditor(Roster& roster);

    QLineEdit* markBox;
    QLineEdit* factorBox;         // "Расценка": the factor massa
    ui::LookupBox* nomenclatureBox;   // the nomenclature group
    QPushButton* saveButton;
    QPushButton* cancelButton;

    // The nomenclature groups: the classifier's items of level 2, by caption.
    data::Dataset nomenclatureGroups;

    void formActivate() override;

    void save();

private:
    void buildControls();
    QWidget* firstEmptyField() const;
    qint64 groupId() const;
    QString duplicateCheckSql(const QString& mark) const;
    QString insertSql(const QString& mark, const QString& massa) const;
    QString updateSql(const QString& mark, const QString& massa) const;
    qint64 currentProductId() const;

    DataModule& dm_;
};
