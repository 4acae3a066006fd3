/*
 * Edits one priced operation: its product, its operation kind and its type. The product and kind
 * lists are opened as pickers and call back into this editor with a name and an id. The combo box
 * index is stored as naimen. save refuses an unpicked product or kind and refuses a combination of
 * kind, type and product that another priced operation already has. It then inserts a row with a
 * zero price (tag 1) or updates the row operationId, reopens pricedOperations and accepts. An
 * update that finds no row shows an error and rejects instead.
 */
#include "refbooks/price_editor.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "refbooks/editor_frame.h"
#include "refbooks/operation_kind_list.h"
#include "refbooks/product_list.h"
#include "ui/dialogs.h"
#include "ui/entry_checks.h"
#include "ui/guard.h"
#include "ui/roster.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString duplicateMessage = QStringLiteral("Операция с такими параметрами уже заведена!");
const QString operationGoneMessage = QStringLiteral(
    "Изменяемая расценка не найдена: возможно, её удалили с другого рабочего места. Изменения не сохранены.");

// A read-only box the Tab key passes by, with its "..." button beside it.
QLayout* pickerRow(QLineEdit* box, QPushButton* button) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setMinimumWidth(300);
    button->setFixedWidth(30);
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
}

}  // namespace

PriceEditor::PriceEditor(Roster& roster)
    : ui::Form(QStringLiteral("priceEditor"), QStringLiteral("Form10")), roster_(roster), dm_(*roster.dataModule) {
    buildControls();
}

void PriceEditor::buildControls() {
    productBox = new QLineEdit(this);
    productBox->setObjectName(QStringLiteral("productBox"));
    pickProductButton = ui::makeButton(this, QStringLiteral("pickProductButton"), QStringLiteral("..."));
    operationKindBox = new QLineEdit(this);
    operationKindBox->setObjectName(QStringLiteral("operationKindBox"));
    pickOperationKindButton = ui::makeButton(this, QStringLiteral("pickOperationKindButton"), QStringLiteral("..."));
    typeBox = new QComboBox(this);
    typeBox->setObjectName(QStringLiteral("typeBox"));
    typeBox->addItems({QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")});

    const refbooks::EditorFrame frame = refbooks::layOutEditor(*this, QStringLiteral("Цена операции"));
    frame.fields->addRow(ui::makeLabel(frame.group, QStringLiteral("Марка изделия"), productBox), pickerRow(productBox, pickProductButton));
    frame.fields->addRow(ui::makeLabel(frame.group, QStringLiteral("Операция"), operationKindBox), pickerRow(operationKindBox, pickOperationKindButton));
    frame.fields->addRow(QStringLiteral("Вид"), typeBox);
    saveButton = frame.saveButton;
    cancelButton = frame.cancelButton;
    // The tab order runs over the buttons and the combo box only, starting at the product button
    // that formActivate focuses; the read-only boxes are reached by mouse alone.
    setTabOrder(pickProductButton, pickOperationKindButton);
    setTabOrder(pickOperationKindButton, typeBox);
    setTabOrder(typeBox, saveButton);
    setTabOrder(saveButton, cancelButton);

    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(pickProductButton, &QPushButton::clicked, this, ui::guarded([this] { pickProduct(); }));
    connect(pickOperationKindButton, &QPushButton::clicked, this, ui::guarded([this] { pickOperationKind(); }));
}

void PriceEditor::formActivate() { pickProductButton->setFocus(); }

void PriceEditor::pickProduct() { roster_.productList->showAsPicker(*this); }

// The kind list keeps this editor as its receiver only while the picker is open, and its choice
// arrives through receiveOperationKind.
void PriceEditor::pickOperationKind() { roster_.operationKindList->showAsPicker(*this); }

void PriceEditor::receiveProduct(const QString& marka, qint64 id) {
    productBox->setText(marka);
    // Only the ids go into the SQL; the box text is used only to tell whether a pick was made.
    productId = id;
}

void PriceEditor::receiveOperationKind(const QString& vid, qint64 id) {
    operationKindBox->setText(vid);
    kindId = id;
}

// After "where vid=": "3 and naimen=0 and i_id=12", the operation kind, the product type and the product.
QString PriceEditor::combination(int naimen) const {
    return sql::integer(kindId) + QStringLiteral(" and naimen=") +
           sql::integer(naimen) + QStringLiteral(" and i_id=") + sql::integer(productId);
}

void PriceEditor::save() {
    // Reset first, so after a refusal or an update it reads 0; only a completed insert sets it.
    createdOperationId_ = 0;
    // The item's index is the stored type: 0 for "Готовая продукция", 1 for "Заготовки".
    const int naimen = typeBox->currentIndex();
    if (productBox->text().trimmed().isEmpty() || operationKindBox->text().trimmed().isEmpty()) {
        // The product and the kind come from their lists: the focus goes to the button that opens one.
        ui::refuseEmpty(QStringLiteral("Все поля должны быть заполнены!"),
                        productBox->text().trimmed().isEmpty() ? pickProductButton : pickOperationKindButton);
        return;
    }
    if (tag() == 1) {
        if (dm_.checkDuplicate(QStringLiteral("select count(ID) as cnt from accounts_dep.OPER where vid=") + combination(naimen),
                           duplicateMessage) == 1)
            return;
        // The new operation is stored with cena_new 0.
        dm_.insertPricedOperation.execute(QStringLiteral("insert into accounts_dep.oper(vid, naimen, i_id, cena_new)values (") +
                             sql::integer(kindId) + QStringLiteral(", ") + sql::integer(naimen) +
                             QStringLiteral(", ") + sql::integer(productId) + QStringLiteral(", 0)"));
        // The id the insert was given, read in the same session: never the largest id, which
        // another workstation may have taken in between.
        data::Dataset control(dm_.connection);
        control.close();
        control.setSql(QStringLiteral("select lastval() as id"));
        control.open();
        createdOperationId_ = control.field(QStringLiteral("id")).asInteger();
        control.close();
    } else {
        // The row's own id is excluded, so saving an unchanged combination does not count as a
        // duplicate.
        if (dm_.checkDuplicate(QStringLiteral("select count(*) as cnt from accounts_dep.OPER where vid=") + combination(naimen) +
                               QStringLiteral(" and id<>") + sql::integer(operationId),
                           duplicateMessage) == 1)
            return;
        // execute returns the number of rows the update touched, and 0 means no row with
        // operationId is left.
        const int changed = dm_.updatePricedOperation.execute(
            QStringLiteral("update accounts_dep.oper set vid=") + sql::integer(kindId) + QStringLiteral(", naimen=") +
            sql::integer(naimen) + QStringLiteral(",  i_id=") + sql::integer(productId) +
            QStringLiteral(" where id=") + sql::integer(operationId));
        if (changed == 0) {
            // Deleted on another workstation meanwhile: nothing was written. The list shows it
            // gone, and the editor closes, as there is nothing left to change.
            dm_.pricedOperations.reopen();
            ui::showError(operationGoneMessage);
            reject();
            return;
        }
    }
    // Reopened before closing so the list shows the inserted or changed row.
    dm_.pricedOperations.reopen();
    accept();
}
