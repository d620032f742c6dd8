#include "lin/pointfile.h"

#include "platform/exceptions.h"

Array1<long double, 100> LinPointsMeasured;
Array1<long double, 100> LinPointsDesired;
std::uint8_t LinPointCount = 0;
std::int32_t GridPointCount = 0;
std::int32_t SelectedDegree = 0;
InverseLineT InverseLine;
TextFile PointFile;
std::int32_t FileOperationOk = 0;
bool PointTablesReady = false;

void ResetPointFileState() {
  LinPointsMeasured = {};
  LinPointsDesired = {};
  LinPointCount = 0;
  GridPointCount = 0;
  SelectedDegree = 0;
  InverseLine = {};
  // A file left open by an interrupted read is closed; its error no longer
  // concerns anyone.
  try {
    if (PointFile.IsOpen()) PointFile.Close();
  } catch (const EInOutError&) {
  }
  PointFile.Assign(QString());
  FileOperationOk = 0;
  PointTablesReady = false;
}
