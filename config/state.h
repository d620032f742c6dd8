#pragma once
// The configuration held while the user edits it: the process-wide values of
// the main window's handlers, one configuration at a time. All start at zero
// (DividerRatio at 1.0, set by the main window's creation).

#include <QString>
#include <cstdint>

#include "platform/indexed_array.h"

// ---- serial-port choice
// The port last read from or stored into the registry, 0..7 for COM1..COM8.
extern std::uint16_t ComPortIndex;

// ---- input kind
extern std::uint8_t PvUnitCode;                 // HART unit of the primary value
extern QString InputKindCopy;                   // the last accepted input kind
extern std::uint8_t FileLinearisationPrepared;  // "ze souboru" went through the file chooser
extern QString RangeUnitText;                   // the unit named in the range messages

// ---- value fields
extern long double RangeStart;
extern long double RangeEnd;
extern Array1<float, 4> DeviceRangeBlock;  // start, end, start, end - start
extern long double DampingTime;
extern float DampingTimeSingle;  // the copy the transmitter stores
extern float DampingCoefficient;
extern long double SenseResistor;
extern long double DividerRatio;
extern long double MaxValue;
extern long double PvCorrection;
extern Array1<long double, 2> AllowedRange;  // lower, upper
extern long double MinimumSpan;
extern std::uint8_t StartOutOfRangeFlag;
extern std::uint8_t EndOutOfRangeFlag;
extern std::uint8_t InvertedRangeFlag;
extern std::uint8_t SpanErrorFlag;
extern std::uint8_t DecimalSeparatorIsPoint;

// ---- configuration file
// 1 after the last save or load of a configuration file went through, 0 after
// one that failed; the point file keeps its own outcome (FileOperationOk).
extern std::int32_t ConfigFileOperationOk;

// Every value above back to its start value, as before the main window's
// creation. A value added above is added to the reset too.
void ResetConfigurationState();
