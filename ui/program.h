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

// The program's entry once the application object exists: sets up the
// platform, creates the windows, shows the main window and runs the message
// loop until it is closed. Returns the loop's exit code.
int ProgramBlock();
