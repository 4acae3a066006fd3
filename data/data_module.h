#pragma once

#include "data/command.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QString>

// The shared data module: the one connection of the run and the datasets and commands that the
// windows share. Windows reach it through the one instance the start-up creates.
class DataModule {
public:
    explicit DataModule(data::ConnectionSettings settings = {});

    data::Connection connection;

    // The database's decimal separator, read from accounts_dep.ver by every version check;
    // empty until the first one.
    QString databaseDecimalSeparator;

    data::Dataset workers;
    data::Dataset products;
    data::Dataset pricedOperations;
    data::Dataset operationKinds;
    data::Dataset shift1Records;
    data::Dataset shift2Records;
    data::Dataset shift3Records;
    data::Dataset shift4Records;
    data::Dataset timesheetShift1;
    data::Dataset timesheetShift2;
    data::Dataset timesheetShift3;

    data::Command insertPricedOperation;
    data::Command updatePricedOperation;
    data::Command deletePricedOperation;

    // The shift dataset of shift 1..4; any other number means shift 1.
    data::Dataset& shiftRecords(int shift);

    // Runs `sql`, which returns one row with an integer column cnt. When the count is above zero,
    // shows `message` as an error and returns 1 (a duplicate exists); otherwise returns 0.
    int checkDuplicate(const QString& sql, const QString& message);

    // A number as the user typed it with its decimal separator (the first comma, or else the
    // first point) replaced by databaseDecimalSeparator.
    QString toDatabaseDecimal(const QString& text) const;
};
