#include "config/write_all.h"

#include <cmath>
#include <limits>

#include "config/defaultimages.h"
#include "config/devicecodes.h"
#include "config/input_kinds.h"
#include "config/linearisation.h"
#include "config/memory_map.h"
#include "config/record.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/characteristic.h"
#include "lin/fitvars.h"
#include "platform/dialogs.h"

#ifndef VKT_DEVICE_TYPE_ID
#define VKT_DEVICE_TYPE_ID 0x56, 0x4B
#endif
const std::array<std::uint8_t, 2> DeviceTypeId{VKT_DEVICE_TYPE_ID};

namespace {

using ChoiceText::DruhaOdmocnina;
using ChoiceText::Linearizovano;
using ChoiceText::Nelinearizovano;
using ChoiceText::ZeSouboru;

constexpr KindSet kUiInputs{InputKindId::Ui0to10V, InputKindId::Ui0to20mA, InputKindId::Ui4to20mA};

// The raw limits of a U/I input: wide enough never to flag the signal.
constexpr float kUiLimitHigh = 99999.0f;
constexpr float kUiLimitLow = -19999.0f;

// Prenos after the steps that move it.
enum Progress : int {
  AfterDampingTime = 8,
  AfterDampingCoefficient = 17,
  AfterScale = 25,
  AfterUiScaling = 33,
  AfterPolynomialOnFirmware12 = 33,
  AfterOtherLinearisationData = 42,
  AfterKind = 50,
  AfterColdJunction = 58,
  AfterErrorCurrent = 67,
  AfterRecord = 75,
  AfterCorrection = 83,
  AfterReset = 92,
  AfterContinue = 100,
};

// The scale of every kind without a range or divider of its own.
constexpr long double kUnitScale = 1.0L;

bool IsThermocoupleCurve(std::uint8_t curve) { return curve <= CurveL; }

// EEPROM 28: the current input's scale from the range, the voltage input's
// the divider, and every other kind the image's own 1.0 (for them the divider
// is hidden and "1"; a value a read-all left in DividerRatio is not theirs).
// Nothing when it has no value.
std::optional<float> ScaleFactorFor(const QString& kind) {
  long double scale = kUnitScale;
  if (IsKind(kind, InputKindId::Proud)) scale = RangeHigh() / RawRangeMaximum;
  if (IsKind(kind, InputKindId::Napeti)) scale = DividerRatio;
  if (!std::isfinite(scale) || std::fabs(scale) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(scale);
}

}  // namespace

bool ConfirmedTransmitterType() {
  if (!Device::Read(Eeprom::DeviceTypeId)) return false;
  if (Device::ReplyByte(0) == DeviceTypeId[0] && Device::ReplyByte(1) == DeviceTypeId[1]) return true;
  ShowInfo(QString::fromUtf8("Typ převodníku není VKT."));
  return false;
}

namespace {

bool WriteOptionByte(bool uiInput) {
  if (!Device::Read(Eeprom::OptionByte1)) return false;
  return Device::WriteBytes(Eeprom::OptionByte1, {OptionByteFor(Device::ReplyByte(0), uiInput)});
}

// The raw limits, the scaling and the decimals of the U/I input that is
// configured.
bool WriteUiBlocks() {
  if (!Device::WriteSingles(Eeprom::RawLimitBlock, {kUiLimitHigh, kUiLimitLow})) return false;
  if (!Device::WriteSingles(Eeprom::UiScalingBlock,
                            {static_cast<float>(RangeStart), static_cast<float>(RangeEnd - RangeStart)}))
    return false;
  Device::Progress(AfterUiScaling);
  return Device::WriteBytes(Eeprom::DisplayDecimalsCode, {DisplayDecimalsCode(RangeEnd)});
}

bool WriteLinearisationData(const LinearisationPlan& plan) {
  switch (plan.Data) {
    case LinearisationPlan::NoData:
      return true;
    case LinearisationPlan::Polynomial:
      return WritePolynomialLinearisation();
    case LinearisationPlan::SplineTable:
      // The table goes whatever the conversion said.
      BuildSegmentTable();
      return WriteSegmentTable();
    case LinearisationPlan::PointTable:
      return WriteSegmentTable();
  }
  return false;
}

bool WriteLinearisationKind(std::uint8_t kind) {
  switch (kind) {
    case Eeprom::kLinearisationNone:
      return WriteLinearisationKindNone();
    case Eeprom::kLinearisationPolynomial:
      return WriteLinearisationKindPolynomial();
    default:
      return WriteLinearisationKindTable();
  }
}

bool WriteErrorCurrent(const QString& choice) {
  if (choice == ChoiceText::Nadproud) return WriteErrorCurrentOver();
  if (choice == ChoiceText::Podproud) return WriteErrorCurrentUnder();
  return WriteErrorCurrentOff();
}

}  // namespace

bool IsUiInput(const QString& kind) { return KindIn(kind, kUiInputs); }

std::uint8_t OptionByteFor(std::uint8_t read, bool uiInput) {
  const std::uint8_t others = read & static_cast<std::uint8_t>(~Eeprom::kOptionUiInputBits);
  return uiInput ? static_cast<std::uint8_t>(others | Eeprom::kOptionUiInputBits) : others;
}

std::uint8_t DisplayDecimalsCode(long double rangeEnd) {
  if (rangeEnd > 9999) return 0;
  if (rangeEnd > 999) return 1;
  if (rangeEnd > 99) return 2;
  return 3;
}

LinearisationPlan PlanLinearisation(QStringView linearisation, std::uint8_t firmware, int method) {
  const bool polynomialFirmware = firmware == kPolynomialFirmware;
  using P = LinearisationPlan;
  if (linearisation == Linearizovano) {
    if (polynomialFirmware) return {P::Polynomial, AfterPolynomialOnFirmware12, Eeprom::kLinearisationPolynomial};
    return {P::SplineTable, AfterOtherLinearisationData, Eeprom::kLinearisationSegments};
  }
  if (linearisation == ZeSouboru) {
    if (method == MethodStraightSegments) return {P::PointTable, std::nullopt, Eeprom::kLinearisationSegments};
    return {P::Polynomial, AfterOtherLinearisationData, Eeprom::kLinearisationPolynomial};
  }
  if (linearisation == DruhaOdmocnina) {
    // Firmware 12 carries no table; the others get the square root's spline,
    // fitted for this click, and the kind byte that makes them use it.
    if (polynomialFirmware) return {P::NoData, std::nullopt, std::nullopt};
    return {P::SplineTable, AfterOtherLinearisationData, Eeprom::kLinearisationSegments};
  }
  if (linearisation == Nelinearizovano) return {P::NoData, std::nullopt, Eeprom::kLinearisationNone};
  return {P::NoData, std::nullopt, std::nullopt};
}

namespace {

// Everything between "Stop" and "Reset", in its fixed order; false at the
// first failed transfer.
bool WriteConfiguration(const WriteAllChoices& choices, const WriteAllWindowSteps& window, float scale) {
  const bool uiInput = IsUiInput(choices.Kind);
  if (!WriteOptionByte(uiInput)) return false;

  // The output tab's own write; its field messages do not end the sequence.
  window.WriteOutput();
  if (!Device::LastTransferSucceeded()) return false;
  if (!Device::WriteSingles(Eeprom::DampingTime, {static_cast<float>(DampingTime)})) return false;
  Device::Progress(AfterDampingTime);
  if (!Device::WriteSingles(Eeprom::DampingCoefficient, {DampingCoefficient})) return false;
  Device::Progress(AfterDampingCoefficient);

  // The scale replaces the image's 1.0 at 28.
  if (!WriteBaseBlock()) return false;
  if (!Device::WriteSingles(Eeprom::ScaleFactor, {scale})) return false;
  Device::Progress(AfterScale);

  if (uiInput && !WriteUiBlocks()) return false;
  if (choices.Linearisation == ZeSouboru &&
      !Device::WriteSingles(Eeprom::RawLimitBlock, {RawInputLimits[1], RawInputLimits[2]}))
    return false;

  const LinearisationPlan plan = PlanLinearisation(choices.Linearisation, FirmwareNumber, choices.Method);
  if (!WriteLinearisationData(plan)) return false;
  if (plan.ProgressAfterData) Device::Progress(*plan.ProgressAfterData);
  if (plan.Kind) {
    if (!WriteLinearisationKind(*plan.Kind)) return false;
    Device::Progress(AfterKind);
  }

  if (IsThermocoupleCurve(OutputCurveCode)) {
    if (!WriteColdJunctionConstants()) return false;
    Device::Progress(AfterColdJunction);
  }
  if (!WriteErrorCurrent(choices.ErrorCurrent)) return false;
  Device::Progress(AfterErrorCurrent);
  if (!ZapisKonfigurace(CurrentConfigurationRecord(choices.Kind, choices.ErrorCurrent, choices.Wiring))) return false;
  Device::Progress(AfterRecord);
  // With korekcePV empty the correction shows its message and writes nothing.
  window.WriteCorrection();
  if (!Device::LastTransferSucceeded()) return false;
  Device::Progress(AfterCorrection);
  return true;
}

}  // namespace

const QString WriteAllCutOffMessage = QStringLiteral(
    "Zápis konfigurace nebyl dokončen, do převodníku byla zapsána jen část konfigurace. "
    "Převodník zůstává zastaven a neměří. Do pořádku ho uvede až celý zápis tlačítkem "
    "„Uložit vše do převodníku“.");
const QString WriteAllNotResumedMessage = QStringLiteral(
    "Konfigurace je do převodníku zapsána celá, ale převodník nepotvrdil, že znovu měří. "
    "Pokud neměří, zapište konfiguraci znovu tlačítkem „Uložit vše do převodníku“.");

void RunWriteAll(const WriteAllChoices& choices, const WriteAllWindowSteps& window) {
  // The range codes have refused a current range of 0; a scale that no
  // single can hold is refused like it, before anything is asked, in the
  // words of the field it comes from.
  const std::optional<float> scale = ScaleFactorFor(choices.Kind);
  if (!scale) {
    ShowInfo(RefusalMessage(IsKind(choices.Kind, InputKindId::Proud) ? CodeRefusal::CurrentRangeZero
                                                                      : CodeRefusal::DividerTooLarge));
    return;
  }

  // Nothing is sent before Yes, nothing but the type read before the type is
  // known to be right; until "Stop" has been answered the transmitter is
  // untouched, and the transport's own message says enough.
  if (!Confirm(QStringLiteral("Opravdu se má zapsat konfigurace ?"))) return;
  Device::Progress(0);
  if (!ConfirmedTransmitterType()) return;
  LoadDefaultImage(RangeCode);
  if (!Device::Send(Command::Stop)) return;

  // From here on a failure leaves the transmitter stopped, holding part of
  // the new configuration; Prenos stays where the sequence ended.
  if (!WriteConfiguration(choices, window, *scale) || !Device::Send(Command::Reset)) {
    ShowInfo(WriteAllCutOffMessage);
    return;
  }
  Device::Progress(AfterReset);
  if (!Device::Send(Command::Continue)) {
    ShowInfo(WriteAllNotResumedMessage);
    return;
  }
  Device::Progress(AfterContinue);
}
