#pragma once
// Device codes of the configuration that more than one sequence reads. The
// write-all derives them at every click of "&Uložit vše do převodníku", the
// read-all loads them from the transmitter; both start at 0.
//
// InputCurveCode, the selector of the sensor characteristic, lives with the
// characteristic (lin/characteristic.h).

#include <cstdint>

// The characteristic the transmitter linearises to (EEPROM 409).
extern std::uint8_t OutputCurveCode;
// 1 when the range start is not below the range end (equal ends included).
extern std::uint8_t DescendingRangeFlag;

void ResetDeviceCodes();
