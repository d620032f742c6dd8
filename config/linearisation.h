#pragma once
// The linearisation that the write-all sends: the firmware number that decides
// between polynomial and segment table, the fits that compute it, the table of
// 20 segments the transmitter evaluates, and the writers that put polynomial,
// table and kind byte into the EEPROM.
//
// The fits run before the write-all asks for confirmation, so that every box
// they show (deviation, monotonicity, fit errors) comes before that question.

#include <QString>

#include <cstdint>

#include "platform/indexed_array.h"

// ---- process-wide state, all zero at start (ResetLinearisationState)

// The first byte of EEPROM 262; 0 and 255 read as 12. Firmware 12 carries a
// polynomial, every other firmware a segment table.
extern std::uint8_t FirmwareNumber;
inline constexpr std::uint8_t kPolynomialFirmware = 12;

// One interval of the segment table: its start x_r (raw input signal) and the
// cubic in u = signal - x_r, highest power first: k0 + k1 u + k2 u^2 + k3 u^3.
struct SegmentRecordT {
  float Start = 0;
  float K3 = 0;
  float K2 = 0;
  float K1 = 0;
  float K0 = 0;
  bool operator==(const SegmentRecordT&) const = default;
};
inline constexpr int kSegmentCount = 20;
// 20 records, always full (the last interval repeated), and the end of the
// last interval. Kept until the next straight-segment computation or
// BuildSegmentTable.
struct SegmentTableT {
  Array1<SegmentRecordT, kSegmentCount> Records;
  float EndKnot = 0;
  bool operator==(const SegmentTableT&) const = default;
};
extern SegmentTableT SegmentTable;

// The largest deviation of the last fitted linearisation from the
// characteristic, in the range's unit, over the points the fit walks; and
// the bound above which the technician is told before the confirmation:
// a thousandth of the range. A sound fit misses by far less, so a miss above
// it points at too few intervals or too low a degree for the range.
extern long double LinearisationDeviation;
inline constexpr long double kDeviationBoundOfSpan = 0.001L;

void ResetLinearisationState();

// ---- the firmware number
// 0 and 255 (an unprogrammed cell) stand for 12.
std::uint8_t FirmwareFromByte(std::uint8_t stored);
// Reads EEPROM 262 into FirmwareNumber; false when the transfer failed.
bool ReadFirmwareNumber();

// ---- the computations
// The fits of the linearisation module, started with the fit variables as set by the caller.
void FitPolynomialLinearisation();
void FitSplineLinearisation();

// Straight segments through the points of the point file (method 1 of
// "ze souboru"): reverses a descending list in place, warns once about a
// falling step, fills SegmentTable. A point count outside 2..21, a zero step
// or an arithmetic failure shows its box, sets FitError to 1 and leaves
// SegmentTable as it was.
void BuildStraightSegmentTable();

// The spline result as SegmentTable; an interval count outside 1..20 gets its
// box and leaves the table as it was.
void BuildSegmentTable();

// Method of "ze souboru", the item of the method dialog's Zpus_lin.
enum LinearisationMethod : int { MethodPolynomial = 0, MethodStraightSegments = 1 };

// The stage between the device codes and the confirmation: given the text of
// Linearizace and the method, refuses what firmware 12 cannot carry, sets
// LinearisationMode for the fitting modes and runs the fit. False when the
// click is to end (the box has been shown).
bool ComputeLinearisation(const QString& linearisation, int method);

// After a fit over a characteristic: the box with the largest deviation when
// it exceeds the bound. span is the range the fit covered.
void ReportLinearisationDeviation(long double span);

// ---- the writers; each returns whether its last transfer succeeded
// Degree to 127, coefficients highest power first from 128; stops at the
// first failed transfer.
bool WritePolynomialLinearisation();
// The 20 records and the end knot, one transfer each; stops at the first
// failure.
bool WriteSegmentTable();
bool WriteLinearisationKindNone();
bool WriteLinearisationKindPolynomial();
bool WriteLinearisationKindTable();
