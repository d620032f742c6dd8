#pragma once
// The main window set up for "&Uložit vše do převodníku": a configuration
// typed into the window as a user would leave it, a transmitter whose EEPROM
// holds a firmware number, the type code and a factory calibration, and the
// ways to look at what the click sent.

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

#include "config/defaultimages.h"
#include "config/devicecodes.h"
#include "config/linearisation.h"
#include "config/output.h"
#include "config/transfer.h"
#include "config/write_all.h"
#include "fake/heard.h"
#include "fake/transmitter_emulation.h"
#include "window_fixture.h"
#include "lin/methoddialog.h"
#include "lin/pointfile.h"
#include "link/numformats.h"

// What the user has entered.
struct WindowConfig {
  QString Kind;
  QString Wiring;
  QString ColdJunction;
  QString Linearisation;
  QString Start;
  QString End;
  QString ErrorCurrent = QStringLiteral("nadproud");
  QString Damping = QStringLiteral("1");
  QString SenseResistor;
  QString Divider;
  QString Correction;
  QString Unit;          // chosen in VolenaJednotka when not empty
  QByteArray PointFile;  // "ze souboru": the file's text
  int Method = 0;        // "ze souboru": the method dialog's choice
  QString Degree;        // "ze souboru", method 0: the degree typed into stup_p
};
Q_DECLARE_METATYPE(WindowConfig)

// Configurations as the tests enter them.
inline WindowConfig Pt100(const QString& start = "0", const QString& end = "100") {
  WindowConfig c;
  c.Kind = QStringLiteral("odporový teploměr Pt100");
  c.Wiring = QStringLiteral("třívodičově");
  c.Linearisation = QStringLiteral("linearizováno");
  c.Start = start;
  c.End = end;
  c.Correction = QStringLiteral("0.5");
  return c;
}

inline WindowConfig Thermocouple(const QString& kind, const QString& junction, const QString& linearisation,
                                 const QString& start = "0", const QString& end = "1000") {
  WindowConfig c;
  c.Kind = kind;
  c.ColdJunction = junction;
  c.Linearisation = linearisation;
  c.Start = start;
  c.End = end;
  return c;
}

inline WindowConfig Plain(const QString& kind, const QString& start, const QString& end) {
  WindowConfig c;
  c.Kind = kind;
  c.Linearisation = QStringLiteral("nelinearizováno");
  c.Start = start;
  c.End = end;
  return c;
}

inline WindowConfig FromFile(const QByteArray& points, const QString& start, const QString& end, int method) {
  WindowConfig c;
  c.Kind = QStringLiteral("reostat");
  c.Wiring = QStringLiteral("třívodičově");
  c.Linearisation = QStringLiteral("ze souboru");
  c.Start = start;
  c.End = end;
  c.PointFile = points;
  c.Method = method;
  c.Degree = method == 0 ? QStringLiteral("2") : QString();
  return c;
}

inline QByteArray Dfs(std::initializer_list<float> values) {
  QByteArray bytes;
  for (float x : values) bytes += Df(x);
  return bytes;
}
inline QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

inline constexpr std::uint8_t kUntouched = 0xEE;

class WriteAllFixture {
 public:
  WindowFixture w;
  QTemporaryDir Dir;
  std::vector<int> ProgressSeen;

  void Open() {
    w.Open();
    BaseBlockPause = [](unsigned) {};
    ProgressSeen.clear();
    auto shown = Device::ShowProgress;
    Device::ShowProgress = [this, shown](int position) {
      ProgressSeen.push_back(position);
      if (shown) shown(position);
    };
    w.F->RadioGroup1->SetItemIndex(0);
  }
  void Close() { w.Close(); }

  // An EEPROM of bytes the write-all does not write, with what the click reads.
  static void PrepareTransmitter(TransmitterEmulation& t, int firmware, std::uint8_t option = 0x85) {
    TransmitterEmulation::Eeprom eeprom;
    eeprom.fill(kUntouched);
    t.SetEeprom(eeprom);
    t.SetEepromByte(262, static_cast<std::uint8_t>(firmware));
    t.SetEepromBytes(268, QByteArray(reinterpret_cast<const char*>(DeviceTypeId.data()), 2));
    t.SetEepromByte(1120, option);
    // The factory calibration: 1000 at 4 mA, 5000 at 20 mA.
    t.SetEepromBytes(36, Dfs({1000, 5000, 4, 20}));
  }

  void Enter(const WindowConfig& c) {
    TForm1* f = w.F;
    w.SetKind(c.Kind);
    f->PripCidl->SetText(c.Wiring);
    f->VzdStKon->SetText(c.ColdJunction);
    if (!c.SenseResistor.isEmpty()) f->SnOdpor->SetText(c.SenseResistor);
    if (!c.Divider.isEmpty()) f->DelPomer->SetText(c.Divider);
    f->Pocatek->SetText(c.Start);
    f->Konec->SetText(c.End);
    f->Tlumeni->SetText(c.Damping);
    f->Chybproud->SetText(c.ErrorCurrent);
    f->korekcePV->SetText(c.Correction);
    f->Edit1->SetText(c.Start);
    f->Edit2->SetText(c.End);
    // The fields as the user leaves them.
    f->PocatekExit(f->Pocatek);
    f->KonecExit(f->Konec);
    f->TlumeniExit(f->Tlumeni);
    if (!c.Correction.isEmpty()) f->korekcePVExit(f->korekcePV);
    if (c.Linearisation == QStringLiteral("ze souboru")) {
      const QString path = Dir.filePath(QStringLiteral("body.txt"));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(c.PointFile);
      file.close();
      w.Boxes->FileAnswers.push_back(path);
      f->Linearizace->SetText(c.Linearisation);
      f->LinearizaceChange(f->Linearizace);
      Form4->Zpus_lin->SetItemIndex(c.Method);
      if (!c.Degree.isEmpty()) {
        Form4->stup_p->SetText(c.Degree);
        Form4->stup_pChange(Form4->stup_p);
      }
    } else {
      f->Linearizace->SetText(c.Linearisation);
      f->LinearizaceChange(f->Linearizace);
    }
    // The unit last: the linearisation sets the kind's unit up again.
    if (!c.Unit.isEmpty()) f->VolenaJednotka->SetText(c.Unit);  // the click runs VolenaJednotkaChange
    w.Boxes->Clear();
  }

  // The click, answering the confirmation with `yes`.
  void Click(bool yes = true) {
    w.Boxes->ConfirmAnswers.push_back(yes);
    w.F->Poslat->click();
  }

  static std::vector<HeardRequest> HeardRequests(const TransmitterEmulation& t) {
    const QList<HeardRequest> heard = ::HeardRequests(t);
    return {heard.begin(), heard.end()};
  }
  // The index of the first request writing `address`, or -1.
  static int IndexOfWrite(const TransmitterEmulation& t, int address) {
    const std::vector<HeardRequest> heard = HeardRequests(t);
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (heard[i].Command == kWriteEeprom && heard[i].Address == address) return static_cast<int>(i);
    return -1;
  }
  static int IndexOfCommand(const TransmitterEmulation& t, int command) {
    const std::vector<HeardRequest> heard = HeardRequests(t);
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (heard[i].Command == command) return static_cast<int>(i);
    return -1;
  }
};

// The value of the linearisation the transmitter now holds, at signal s.
inline long double PolynomialInEeprom(const TransmitterEmulation& t, long double s) {
  const int n = t.EepromByte(127);
  long double value = 0;
  for (int j = 0; j <= n; ++j) value = value * s + DecodeDf(t.EepromBytes(128 + 4 * j, 4));
  return value;
}
inline long double SegmentTableInEeprom(const TransmitterEmulation& t, long double s) {
  int r = 0;
  while (r < 19 && s >= DecodeDf(t.EepromBytes(608 + 20 * (r + 1), 4))) ++r;
  const QByteArray record = t.EepromBytes(608 + 20 * r, 20);
  const long double u = s - DecodeDf(record, 0);
  return ((DecodeDf(record, 4) * u + DecodeDf(record, 8)) * u + DecodeDf(record, 12)) * u + DecodeDf(record, 16);
}
