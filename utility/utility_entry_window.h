#pragma once

#include "data/dataset.h"
#include "data/decimal.h"
#include "refbooks/pick_receivers.h"
#include "ui/form.h"
#include "utility/nomenclature_picker.h"

#include <optional>

class QLineEdit;
class QPushButton;
struct Roster;
class DataModule;
namespace ui { class LookupBox; }

// The entry of one utility work: worker, nomenclature group, kind, hours and the kind's price
// per hour. It adds a work on the list's date or changes the list's current work; the list sets
// its mode and fields before each use and opens workKinds while it is shown.
class UtilityEntryWindow : public ui::Form, public WorkerPickReceiver, public NomenclaturePickReceiver {
    Q_OBJECT

public:
    explicit UtilityEntryWindow(Roster& roster);

    enum Mode { AddMode = 0, ChangeMode = 1 };

    QLineEdit* workerBox;
    QPushButton* pickWorkerButton;          // "..." picks the worker
    QLineEdit* nomenclatureBox;
    QPushButton* pickNomenclatureButton;          // "..." picks the nomenclature group
    ui::LookupBox* kindBox;   // the kind: 7777 or 7778
    QLineEdit* hoursBox;
    QLineEdit* priceBox;            // the kind's price per hour
    QLineEdit* sumBox;            // price times hours
    QPushButton* saveButton;
    QPushButton* exitButton;

    // The two utility work kinds with the price per hour of their norms.
    data::Dataset workKinds;

    qint64 nomenclatureId = 0;   // 0 = no group chosen
    qint64 workerId = 0;         // 0 = no worker chosen

    // What the list hands over to change one of its works.
    struct Work {
        QString fio;
        QString nomenclature;
        QString hours;
        qint64 nomenclatureId = 0;
        qint64 workerId = 0;
        qint64 kind = 0;
        qint64 id = 0;   // the work itself
    };
    void prepareForNew();
    void prepareForChange(const Work& work);

    void receiveWorker(const QString& fio, qint64 id) override;
    void receiveNomenclature(const QString& caption, qint64 id) override;

    void save();
    void pickWorker();
    void pickNomenclature();

private:
    void buildControls();
    void fill(const Work& work);
    void followChosenKind();
    void showPriceAndSum();
    std::optional<data::Decimal> chosenKindPrice() const;
    QString insertSql(qint64 kind, qint64 hours, const data::Decimal& price) const;
    QString updateSql(qint64 kind, qint64 hours, const data::Decimal& price) const;

    Roster& roster_;
    DataModule& dm_;
    // The work being changed, fixed when the window opens: the list's current row may be another
    // work by the time "Записать" is pressed.
    qint64 changedWorkId_ = 0;
};
