#include "lin/characteristic.h"

#include <cmath>
#include <limits>

#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/spline.h"
#include "platform/dialogs.h"

std::uint8_t InputCurveCode = 0;
ReferenceCoefficients ReferenceWork;

void ResetCharacteristicState() {
  InputCurveCode = 0;
  ReferenceWork = {};
}

namespace {

constexpr long double kAbove = std::numeric_limits<long double>::infinity();

// One reference polynomial of a thermocouple: it holds for temperatures up to
// and including UpperSplit (a temperature equal to a split takes the lower set).
struct ReferenceSet {
  long double UpperSplit;
  std::int32_t Degree;
  long double Shift;
  long double Scale;
  long double C[21];  // microvolts; entries above the degree are 0
};

struct Thermocouple {
  int SetCount;
  ReferenceSet Sets[4];
};

// The coefficient sets the transmitter's linearisation is built on. They are
// the older reference functions on purpose: the values here are what the
// transmitters in the field expect, so they are kept exactly as they are.
const Thermocouple kThermocouples[9] = {
    // 0: type N
    {2,
     {{0, 8, 0, 1,
       {0, 2.6153540164E+01L, 1.0933114132E-02L, -9.391712847E-05L, -5.3592739285E-08L,
        -2.7406835184E-09L, -2.3370710645E-11L, -7.825068106E-14L, -9.5885491371E-17L}},
      {kAbove, 9, 0, 1,
       {0, 2.5897798582E+01L, 1.6656127713E-02L, 3.1234962101E-05L, -1.7248130773E-07L,
        3.652666592E-10L, -4.4390833504E-13L, 3.1553382729E-16L, -1.2150879468E-19L,
        1.9557197559E-23L}}}},
    // 1: type K (above 0 degrees the exponential term is added as well)
    {2,
     {{0, 10, 0, 1,
       {0, 3.9475433139E+01L, 2.7465251138E-02L, -1.6565406716E-04L, -1.5190912392E-06L,
        -2.4581670924E-08L, -2.4757917816E-10L, -1.5585276173E-12L, -5.9729921255E-15L,
        -1.2688801216E-17L, -1.1382797374E-20L}},
      {kAbove, 8, 0, 1,
       {-1.8533063273E+01L, 3.8918344612E+01L, 1.6645154356E-02L, -7.8702374448E-05L,
        2.2835785557E-07L, -3.5700231258E-10L, 2.9932909136E-13L, -1.2849848798E-16L,
        2.2239974336E-20L}}}},
    // 2: type T
    {2,
     {{0, 14, 0, 1,
       {0, 3.874077384E+01L, 4.4123932482E-02L, 1.1405238498E-04L, 1.9974406568E-05L,
        9.0445401187E-07L, 2.2766018504E-08L, 3.624740938E-10L, 3.8648924201E-12L,
        2.8298678519E-14L, 1.4281383349E-16L, 4.8833254364E-19L, 1.0803474683E-21L,
        1.3949291026E-24L, 7.9795893156E-28L}},
      {kAbove, 8, 0, 1,
       {0, 3.874077384E+01L, 3.3190198092E-02L, 2.0714183645E-04L, -2.1945834823E-06L,
        1.103190055E-08L, -3.0927581898E-11L, 4.5653337165E-14L, -2.761687804E-17L}}}},
    // 3: type J
    {2,
     {{760, 7, 0, 1,
       {0, 5.0372753027E+01L, 3.0425491284E-02L, -8.5669750464E-05L, 1.3348825735E-07L,
        -1.7022405966E-10L, 1.9416091001E-13L, -9.6391844859E-17L}},
      {kAbove, 5, 0, 1,
       {2.9721751778E+05L, -1.5059632873E+03L, 3.2051064215E+00L, -3.221017423E-03L,
        1.5949968788E-06L, -3.1239801752E-10L}}}},
    // 4: type E
    {2,
     {{0, 13, 0, 1,
       {0, 5.8695857799E+01L, 5.1667517705E-02L, -4.4652683347E-04L, -1.7346270905E-05L,
        -4.8719368427E-07L, -8.8896550447E-09L, -1.0930767375E-10L, -9.1784535039E-13L,
        -5.2575158521E-15L, -2.0169601996E-17L, -4.9502138782E-20L, -7.0177980633E-23L,
        -4.3671808488E-26L}},
      {kAbove, 9, 0, 1,
       {0, 5.8695857799E+01L, 4.3110945462E-02L, 5.7220358202E-05L, -5.4020668025E-07L,
        1.5425922111E-09L, -2.4850089136E-12L, 2.3389721459E-15L, -1.1946296815E-18L,
        2.5561127497E-22L}}}},
    // 5: type R
    {4,
     {{630, 7, 0, 1,
       {0, 5.289139E+00L, 1.391111E-02L, -2.400524E-05L, 3.620141E-08L, -4.464502E-11L,
        3.849769E-14L, -1.537264E-17L}},
      {1064, 3, 0, 1, {-2.641801E+02L, 8.046868E+00L, 2.989229E-03L, -2.687606E-07L}},
      {1665, 3, 1365, 300, {1.5540414E+04L, 4.2357773E+03L, 1.4693087E+01L, -5.221389E+01L}},
      {kAbove, 3, 1715, 50, {2.0416695E+04L, 6.6850914E+02L, -1.2301472E+01L, -2.7861521E+00L}}}},
    // 6: type S
    {4,
     {{630, 6, 0, 1,
       {0, 5.399578E+00L, 1.251977E-02L, -2.244822E-05L, 2.845216E-08L, -2.244058E-11L,
        8.505417E-15L}},
      {1064, 2, 0, 1, {-2.982448E+02L, 8.237553E+00L, 1.645391E-03L}},
      {1665, 3, 1365, 300, {1.3943439E+04L, 3.6398687E+03L, -5.0281206E+00L, -4.2450546E+01L}},
      {kAbove, 3, 1715, 50, {1.8113083E+04L, 5.6795375E+02L, -1.2112492E+01L, -2.8117589E+00L}}}},
    // 7: type B, one set for every temperature
    {1,
     {{kAbove, 8, 0, 1,
       {0, -2.467460162E-01L, 5.9102111169E-03L, -1.430712343E-06L, 2.150914975E-09L,
        -3.175780072E-12L, 2.4010367459E-15L, -9.0928148159E-19L, 1.3299505137E-22L}}}},
    // 8: type L, one set for every temperature
    {1,
     {{kAbove, 8, 0, 1,
       {0, 6.32175E+01L, 5.89073E-02L, -8.03773E-05L, 1.195515E-07L, -2.46058E-11L,
        -4.83261E-13L, 8.23504E-16L, -4.02693E-19L}}}},
};

// Resistance thermometers, T in degrees Celsius, result in ohms.
struct ResistanceConstants {
  long double R0;
  long double A;
  long double B;
  long double C;
  long double D;
};
const ResistanceConstants kPt100 = {100, 3.90802E-03L, -5.802E-07L, -4.2735E-12L, 0};
const ResistanceConstants kPt1000 = {1000, 3.90802E-03L, -5.802E-07L, -4.2735E-12L, 0};
const ResistanceConstants kNi100 = {100, 5.485E-03L, 6.65E-06L, 2.805E-11L, -2E-17L};
const ResistanceConstants kNi1000 = {1000, 5.485E-03L, 6.65E-06L, 2.805E-11L, -2E-17L};

void EvalThermocouple(int code) {
  const long double T = SensorIn;
  const Thermocouple& couple = kThermocouples[code];
  // Outside the sensor's range the outermost set applies.
  const ReferenceSet* set = &couple.Sets[couple.SetCount - 1];
  for (int s = 0; s < couple.SetCount; ++s) {
    if (T <= couple.Sets[s].UpperSplit) {
      set = &couple.Sets[s];
      break;
    }
  }
  for (int k = 0; k <= 20; ++k) ReferenceWork[k] = set->C[k];
  SensorOut = EvalReferencePolynomial(ReferenceWork, set->Degree, set->Shift, set->Scale);
}

void AddKExponentialTerm() {
  const long double T = SensorIn;
  const long double x = (T - 127) / 65;
  SensorOut = SensorOut + 125 * std::exp(-0.5L * (x * x)) * 1E-6L;
}

void EvalPlatinum(const ResistanceConstants& r) {
  const long double T = SensorIn;
  if (T <= 0)
    SensorOut = r.R0 * (1 + r.A * T + r.B * (T * T) + r.C * (T - 100) * (T * T * T));
  else
    SensorOut = r.R0 * (1 + r.A * T + r.B * (T * T));
}

void EvalNickel(const ResistanceConstants& r) {
  const long double T = SensorIn;
  SensorOut = r.R0 * (1 + r.A * T + r.B * (T * T) + r.C * (T * T * T * T) +
                      r.D * (T * T * T * T * T * T));
}

void EvalSquareRoot() {
  const long double T = SensorIn;
  const long double b = FitRangeBegin;
  const long double e = FitRangeEnd;
  if (T <= b || T >= e) {
    SensorOut = T;
    return;
  }
  // The fraction, times 100, the root, times the span, over 10, plus the start.
  SensorOut = std::sqrt((T - b) / (e - b) * 100) * (e - b) / 10 + b;
}

// Undefined codes, and the spline-file characteristic, which nothing in the
// program can produce: the old signal stays and the computation is stopped.
void RefuseCurve() {
  ShowInfo(QStringLiteral("Dany prubeh neni v programu jeste zadan"));
  FitError = 1;
}

}  // namespace

long double EvalReferencePolynomial(ReferenceCoefficients coefficients, std::int32_t degree,
                                    long double shift, long double scale) {
  long double acc = 0;
  for (std::int32_t k = degree; k >= 0; --k) {
    const long double u = (SensorIn - shift) / scale;
    acc = acc * u + coefficients[k];
  }
  return acc * 1E-6L;
}

void EvalSensorCharacteristic() {
  const std::uint8_t code = InputCurveCode;
  if (code <= CurveL) {
    EvalThermocouple(code);
    if (code == CurveK && SensorIn > 0) AddKExponentialTerm();
    return;
  }
  switch (code) {
    case CurvePt100: EvalPlatinum(kPt100); return;
    case CurvePt1000: EvalPlatinum(kPt1000); return;
    case CurveNi100: EvalNickel(kNi100); return;
    case CurveNi1000: EvalNickel(kNi1000); return;
    case CurvePointFileLine:
      SensorOut = InverseLine.Slope * SensorIn + InverseLine.Intercept;
      return;
    case CurveSquareRoot: EvalSquareRoot(); return;
    case CurveLinear: SensorOut = SensorIn; return;
    default: RefuseCurve(); return;
  }
}

void CheckRangeAgainstSensorLimits(long double lower, long double upper) {
  if (FitRangeBegin < lower) {
    ShowInfo(QStringLiteral("Prekrocena dolni mez"));
    SensorLimitError = 1;
  }
  if (FitRangeEnd > upper) {
    ShowInfo(QStringLiteral("Prekrocena horni mez"));
    SensorLimitError = 1;
  }
}
