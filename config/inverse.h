#pragma once
// The inverse of a sensor characteristic: the input value (°C) at which the
// characteristic gives a wanted signal, found by halving a search interval.
// Put the signal into InverseTarget and the characteristic code into
// FitCurveType, call vypocet_inverz, read the input from InverseResult. The
// characteristic itself is evaluated by EvalSensorCharacteristic, which takes
// its curve from InputCurveCode; the caller sets both codes alike.

#include <cstdint>

// ---- process-wide state, 0 at start
extern long double InverseTarget;  // the characteristic's output whose input is sought
extern long double InverseResult;  // the input found
struct InverseBoundsT {
  long double Lower = 0;  // °C
  long double Upper = 0;
  bool operator==(const InverseBoundsT&) const = default;
};
// The search interval of the last sensor code searched; kept between calls.
extern InverseBoundsT InverseBounds;
void ResetInverseState();

// The halvings the search makes at most. The bounds are held as singles, so
// after about 30 halvings the interval cannot shrink further; a search that
// has not met its stop rule by then never will.
inline constexpr int kInverseMaxHalvings = 64;

// Linear (16): InverseResult := InverseTarget. Sensor codes 0..12: bisection
// over the sensor's search interval until the characteristic is within
// (Upper - Lower) / 10^7 of the target; InverseResult := the last midpoint
// truncated toward zero to 3 decimals. False, with a message and
// InverseResult unchanged, when the search cannot meet its rule (target
// outside the characteristic's values there) or the code has no inverse.
bool vypocet_inverz();
