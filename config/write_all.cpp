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

bool IsThermocoupleCurve(std::uint8_t curve) { return curve <= CurveL; }

// EEPROM 28: the current input's scale from the range, every other kind's
// from the divider. Nothing when it has no value.
std::optional<float> ScaleFactorFor(const QString& kind) {
  const long double scale = IsKind(kind, InputKindId::Proud) ? FitRangeEnd / RawRangeMaximum : DividerRatio;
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

// Step 12, for the U/I input that is configured.
bool WriteUiBlocks() {
  Device::WriteSingles(Eeprom::RawLimitBlock, {kUiLimitHigh, kUiLimitLow});
  if (!Device::WriteSingles(Eeprom::UiScalingBlock,
                            {static_cast<float>(RangeStart), static_cast<float>(RangeEnd - RangeStart)}))
    return false;
  Device::Progress(AfterUiScaling);
  Device::WriteBytes(Eeprom::DisplayDecimalsCode, {DisplayDecimalsCode(RangeEnd)});
  return true;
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

void RunWriteAll(const WriteAllChoices& choices, const WriteAllWindowSteps& window) {
  const bool uiInput = IsUiInput(choices.Kind);
  // The range codes have refused a current range of 0; a scale that no
  // single can hold is refused like it, before anything is asked, in the
  // words of the field it comes from.
  const std::optional<float> scale = ScaleFactorFor(choices.Kind);
  if (!scale) {
    ShowInfo(RefusalMessage(IsKind(choices.Kind, InputKindId::Proud) ? CodeRefusal::CurrentRangeZero
                                                                      : CodeRefusal::DividerTooLarge));
    return;
  }

  // 1.-3. Nothing is sent before Yes, nothing but the type read before the
  // type is known to be right.
  if (!Confirm(QStringLiteral("Opravdu se má zapsat konfigurace ?"))) return;
  Device::Progress(0);
  if (!ConfirmedTransmitterType()) return;

  // 4.-6.
  LoadDefaultImage(RangeCode);
  if (!Device::Send(Command::Stop)) return;
  if (!WriteOptionByte(uiInput)) return;

  // 7.-9. Not tested.
  window.WriteOutput();
  Device::WriteSingles(Eeprom::DampingTime, {static_cast<float>(DampingTime)});
  Device::Progress(AfterDampingTime);
  Device::WriteSingles(Eeprom::DampingCoefficient, {DampingCoefficient});
  Device::Progress(AfterDampingCoefficient);

  // 10.-11. The scale replaces the image's 1.0 at 28.
  if (!WriteBaseBlock()) return;
  if (!Device::WriteSingles(Eeprom::ScaleFactor, {*scale})) return;
  Device::Progress(AfterScale);

  // 12.-13.
  if (uiInput && !WriteUiBlocks()) return;
  if (choices.Linearisation == ZeSouboru)
    Device::WriteSingles(Eeprom::RawLimitBlock, {RawInputLimits[1], RawInputLimits[2]});

  // 14.-15.
  const LinearisationPlan plan = PlanLinearisation(choices.Linearisation, FirmwareNumber, choices.Method);
  if (!WriteLinearisationData(plan)) return;
  if (plan.ProgressAfterData) Device::Progress(*plan.ProgressAfterData);
  if (plan.Kind) {
    if (!WriteLinearisationKind(*plan.Kind)) return;
    Device::Progress(AfterKind);
  }

  // 16.-19.
  if (IsThermocoupleCurve(OutputCurveCode)) {
    if (!WriteColdJunctionConstants()) return;
    Device::Progress(AfterColdJunction);
  }
  if (!WriteErrorCurrent(choices.ErrorCurrent)) return;
  Device::Progress(AfterErrorCurrent);
  if (!ZapisKonfigurace(CurrentConfigurationRecord(choices.Kind, choices.ErrorCurrent, choices.Wiring))) return;
  Device::Progress(AfterRecord);
  window.WriteCorrection();
  if (!Device::LastTransferSucceeded()) return;
  Device::Progress(AfterCorrection);

  // 20.-21.
  if (!Device::Send(Command::Reset)) return;
  Device::Progress(AfterReset);
  Device::Send(Command::Continue);
  Device::Progress(AfterContinue);
}
