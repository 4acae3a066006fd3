#pragma once

#include "data/command.h"
#include "data/decimal.h"
#include "refbooks/pick_receivers.h"
#include "ui/form.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class DataModule;
class JournalWindow;
struct Roster;
namespace data { class Dataset; }
namespace ui { class DatePicker; }

// The shift record editor: adds a record to the journal's date and shift (tag 1) or changes the
// journal's current record (tag 2). The worker and the priced operation come from the reference
// lists in picker mode; the record's price is the operation's price fixed at the moment it is
// picked. Saving writes the record and the worker's day cell of the monthly timesheet together.
class RecordEditor : public ui::Form, public WorkerPickReceiver, public OperationPickReceiver {
    Q_OBJECT

public:
    explicit RecordEditor(Roster& roster);

    QLineEdit* workerBox;
    QPushButton* pickWorkerButton;
    QLineEdit* operationBox;            // "Операция": mark; kind; type
    QPushButton* pickOperationButton;
    QLineEdit* quantityBox;
    QLineEdit* hoursBox;
    QLineEdit* colourBox;            // "Цвет", for paint operations only
    QLabel* colourLabel;
    ui::DatePicker* datePicker;
    QLineEdit* defectsBox;
    QLineEdit* basePriceBox;
    QLineEdit* finalPriceBox;
    QLineEdit* sumBox;
    QPushButton* saveButton;
    QPushButton* cancelButton;

    data::Command recordWrite;       // the record's insert or update

    // Kept between uses; replaced by the pickers and by the change prefill.
    qint64 workerId = 0;
    qint64 operationId = 0;
    qint64 productId = 0;
    data::Decimal finalPrice;

    void openForAdd();       // the journal's "Добавить"
    void openForChange();    // the journal's "Изменить"

    void pickWorker();
    void pickOperation();
    void receiveOperation(qint64 productId, qint64 operationId, const data::Decimal& finalPrice,
                          const QString& text) override;
    void receiveWorker(const QString& fio, qint64 id) override;

    void recomputePrices();
    void save();
    void formActivate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setColourEnabled(bool enabled);
    QWidget* firstEmptyField() const;
    std::optional<data::Decimal> listPriceOf(qint64 operation);
    bool numbersFit() const;
    JournalWindow& journal() const;
    int shift() const;
    data::Dataset& shiftDataset() const;
    QString duplicateCheckSql(const QString& colour) const;
    QString insertSql(const QString& price, const QString& colour) const;
    QString updateSql(const QString& price, const QString& colour) const;
    bool saveRecordAndDayCell(const QString& price, const QString& colour);
    void rereadJournal();
    void clearFields();

    Roster& roster_;
    DataModule& dm_;
    // The record being changed, fixed when the editor opens: the journal's current row may be
    // another record by the time "Запись" is pressed.
    qint64 changedRecordId_ = 0;
    // The list price of the operation the record has: "Цена база".
    std::optional<data::Decimal> basePrice_;
};
