/*
 * Shows a shared dataset in a grid with a prefix search box and Add, Change, Delete and Exit
 * buttons, in one of two modes chosen by the tag. Tag 0 is list mode: add, change and remove are
 * left to the subclass. Any other tag is picker mode: Add and Delete are hidden, the change button
 * reads "Выбрать", and choosing hands the current row back and closes the dialog. openAsList and
 * openAsPicker reopen the dataset before the modal loop and close it after. PriceList instead
 * calls beginPicking and endPicking itself.
 */
#include "refbooks/reference_list.h"

#include "data/dataset.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/prefix_search.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace refbooks {

ReferenceList::ReferenceList(const QString& name, const QString& caption, data::Dataset& dataset,
                             const QList<ui::GridColumn>& columns, const Search& search)
    : ui::Form(name, caption), dataset_(dataset) {
    buildControls(columns, search);
}

void ReferenceList::buildControls(const QList<ui::GridColumn>& columns, const Search& search) {
    grid = new ui::DataGrid(QStringLiteral("grid"), this);
    grid->setColumns(columns);
    grid->setDataset(&dataset_);
    grid->setMinimumHeight(360);
    grid->setWidensToColumns(true);

    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setVisible(search.visible);
    // The search narrows dataset_ on search.field as the user types; search.visible sets only the
    // list-mode visibility, since beginPicking always shows the box.
    new ui::PrefixSearch(searchBox, dataset_, search.field, search.onlyTyping, search.match);

    addButton = ui::makeButton(this, QStringLiteral("addButton"), QStringLiteral("Добавить"));
    changeButton = ui::makeButton(this, QStringLiteral("changeButton"), QStringLiteral("Изменить"));
    deleteButton = ui::makeButton(this, QStringLiteral("deleteButton"), QStringLiteral("Удалить"));
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));
    addButton->setDefault(true);

    buttonRow_ = new QHBoxLayout;
    buttonRow_->addWidget(addButton);
    buttonRow_->addWidget(changeButton);
    buttonRow_->addWidget(deleteButton);
    buttonRow_->addStretch();
    buttonRow_->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(searchBox);
    layout->addLayout(buttonRow_);

    connect(addButton, &QPushButton::clicked, this, ui::guarded([this] { add(); }));
    connect(changeButton, &QPushButton::clicked, this, ui::guarded([this] { changeOrPick(); }));
    // A double-click goes through activateCurrentRow, which a subclass may override (the price
    // list opens norms there); the button always goes through changeOrPick.
    connect(grid, &ui::DataGrid::dblClick, this, ui::guarded([this] { activateCurrentRow(); }));
    connect(deleteButton, &QPushButton::clicked, this, ui::guarded([this] { deleteCurrentRow(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ReferenceList::addToButtonRow(QWidget* control) {
    // Each control goes right after "Удалить", so the later one sits nearer it: the price list
    // adds "Цены" then "Excel" and gets Удалить, Excel, Цены, with "Выход" still at the far end.
    buttonRow_->insertWidget(buttonRow_->indexOf(deleteButton) + 1, control);
}

// The dataset is read afresh: a picker may have left it open on what it read then.
void ReferenceList::openAsList() {
    setTag(0);
    dataset_.reopen();
    changeButton->setDefault(false);
    changeButton->setText(QStringLiteral("Изменить"));
    // A picker took the default role; list mode gives it back to "Добавить".
    addButton->setDefault(true);
    addButton->setVisible(true);
    deleteButton->setVisible(true);
    ui::showModal(*this);
    dataset_.close();
}

// The tag must not be 0: changeOrPick would take 0 as list mode.
void ReferenceList::openAsPicker(int tag, AfterPicking after) {
    beginPicking(tag);
    ui::showModal(*this);
    endPicking(after);
    dataset_.close();
}

void ReferenceList::beginPicking(int tag) {
    setTag(tag);
    dataset_.reopen();
    changeButton->setText(QStringLiteral("Выбрать"));
    addButton->setVisible(false);
    deleteButton->setVisible(false);
    changeButton->setDefault(true);
    searchBox->setVisible(true);
    searchBox->clear();
}

void ReferenceList::endPicking(AfterPicking after) {
    // Keep leaves the search box shown with its text, and "Выбрать" still the default.
    if (after == AfterPicking::Keep) return;
    changeButton->setDefault(false);
    searchBox->setVisible(false);
    // The box stays hidden from now on; a search left in it would go on narrowing the list
    // where nobody can see or undo it.
    searchBox->clear();
}

void ReferenceList::changeOrPick() {
    // A refused row keeps the list open; otherwise the dialog ends Accepted only if the row was
    // handed back, so with no receiver set it ends Rejected.
    if (tag() != 0) {
        if (!mayHandBackCurrentRow()) return;
        done(handBackCurrentRow() ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // An empty dataset has no row to change.
    if (!dataset_.isEmpty()) change();
}

void ReferenceList::deleteCurrentRow() {
    if (!dataset_.isEmpty()) remove();
}

void ReferenceList::formActivate() {
    if (!searchBox->isHidden()) searchBox->setFocus();
}

}  // namespace refbooks
