#pragma once
// The linearisation point file: the user's table of measured and desired
// values, read by the file chooser and used by the fits and the range checks.

#include <QString>

#include <cstdint>

#include "platform/indexed_array.h"
#include "platform/textfile.h"

class TOpenDialog;
class TForm;

// ---- process-wide state, 0 or empty at start
extern Array1<long double, 100> LinPointsMeasured;  // x_1..x_n
extern Array1<long double, 100> LinPointsDesired;   // y_1..y_n
extern std::uint8_t LinPointCount;                  // n
extern std::int32_t GridPointCount;  // points of the last file read to its end
extern std::int32_t SelectedDegree;  // the degree last taken from the method dialog
struct InverseLineT {
  long double Slope = 0;      // measured value per desired value
  long double Intercept = 0;
};
extern InverseLineT InverseLine;  // through (y_1, x_1) and (y_n, x_n)
extern TextFile PointFile;        // bound to the chosen file's name
extern std::int32_t FileOperationOk;  // the point file: 1 after it was read or found, 0 after a failure
extern bool PointTablesReady;         // what PointFileReady tells, below

// Every variable above back to its start value: 0, empty, PointFile closed
// and bound to no name.
void ResetPointFileState();

// ---- the file chooser
// The filter of the program's text-file dialogs: "*.txt" and "*.*".
inline const QString kTextFileFilter = QStringLiteral("*.txt|*.txt|*.*|*.*");
// Title, filter and initial folder of the point-file dialog. The main window
// sets its dialog up with it, and the chooser again before each choice.
void SetUpPointFileDialog(TOpenDialog& dialog);

// Lets the user choose a point file in `dialog`, reads it into the tables, shows
// the points in the method dialog Form4 and derives InverseLine. `mainWindow`
// is shown again when the dialog is closed on a refused file. FileOperationOk
// tells the caller the outcome (a cancelled dialog leaves it as it was).
void ChoosePointFile(TOpenDialog& dialog, TForm& mainWindow);

// True when the last point file whose reading began in this run was read to
// its end with at least two points and a finite InverseLine (first and last
// desired values differ): the tables then hold a whole, usable file. False at
// start, and from the moment a new file starts to be read until it has been
// accepted; a cancelled dialog or a file that cannot be opened changes nothing.
bool PointFileReady();
