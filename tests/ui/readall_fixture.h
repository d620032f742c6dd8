#pragma once
// A transmitter's EEPROM as the read-all sees it, and the window state it
// leaves, for the tables of the read-all tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <bit>
#include <cstdint>

#include "config/write_all.h"
#include "fake/transmitter_emulation.h"
#include "writeall_fixture.h"
#include "ui/form1.h"

// The blocks the read-all reads, with what a Pt100 configuration holds.
struct TransmitterImage {
  std::array<std::uint8_t, 2> TypeId = DeviceTypeId;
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

inline QByteArray Bytes(std::initializer_list<std::uint8_t> bytes) {
  QByteArray out;
  for (std::uint8_t b : bytes) out.append(static_cast<char>(b));
  return out;
}

// The four bytes a transmitter holds that read back as x, for the singles the
// program's own writes cannot store (the exponents from 2^125 up).
inline QByteArray DeviceCells(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t exponent = (bits >> 23) & 0xFFu;
  return Bytes({static_cast<std::uint8_t>(exponent > 0 ? exponent + 2 : 0),
                static_cast<std::uint8_t>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
                static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
}

inline void Load(TransmitterEmulation& fake, const TransmitterImage& image) {
  fake.SetEepromBytes(262, Bytes({image.Firmware, 0}));
  fake.SetEepromBytes(268, Bytes({image.TypeId[0], image.TypeId[1]}));
  fake.SetEepromBytes(400, Bytes({image.TypeCode, image.ErrorCurrent, image.RangeCode, image.Wiring}) +
                               DeviceCells(image.SenseResistor));
  fake.SetEepromBytes(363, DeviceCells(image.Damping));
  fake.SetEepromBytes(408, Bytes({image.PvUnit, image.OutputCurve, image.InputCurve, image.LinearisationMode}));
  fake.SetEepromBytes(1568, DeviceCells(image.RangeStart) + DeviceCells(image.RangeEnd));
  fake.SetEepromBytes(1024, DeviceCells(image.LineSlope) + DeviceCells(image.LineIntercept) +
                                DeviceCells(7) + DeviceCells(8));
  fake.SetEepromBytes(28, DeviceCells(image.Scale));
  fake.SetEepromBytes(120, DeviceCells(image.Correction));
  fake.SetEepromBytes(512, image.Note + QByteArray(60 - image.Note.size(), ' '));
}

// The EEPROM address of each request, in order.
inline QList<int> RequestAddresses(const TransmitterEmulation& fake) {
  QList<int> addresses;
  for (const QByteArray& request : fake.Requests()) {
    const QByteArray body = request.mid(12);
    addresses << ((static_cast<std::uint8_t>(body[2]) << 8) | static_cast<std::uint8_t>(body[3]));
  }
  return addresses;
}

inline const QString kHidden = QStringLiteral("(hidden)");

inline bool Shown(QWidget* control) { return !control->isHidden() && control->isEnabled(); }

// The window's fields as the read leaves them, one "name: value" per field;
// a hidden group shows as "(hidden)" whatever its text.
inline QStringList Describe(TForm1* f) {
  auto field = [](const char* name, const QString& value) { return QString("%1: %2").arg(name, value); };
  auto grouped = [&](const char* name, QWidget* control, const QString& value) {
    return field(name, Shown(control) ? value : kHidden);
  };
  return {
      field("Vstup", f->Vstup->Text()),
      field("Chybproud", f->Chybproud->Text()),
      grouped("PripCidl", f->PripCidl, f->PripCidl->Text()),
      grouped("VzdStKon", f->VzdStKon, f->VzdStKon->Text()),
      grouped("SnOdpor", f->SnOdpor, f->SnOdpor->Text()),
      field("Tlumeni", f->Tlumeni->Text()),
      field("Linearizace", f->Linearizace->Text()),
      grouped("VolenaJednotka", f->VolenaJednotka, f->VolenaJednotka->Text()),
      field("unit", f->Label8->Caption()),
      field("Pocatek", f->Pocatek->Text()),
      field("Konec", f->Konec->Text()),
      grouped("DelPomer", f->DelPomer, f->DelPomer->Text()),
      grouped("korekcePV", f->korekcePV, f->korekcePV->Text()),
      field("note", f->EditUzPozn->Text()),
      field("firmware", f->Label78->Caption()),
  };
}

// What a window shows for the default image (a Pt100), changed where a case says.
struct Expected {
  QString Vstup = QStringLiteral("odporový teploměr Pt100");
  QString Chybproud = QStringLiteral("podproud");
  QString PripCidl = QStringLiteral("třívodičově");
  QString VzdStKon = kHidden;
  QString SnOdpor = kHidden;
  QString Tlumeni = QStringLiteral("2.0");
  QString Linearizace = QStringLiteral("linearizováno");
  QString VolenaJednotka = kHidden;
  QString Unit = QStringLiteral("°C");
  QString Pocatek = QStringLiteral("0");
  QString Konec = QStringLiteral("150");
  QString DelPomer = kHidden;
  QString KorekcePV = QStringLiteral("0.5");
  QString Note = QStringLiteral("Kotelna 3");
  QString Firmware = QStringLiteral("13");

  QStringList Lines() const {
    auto field = [](const char* name, const QString& value) { return QString("%1: %2").arg(name, value); };
    return {field("Vstup", Vstup),       field("Chybproud", Chybproud), field("PripCidl", PripCidl),
            field("VzdStKon", VzdStKon), field("SnOdpor", SnOdpor),     field("Tlumeni", Tlumeni),
            field("Linearizace", Linearizace), field("VolenaJednotka", VolenaJednotka),
            field("unit", Unit),         field("Pocatek", Pocatek),     field("Konec", Konec),
            field("DelPomer", DelPomer), field("korekcePV", KorekcePV), field("note", Note),
            field("firmware", Firmware)};
  }
};
