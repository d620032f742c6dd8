// Accuracy and cost of the two linearisations for every sensor over its whole
// range: the degree-4 polynomial and the 20-interval spline, each compared
// with the characteristic it inverts, and the time of one fit of each kind.
//
//   bench_lin [samples] [repetitions]

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lin/characteristic.h"
#include "lin/fit_setup.h"
#include "lin/fitvars.h"
#include "lin/sensorlimits.h"
#include "lin/polyfit.h"
#include "lin/spline.h"
#include "platform/dialogs.h"

namespace {

// Indexed by sensor code, so the order must follow the codes and there must be an entry for each
// one up to LastSensorCurve.
const char* const kSensorNames[] = {"N", "K", "T", "J", "E", "R", "S", "B", "L",
                                    "Pt100", "Pt1000", "Ni100", "Ni1000"};

void RunPolynomial(int code, long double begin, long double end) {
  // The step is a hundredth of the range, 1.5 for a range of 0 to 150, and fabs keeps it positive.
  // The degree 4 must agree with the one main passes to EvalPolynomialPowers.
  PrepareCharacteristicFit(code, begin, end, std::fabs(end - begin) / 100, 4);
  RunPolynomialLinearisation();
}

void RunSpline(int code, long double begin, long double end) {
  PrepareSplineFit(code, begin, end);
  RunSplineLinearisation();
}

// Largest |T - fit(f(T))| over `samples` equal steps of the range.
template <class Fit>
long double LargestError(int code, long double begin, long double end, int samples, Fit fit) {
  // The characteristic is evaluated through globals: the code selects the curve, SensorIn takes
  // the temperature and SensorOut holds the signal handed to the fit.
  InputCurveCode = static_cast<std::uint8_t>(code);
  long double worst = 0;
  for (int k = 0; k <= samples; ++k) {
    // Computed from k rather than by adding up a step, so rounding does not accumulate. Both ends
    // are included: 4 samples over 0 to 100 test 0, 25, 50, 75 and 100.
    const long double T = begin + (end - begin) * k / samples;
    SensorIn = T;
    EvalSensorCharacteristic();
    worst = std::max(worst, std::fabs(fit(SensorOut) - T));
  }
  return worst;
}

// The mean covers the preparation as well as the fit, since run does both. The steady clock keeps
// system time changes out of the figure.
template <class Run>
double MicrosecondsPerFit(int repetitions, Run run) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repetitions; ++r) run();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / repetitions;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int samples = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 200;
  DialogRecorder boxes;  // the fits' messages are counted, not shown

  std::printf("| sensor | range °C | poly deg 4 max err °C | poly boxes | spline 20 max err °C | "
              "poly fit µs | spline fit µs |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (int code = 0; code <= LastSensorCurve; ++code) {
    const long double begin = SplineRangeLimits[code].Lower;
    const long double end = SplineRangeLimits[code].Upper;

    boxes.Clear();
    RunPolynomial(code, begin, end);
    // Both kinds of fit report through FitError, so the polynomial's result is copied before the
    // spline fit runs.
    const bool polyOk = FitError == 0;
    const int polyBoxes = int(boxes.Texts().size());
    // The fitted coefficients are not passed along but kept in shared state, so each error is
    // measured directly after its own fit.
    const long double polyError = LargestError(code, begin, end, samples, [](long double S) {
      return EvalPolynomialPowers(4, S);
    });

    RunSpline(code, begin, end);
    const bool splineOk = FitError == 0;
    const long double splineError = LargestError(code, begin, end, samples, EvalSpline);

    // The timed repetitions can raise the same messages again; polyBoxes already holds the count
    // from the single fit above.
    boxes.Clear();
    const double polyTime = MicrosecondsPerFit(repetitions, [&] { RunPolynomial(code, begin, end); });
    const double splineTime = MicrosecondsPerFit(repetitions, [&] { RunSpline(code, begin, end); });

    // A failed fit still gets its row, with the mark in front of its error figure. The casts are
    // needed because %g takes a double, not a long double.
    std::printf("| %s | %g..%g | %s%.4g | %d | %s%.3g | %.1f | %.1f |\n", kSensorNames[code],
                double(begin), double(end), polyOk ? "" : "FAILED ", double(polyError), polyBoxes,
                splineOk ? "" : "FAILED ", double(splineError), polyTime, splineTime);
  }
  std::printf("\n%d samples per range; times are the mean of %d fits; \"poly boxes\" counts the\n"
              "monotonicity warnings of the polynomial fit (two boxes per falling step).\n",
              samples, repetitions);
  return 0;
}
