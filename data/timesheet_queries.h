#pragma once

#include <QString>

namespace data {

// The monthly timesheet of shift 1, 2 or 3 with each worker's hours, earnings and average piece
// rate: the text of the timesheet grids of shifts 1..3 (parameters mnth, yea, date1, date2).
QString timesheetGridQuery(int shift);

// The hours of all shifts summed per worker name and day: the printed timesheet's dataset
// (parameters mnth, yea).
QString timesheetPrintQuery();

// The hours of one date per shift and worker, read by the rebuild (parameter data).
QString timesheetDayQuery();

}  // namespace data
