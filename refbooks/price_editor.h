#pragma once

#include "refbooks/pick_receivers.h"
#include "ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct Roster;
class DataModule;

// The operation price editor: a new priced operation (tag 1) or a change of one (tag 2), joining
// a product chosen in the product list, an operation kind chosen in the operation kind list and a
// product type. The price list sets the caption, the tag and the fields before showing it.
class PriceEditor : public ui::Form, public ProductPickReceiver, public OperationKindPickReceiver {
    Q_OBJECT

public:
    explicit PriceEditor(Roster& roster);

    QLineEdit* productBox;        // "Марка изделия": the product chosen
    QPushButton* pickProductButton;    // "...": the product list as a picker
    QLineEdit* operationKindBox;        // "Операция": the operation kind chosen
    QPushButton* pickOperationKindButton;    // "...": the operation kind list as a picker
    QComboBox* typeBox;    // "Вид": its index is naimen
    QPushButton* saveButton;
    QPushButton* cancelButton;

    // Kept from one use to the next; only the pickers and the change opener set them.
    qint64 productId = 0;
    qint64 kindId = 0;
    qint64 operationId = 0;   // the priced operation changed (tag 2)

    // The id of the priced operation the last save inserted; 0 when it inserted none.
    qint64 createdOperationId() const { return createdOperationId_; }

    void formActivate() override;

    void save();
    void pickProduct();
    void pickOperationKind();

    void receiveProduct(const QString& marka, qint64 id) override;
    void receiveOperationKind(const QString& vid, qint64 id) override;

private:
    void buildControls();
    QString combination(int naimen) const;

    Roster& roster_;
    DataModule& dm_;
    qint64 createdOperationId_ = 0;
};
