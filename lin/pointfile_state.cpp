/*
 * Defines the point tables and their state; LinPointCount fits eight bits because reading stops at
 * 100 points.
 */
#include "lin/pointfile.h"

Array1<long double, 100> LinPointsMeasured;
Array1<long double, 100> LinPointsDesired;
std::uint8_t LinPointCount = 0;
std::int32_t GridPointCount = 0;
std::int32_t SelectedDegree = 0;
InverseLineT InverseLine;
TextFile PointFile;
std::int32_t FileOperationOk = 0;
