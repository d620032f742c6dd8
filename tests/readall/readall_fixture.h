/*
 * Turns a struct of plain configuration values into the raw EEPROM bytes of the emulated
 * transmitter, and lists the addresses a program asked for. Load encodes the image through the two
 * byte helpers and stores it block by block at fixed addresses, so it has to run before the read
 * under test. RequestAddresses then decodes the requests that the emulation recorded.
 */
#pragma once
// A transmitter's EEPROM as the read-all sees it, and the window state it
// leaves, for the tables of the read-all tests.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "fake/transmitter_emulation.h"
#include "link/numformats.h"

// The blocks the read-all reads, with what a Pt100 configuration holds.
struct TransmitterImage {
  std::uint8_t Firmware = 13;
  std::uint8_t TypeCode = 1;      // "odporový teploměr Pt100"
  std::uint8_t ErrorCurrent = 2;  // "podproud"
  std::uint8_t RangeCode = 5;
  std::uint8_t Wiring = 3;  // "třívodičově"
  float SenseResistor = 0;
  float Damping = 2;
  std::uint8_t PvUnit = 32;
  std::uint8_t OutputCurve = 9;
  std::uint8_t InputCurve = 9;
  std::uint8_t LinearisationMode = 2;
  float RangeStart = 0;
  float RangeEnd = 150;
  float Scale = 1;
  float Correction = 0.5f;
  float LineSlope = 0;
  float LineIntercept = 0;
  QByteArray Note = "Kotelna 3";
};

inline QByteArray DeviceFloatBytes(float x) {
  // The result arrives in the shared DevBytes, which the next conversion overwrites. Copying it
  // out at once lets Load join several calls in one expression.
  SingleToDeviceFloat(x);
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>(DevBytes[i]));
  return bytes;
}

inline QByteArray Bytes(std::initializer_list<std::uint8_t> bytes) {
  QByteArray out;
  for (std::uint8_t b : bytes) out.append(static_cast<char>(b));
  return out;
}

inline void Load(TransmitterEmulation& fake, const TransmitterImage& image) {
  fake.SetEepromBytes(262, Bytes({image.Firmware, 0}));
  // Four code bytes and a four-byte float fill 400 to 407, directly before the block at 408.
  fake.SetEepromBytes(400, Bytes({image.TypeCode, image.ErrorCurrent, image.RangeCode, image.Wiring}) +
                               DeviceFloatBytes(image.SenseResistor));
  fake.SetEepromBytes(363, DeviceFloatBytes(image.Damping));
  fake.SetEepromBytes(408, Bytes({image.PvUnit, image.OutputCurve, image.InputCurve, image.LinearisationMode}));
  fake.SetEepromBytes(1568, DeviceFloatBytes(image.RangeStart) + DeviceFloatBytes(image.RangeEnd));
  fake.SetEepromBytes(1024, DeviceFloatBytes(image.LineSlope) + DeviceFloatBytes(image.LineIntercept) +
                                DeviceFloatBytes(7) + DeviceFloatBytes(8));
  fake.SetEepromBytes(28, DeviceFloatBytes(image.Scale));
  fake.SetEepromBytes(120, DeviceFloatBytes(image.Correction));
  // Padded with spaces to 60 bytes: the 9 of "Kotelna 3" get 51 more. A note must not exceed 60
  // bytes.
  fake.SetEepromBytes(512, image.Note + QByteArray(60 - image.Note.size(), ' '));
}

// The EEPROM address of each request, in order.
inline QList<int> RequestAddresses(const TransmitterEmulation& fake) {
  QList<int> addresses;
  for (const QByteArray& request : fake.Requests()) {
    const QByteArray body = request.mid(12);
    // High byte first: 0x01 0x90 gives 400. Without the unsigned casts, 0x90 would be
    // sign-extended where char is signed and spoil the sum.
    addresses << ((static_cast<std::uint8_t>(body[2]) << 8) | static_cast<std::uint8_t>(body[3]));
  }
  return addresses;
}
