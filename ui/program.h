#pragma once
// The program's start: the windows in their order, then the message loop.

// Creates the windows in the order the program relies on: the main window
// Form1 first (its global is set before its FormCreate runs), then Form2,
// Form3 and Form4. None is shown. From here on an error that escapes a
// handler is shown in the program's own words.
void CreateWindows();

// Destroys what CreateWindows made, last first, and clears the globals. The
// program itself leaves this to its end; tests use it to start afresh.
void DestroyWindows();

// Brings the process-wide state of every module back to its start values,
// each through the module's own reset: the configuration, the device codes,
// the default image, the comparators, the current output, the measurement,
// the hold of the windows during an operation,
// and the modules of the linearisation and of the link. The windows and what
// binds them are left alone: DestroyWindows clears those. For tests, which
// start each case from the program's start.
void ResetProgramState();

// The program's entry once the application object exists: sets up the
// platform, creates the windows, shows the main window and runs the message
// loop until it is closed. Returns the loop's exit code.
int ProgramBlock();
