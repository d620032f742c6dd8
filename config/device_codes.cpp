/*
 * Defines two process-wide device codes and zeroes both on reset.
 */
#include "config/device_codes.h"

std::uint8_t OutputCurveCode = 0;
std::uint8_t DescendingRangeFlag = 0;

void ResetDeviceCodes() {
  OutputCurveCode = 0;
  DescendingRangeFlag = 0;
}
