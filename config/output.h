#pragma once
// The current output and the correction of the primary value: the values the
// output's write works with and the transfers that store them. The handlers of
// the tab "Konf. an. výstupu" and of the correction buttons check their fields
// and call these; the write-all sequence runs those same handlers.
//
// The output's write takes OutputRangeStart/End from Edit1/Edit2 with their
// copies, then runs ComputeOutputRawEnds, ComputeOutputConstants (which reads
// the factory calibration) and WriteOutputConstants, in that order.
// Each step returns false when the write must end there; after a failed
// transfer the transport has told the user.

// ---- current output; singles, as the transmitter stores them, all 0 at start
extern float OutputRangeStart;      // parsed from Edit1, primary-value units
extern float OutputRangeEnd;        // parsed from Edit2
extern float OutputRangeStartCopy;  // taken right after parsing: what goes to EEPROM 60
extern float OutputRangeEndCopy;    // and to EEPROM 64
// The ends of the output range in the domain of the unlinearised signal; the
// gain is computed over their difference.
extern float OutputRangeRawStart;
extern float OutputRangeRawEnd;
// The factory calibration of the D/A converter (EEPROM 36..51): the D/A
// values that give the currents CurrentI1 and CurrentI2 (mA).
extern float DacValueI1;
extern float DacValueI2;
extern float CurrentI1;
extern float CurrentI2;
// The output constants (EEPROM 52 and 56).
extern float OutputValueAt4mA;
extern float OutputGain;

void ResetOutputState();

// The raw ends from OutputRangeStart and OutputRangeEnd. Where the transmitter
// linearises to the input's own characteristic (OutputCurveCode equals
// InputCurveCode) or maps the point file's line (InputCurveCode 14) they are
// the ends as entered; otherwise each end goes through the sensor
// characteristic chosen by InputCurveCode, and for a descending range
// (DescendingRangeFlag) the two are exchanged, so that the raw start is the
// smaller signal. False, with nothing set, when InputCurveCode names no
// characteristic the program has (the characteristic has said so).
bool ComputeOutputRawEnds();

// Reads the calibration (four reads of 4 bytes, 36, 40, 44, 48) and computes
// OutputValueAt4mA and OutputGain in extended precision on the singles.
// A calibration current outside its window (I1 1..6 mA, I2 18..22 mA) is
// reported and replaced by 4 or 20 mA. False, with nothing computed, when the
// raw ends are equal (or no finite numbers: nothing is read then), when a read
// fails, or when the constants come out as no finite single.
bool ComputeOutputConstants();

// Writes OutputConstantsBlock (value at 4 mA, gain, the two range copies),
// then DeviceRangeBlock; a failed first write stops before the second.
bool WriteOutputConstants();

// ---- correction of the primary value
// Writes PvCorrection (config/state.h), rounded to a single, to EEPROM 120.
bool WritePvCorrection();
