#pragma once

#include "data/connection.h"

#include <QStringList>

// Starts the run: connects to the database named on the command line (`args` without the
// program name), creates every window, shows the login window and runs until the run ends.
// Returns the exit code.
int runProgram(const QStringList& args);

// The same run on the database `settings` name (the start-up benchmark's, on a port of its own).
int runProgramOn(const data::ConnectionSettings& settings);
