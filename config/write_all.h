#pragma once
// The write-all sequence from the confirmation on: the type check, "Stop",
// every block in its fixed order with the progress after each, "Reset" and
// "Continue". The click handler has derived the device codes, read the
// firmware number and computed the linearisation before it starts this.
//
// The first failed transfer ends the sequence at once (the transport has told
// the user); nothing after it is sent and nothing already written is undone.
// A failure after "Stop" leaves the transmitter stopped with part of the new
// configuration: the sequence then says so in a box of its own and sends
// neither "Reset" nor "Continue". A failed "Continue" after a complete write
// is told in its own box as well.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// ---- build setting: the type code a transmitter of the right type holds at
// EEPROM 268 and 269. Configure with
//   cmake -DVKT_DEVICE_TYPE_ID="0x56,0x4B" ...
// (two byte values, the byte at 268 first); the default is the one below.
extern const std::array<std::uint8_t, 2> DeviceTypeId;

// Reads EEPROM 268..269 and compares them with DeviceTypeId. False after a
// failed transfer (the transport has told the user) or, with the box "Typ
// převodníku není VKT.", for a transmitter of another type. The write-all and
// the read-all both start with it.
bool ConfirmedTransmitterType();

// ---- the pieces of the sequence that can be looked at on their own

// The three U/I inputs: bits 2 and 3 of the option byte set, the raw limits
// widened, the scaling and the decimals code written.
bool IsUiInput(const QString& kind);

// The option byte to write back: bits 2 and 3 set for a U/I input and cleared
// for every other, the other six as read.
std::uint8_t OptionByteFor(std::uint8_t read, bool uiInput);

// Decimals the transmitter shows for a U/I input, by the range end: above
// 9999 none, above 999 one, above 99 two, else three. An end of exactly 9999,
// 999 or 99 has as many integer digits as the band below it and gets its code.
std::uint8_t DisplayDecimalsCode(long double rangeEnd);

// What the linearisation steps write, by Linearizace, the firmware and the
// method of "ze souboru".
struct LinearisationPlan {
  enum Data { NoData, Polynomial, SplineTable, PointTable } Data = NoData;
  std::optional<int> ProgressAfterData;     // Prenos after the data; unchanged when empty
  std::optional<std::uint8_t> Kind;         // the kind byte at 606; none written when empty
  bool operator==(const LinearisationPlan&) const = default;
};
LinearisationPlan PlanLinearisation(QStringView linearisation, std::uint8_t firmware, int method);

// ---- the sequence
struct WriteAllChoices {
  QString Kind;           // Vstup
  QString Linearisation;  // Linearizace
  QString ErrorCurrent;   // Chybproud
  QString Wiring;         // PripCidl
  int Method = 0;         // Zpus_lin of the method dialog
};

// The window's own writes that the sequence runs as two of its steps. Their
// field messages do not end the sequence; a failed transfer in them does
// (Device::LastTransferSucceeded tells).
struct WriteAllWindowSteps {
  std::function<void()> WriteOutput;      // the output tab's write
  std::function<void()> WriteCorrection;  // the correction's write
};

// The boxes of a write-all that ended after "Stop".
extern const QString WriteAllCutOffMessage;     // a failure between "Stop" and "Reset"
extern const QString WriteAllNotResumedMessage;  // a failed "Continue" after a complete write

// From the confirmation to "Continue".
void RunWriteAll(const WriteAllChoices& choices, const WriteAllWindowSteps& window);
