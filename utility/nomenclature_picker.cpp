/*
 * Lets the user choose a nomenclature group from a grid over level-2 classifier items, narrowed by
 * text typed into a search box, and hands the group's name and id to a receiver. pick stores the
 * receiver, opens the dataset and shows the form modally. A scope guard then clears the receiver
 * and closes the dataset, however the showing ends. The pick button and a double-click on the grid
 * both call pickCurrent, which reads the current row and accepts. Exit rejects without handing
 * anything back.
 */
#include "utility/nomenclature_picker.h"

#include "data/data_module.h"
#include "ui/data_grid.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/prefix_search.h"
#include "ui/roster.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString captionField = QStringLiteral("s_caption");

}  // namespace

NomenclaturePicker::NomenclaturePicker(Roster& roster)
    : ui::Form(QStringLiteral("nomenclaturePicker"), QStringLiteral("Номенклатура (26)")),
      nomenclatureGroups(roster.dataModule->connection,
           QStringLiteral("select * from cmn_classifier.item where id_level=2 order by s_caption")) {
    // Field sizes are set once here, before pick ever opens the dataset.
    nomenclatureGroups.setFieldSize(QStringLiteral("s_code"), 254);
    nomenclatureGroups.setFieldSize(captionField, 254);
    nomenclatureGroups.setFieldSize(QStringLiteral("s_description"), 4000);
    nomenclatureGroups.setFieldSize(QStringLiteral("b_excluded"), 5);
    buildControls();
}

void NomenclaturePicker::buildControls() {
    groupGrid = new ui::DataGrid(QStringLiteral("groupGrid"), this);
    groupGrid->setColumns({{QStringLiteral("Наименование"), captionField, 365}});
    groupGrid->setDataset(&nomenclatureGroups);
    groupGrid->setMinimumHeight(360);
    groupGrid->setWidensToColumns(true);

    pickButton = ui::makeButton(this, QStringLiteral("pickButton"), QStringLiteral("Выбрать"));
    pickButton->setDefault(true);
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    // Every key that types nothing is consumed, so Up and Down move the list and the text stays.
    new ui::PrefixSearch(searchBox, nomenclatureGroups, captionField, true);
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pickButton);
    bottom->addWidget(searchBox, 1);
    bottom->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupGrid, 1);
    layout->addLayout(bottom);

    connect(pickButton, &QPushButton::clicked, this, ui::guarded([this] { pickCurrent(); }));
    connect(groupGrid, &ui::DataGrid::dblClick, this, ui::guarded([this] { pickCurrent(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void NomenclaturePicker::pick(NomenclaturePickReceiver& receiver) {
    receiver_ = &receiver;
    // The guard runs on every way out of pick, including an error from open or from the modal
    // showing, so a pickCurrent outside a showing finds no receiver.
    const auto forget = qScopeGuard([this] {
        receiver_ = nullptr;
        nomenclatureGroups.close();
    });
    // Opened before showing so the grid has rows as the form appears; if open fails, showModal is
    // never reached and the guard still runs.
    nomenclatureGroups.open();
    ui::showModal(*this);
}

// The search box gets the focus on each activation, so typing narrows the list at once and Up and
// Down move the grid's current row.
void NomenclaturePicker::formActivate() { searchBox->setFocus(); }

// A list narrowed to nothing hands back no group (id 0, no name): the entry refuses to save that.
void NomenclaturePicker::pickCurrent() {
    // Without a receiver the form still accepts and closes, handing nothing back.
    if (receiver_)
        receiver_->receiveNomenclature(nomenclatureGroups.field(captionField).asString(), nomenclatureGroups.field(QStringLiteral("id")).asInteger());
    accept();
}
