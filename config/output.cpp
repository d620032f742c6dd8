#include "config/output.h"

#include <QString>

#include <cmath>

#include "config/devicecodes.h"
#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "platform/dialogs.h"

float OutputRangeStart = 0;
float OutputRangeEnd = 0;
float OutputRangeStartCopy = 0;
float OutputRangeEndCopy = 0;
float OutputRangeRawStart = 0;
float OutputRangeRawEnd = 0;
float DacValueI1 = 0;
float DacValueI2 = 0;
float CurrentI1 = 0;
float CurrentI2 = 0;
float OutputValueAt4mA = 0;
float OutputGain = 0;

void ResetOutputState() {
  OutputRangeStart = 0;
  OutputRangeEnd = 0;
  OutputRangeStartCopy = 0;
  OutputRangeEndCopy = 0;
  OutputRangeRawStart = 0;
  OutputRangeRawEnd = 0;
  DacValueI1 = 0;
  DacValueI2 = 0;
  CurrentI1 = 0;
  CurrentI2 = 0;
  OutputValueAt4mA = 0;
  OutputGain = 0;
}

namespace {

// The output spans 4..20 mA. The constants are singles, like the operands.
constexpr float kOutputStartMa = 4.0f;
constexpr float kOutputSpanMa = 16.0f;

// The windows in which a calibration current is believed, and what is used
// in place of one outside it.
struct CalibrationWindow {
  float Lower;
  float Upper;
  float Substitute;
  const char* Message;
};
constexpr CalibrationWindow kWindowI1{1.0f, 6.0f, 4.0f, "špatně přečtená konstanta I1 z převodníku"};
constexpr CalibrationWindow kWindowI2{18.0f, 22.0f, 20.0f, "špatně přečtená konstanta I2 z převodníku"};

// Equal raw ends leave the gain without a value. A raw end or a D/A value
// that is no finite number (a typed number beyond the singles, a signal the
// characteristic cannot give, a damaged calibration) gives it none either.
const QString kNoSpanMessage = QStringLiteral(
    "Počátek a konec výstupního rozsahu dávají stejný signál, výstup nelze nastavit. "
    "Do převodníku nebylo nic zapsáno.");
const QString kNoConstantsMessage = QStringLiteral(
    "Konstanty výstupu nevycházejí jako čísla, zkontrolujte výstupní rozsah a kalibraci převodníku. "
    "Do převodníku nebylo nic zapsáno.");

// A NaN is outside every window.
void CheckCalibrationCurrent(float& current, const CalibrationWindow& window) {
  if (current >= window.Lower && current <= window.Upper) return;
  ShowInfo(QString::fromUtf8(window.Message));
  current = window.Substitute;
}

// The codes EvalSensorCharacteristic evaluates; for any other it shows its
// refusal and leaves SensorOut as an earlier evaluation left it.
bool HasCharacteristic(std::uint8_t code) {
  return code <= CurveNi1000 || (code >= CurvePointFileLine && code <= CurveLinear);
}

// The sensor signal for a value, rounded to a single.
float SensorSignal(float value) {
  SensorIn = value;
  EvalSensorCharacteristic();
  return static_cast<float>(SensorOut);
}

bool ReadCalibrationValue(const EepromBlock& block, float& value) {
  if (!Device::Read(block)) return false;
  value = Device::ReplySingle();
  return true;
}

}  // namespace

bool ComputeOutputRawEnds() {
  if (OutputCurveCode == InputCurveCode || InputCurveCode == CurvePointFileLine) {
    OutputRangeRawStart = OutputRangeStart;
    OutputRangeRawEnd = OutputRangeEnd;
    return true;
  }
  if (!HasCharacteristic(InputCurveCode)) {
    EvalSensorCharacteristic();  // shows the refusal
    return false;
  }
  const float signalAtStart = SensorSignal(OutputRangeStart);
  const float signalAtEnd = SensorSignal(OutputRangeEnd);
  const bool descending = DescendingRangeFlag != 0;
  OutputRangeRawStart = descending ? signalAtEnd : signalAtStart;
  OutputRangeRawEnd = descending ? signalAtStart : signalAtEnd;
  return true;
}

bool ComputeOutputConstants() {
  // The span is known before anything is read, so a range without one costs
  // no transfer.
  const long double rawSpan = static_cast<long double>(OutputRangeRawEnd) - OutputRangeRawStart;
  if (rawSpan == 0) {
    ShowInfo(kNoSpanMessage);
    return false;
  }
  if (!std::isfinite(rawSpan)) {
    ShowInfo(kNoConstantsMessage);
    return false;
  }

  // The calibration, in this order; a failed read ends at once.
  if (!ReadCalibrationValue(Eeprom::DacValueI1, DacValueI1)) return false;
  if (!ReadCalibrationValue(Eeprom::DacValueI2, DacValueI2)) return false;
  if (!ReadCalibrationValue(Eeprom::CurrentI1, CurrentI1)) return false;
  if (!ReadCalibrationValue(Eeprom::CurrentI2, CurrentI2)) return false;

  // Currents outside their windows.
  CheckCalibrationCurrent(CurrentI1, kWindowI1);
  CheckCalibrationCurrent(CurrentI2, kWindowI2);

  // In extended precision on the singles: the D/A value for 4 mA on the
  // line through the two calibration points, and the D/A steps per unit of
  // the raw signal for 16 mA over the output range.
  const long double d1 = DacValueI1;
  const long double d2 = DacValueI2;
  const long double i1 = CurrentI1;
  const long double i2 = CurrentI2;
  const float valueAt4mA = static_cast<float>(d1 + (d2 - d1) * (kOutputStartMa - i1) / (i2 - i1));
  const float gain = static_cast<float>((d2 - d1) / rawSpan * kOutputSpanMa / (i2 - i1));

  // A D/A value read as no number (or beyond the singles) would go to the
  // transmitter as such.
  if (!std::isfinite(valueAt4mA) || !std::isfinite(gain)) {
    ShowInfo(kNoConstantsMessage);
    return false;
  }
  OutputValueAt4mA = valueAt4mA;
  OutputGain = gain;
  return true;
}

bool WriteOutputConstants() {
  if (!Device::WriteSingles(Eeprom::OutputConstantsBlock,
                            {OutputValueAt4mA, OutputGain, OutputRangeStartCopy, OutputRangeEndCopy}))
    return false;
  return Device::WriteSingles(Eeprom::DeviceRangeBlock,
                              {DeviceRangeBlock[1], DeviceRangeBlock[2], DeviceRangeBlock[3], DeviceRangeBlock[4]});
}

bool WritePvCorrection() {
  return Device::WriteSingles(Eeprom::PvCorrection, {static_cast<float>(PvCorrection)});
}
