// The configuration text file of the box "Konfigurace ze souboru": Ulosoub
// saves the input configuration shown in the window, ctisoub loads one back.
// A file holds the field texts, one key and value per line in a fixed order,
// in code page 1250 with CR LF. Loading fills the fields and runs their
// handlers as if the user had typed the values; nothing goes to the
// transmitter.

#include <optional>

#include "config/rounding.h"
#include "config/state.h"
#include "lin/pointfile.h"
#include "platform/exceptions.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "ui/busy.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

const QString kHeader = QStringLiteral("Konfigurační data pro KORDA-VIMT:");
const QString kDataError = QStringLiteral("Chyba v datech souboru.");
const QString kIoErrorPrefix = QStringLiteral("Chyba c. ");

// The keys of the common lines.
const QString kKeyVstup = QStringLiteral("vstup: ");
const QString kKeyDolniMez = QStringLiteral("dolní mez: ");
const QString kKeyHorniMez = QStringLiteral("horní mez: ");
const QString kKeyJednotka = QStringLiteral("jednotka: ");
const QString kKeyLinearizace = QStringLiteral("linearizace: ");
const QString kKeyTlumeni = QStringLiteral("tlumení: ");
const QString kKeyChybovyProud = QStringLiteral("chybový proud: ");

// The units line 6 may name.
const QStringList kFileUnits{QStringLiteral("°C"), QStringLiteral("Ohm"), QStringLiteral("V"),
                             QStringLiteral("mA"), QStringLiteral("%"), QStringLiteral("Bez jednotky")};

// ---- the lines of an input kind

// Where a kind line's value comes from when saving.
enum class Source {
  FieldText,           // the text of the line's field as it stands
  PvCorrectionFixed,   // PvCorrection, 3 decimals, right-aligned in 5
  MaxValueFixed,       // MaxValue, 3 decimals
  CelkovyOdporText,    // the text of CelkovyOdpor
};

// The field a kind line is read back into; its handler runs after it.
enum class Field { PripCidl, KorekcePV, CelkovyOdpor, VzdStKon, DelPomer, SnOdpor };

struct KindLine {
  KindSet Kinds;
  QStringView Key;
  Source From;
  Field Into;
};

const KindLine kKindLines[] = {
    {ResistanceThermometers, u"připojení čidla: ", Source::FieldText, Field::PripCidl},
    {ResistanceThermometers, u"Parazitní odpor: ", Source::PvCorrectionFixed, Field::KorekcePV},
    {{InputKindId::Reostat}, u"připojení čidla: ", Source::FieldText, Field::PripCidl},
    {{InputKindId::RozdilRezistoru}, u"max. hodnota součtu obou rezistorů: ", Source::MaxValueFixed,
     Field::CelkovyOdpor},
    {{InputKindId::Potenciometr}, u"připojení čidla: ", Source::FieldText, Field::PripCidl},
    {{InputKindId::PotenciometrRelativni}, u"připojení čidla: ", Source::FieldText, Field::PripCidl},
    {{InputKindId::PotenciometrRelativni}, u"max. hodnota potenciometru: ", Source::MaxValueFixed,
     Field::CelkovyOdpor},
    {Thermocouples, u"vzdálenost st. konce: ", Source::FieldText, Field::VzdStKon},
    {{InputKindId::Napeti}, u"zeslabení děličem: ", Source::FieldText, Field::DelPomer},
    {{InputKindId::RozdilNapeti}, u"max. hodnota napětí: ", Source::MaxValueFixed, Field::CelkovyOdpor},
    {{InputKindId::RozdilNapeti}, u"zeslabení děličem: ", Source::FieldText, Field::DelPomer},
    {{InputKindId::Proud}, u"snímací odpor: ", Source::FieldText, Field::SnOdpor},
    {{InputKindId::RozdilProudu}, u"snímací odpor: ", Source::FieldText, Field::SnOdpor},
    {{InputKindId::RozdilProudu}, u"maximální hodnota proudu: ", Source::CelkovyOdporText,
     Field::CelkovyOdpor},
};

QString FieldText(const TForm1& form, Field field) {
  switch (field) {
    case Field::PripCidl: return form.PripCidl->Text();
    case Field::KorekcePV: return form.korekcePV->Text();
    case Field::CelkovyOdpor: return form.CelkovyOdpor->Text();
    case Field::VzdStKon: return form.VzdStKon->Text();
    case Field::DelPomer: return form.DelPomer->Text();
    case Field::SnOdpor: return form.SnOdpor->Text();
  }
  return QString();
}

QString SavedValue(const TForm1& form, const KindLine& line) {
  switch (line.From) {
    case Source::FieldText: return FieldText(form, line.Into);
    case Source::PvCorrectionFixed: return QStringLiteral("%1").arg(FloatToStrFixed(PvCorrection, 3), 5);
    case Source::MaxValueFixed: return FloatToStrFixed(MaxValue, 3);
    case Source::CelkovyOdporText: return form.CelkovyOdpor->Text();
  }
  return QString();
}

// A range field is written with "." whatever the user's separator, so that a
// file reads back on any machine.
QString RangeText(const QString& fieldText) {
  QString text = fieldText;
  return text.replace(DecimalSeparator(), QLatin1Char('.'));
}

// Thrown by the load for values it cannot take; it ends the load like a
// number that cannot be read.
struct UnusableValue {};

// Marks the configuration file as in use for as long as it is in scope.
class FileInUse {
 public:
  explicit FileInUse(bool& inUse) : inUse_(inUse) { inUse_ = true; }
  ~FileInUse() { inUse_ = false; }
  FileInUse(const FileInUse&) = delete;
  FileInUse& operator=(const FileInUse&) = delete;

 private:
  bool& inUse_;
};

}  // namespace

void TForm1::UlosoubClick(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Ulosoub);
  FileInUse inUse(ConfigFileInUse);

  FillErrorFlag = 0;
  Testvyplneni();
  if (FillErrorFlag != 0) return;
  if (!SaveDialog1->Execute()) return;

  TextFile file;
  file.Assign(SaveDialog1->FileName);
  try {
    file.Rewrite();
    file.WriteLn(kHeader);
    file.WriteLn(QString());
    file.WriteLn(kKeyVstup + Vstup->Text());
    file.WriteLn(kKeyDolniMez + RangeText(Pocatek->Text()));
    file.WriteLn(kKeyHorniMez + RangeText(Konec->Text()));
    file.WriteLn(kKeyJednotka + Label8->Caption());
    file.WriteLn(kKeyLinearizace + Linearizace->Text());
    file.WriteLn(kKeyTlumeni + Tlumeni->Text() + QLatin1Char('s'));
    file.WriteLn(kKeyChybovyProud + Chybproud->Text());
    const std::optional<InputKindId> kind = FindInputKind(Vstup->Text());
    for (const KindLine& line : kKindLines)
      if (kind && line.Kinds.Contains(*kind)) file.WriteLn(line.Key.toString() + SavedValue(*this, line));
    file.Close();
    FileOperationOk = 1;
  } catch (const EInOutError& error) {
    if (file.IsOpen()) {
      try {
        file.Close();
      } catch (const EInOutError&) {
      }
    }
    ShowInfo(kIoErrorPrefix + IntToStr(error.ErrorCode));
  }
}

void TForm1::ctisoubClick(TObject* Sender) {
  bool dataError = false;
  if (!OpenDialog2->Execute()) return;
  DisabledWhileRunning busy(ctisoub);
  FileInUse inUse(ConfigFileInUse);

  TextFile file;
  file.Assign(OpenDialog2->FileName);

  // Reads a key of its own length; a mismatch sets the data-error flag.
  auto keyMatches = [&](const QString& key) {
    const bool matches = file.ReadChars(static_cast<int>(key.size())) == key;
    if (!matches) dataError = true;
    return matches;
  };
  // A range value: a number with "." (or "," from files saved under a comma
  // locale), rounded to the decimals of the kind, the rest of the line skipped.
  auto readRangeValue = [&]() {
    const long double number = file.ReadReal(QLatin1Char(','));
    file.ReadLn();
    const bool fine = Vstup->Text() == InputKindText(InputKindId::Napeti) ||
                      Vstup->Text() == InputKindText(InputKindId::Proud);
    const std::optional<long double> rounded = RoundRangeValue(number, RangeDecimals(fine));
    if (!rounded) throw UnusableValue{};
    return *rounded;
  };
  // The rest of the line into a field, then the field's handler.
  auto applyKindLine = [&](Field field, const QString& value) {
    switch (field) {
      case Field::PripCidl:
        PripCidl->SetText(value);
        PripCidlChange(Sender);
        break;
      case Field::KorekcePV:
        korekcePV->SetText(value);
        korekcePVExit(Sender);
        break;
      case Field::CelkovyOdpor:
        CelkovyOdpor->SetText(value);
        CelkovyOdporExit(Sender);
        break;
      case Field::VzdStKon:
        VzdStKon->SetText(value);
        VzdStKonExit(Sender);
        break;
      case Field::DelPomer:
        DelPomer->SetText(value);  // runs DelPomerChange
        DelPomerExit(Sender);
        break;
      case Field::SnOdpor:
        SnOdpor->SetText(value);  // runs SnOdporChange
        SnOdporExit(Sender);
        break;
    }
  };

  // A number that cannot be read, a value too large for the window or a
  // failed read: the load ends at once, with what it has applied so far.
  auto endOnBadData = [&]() {
    ShowInfo(kDataError);
    FileOperationOk = 0;
    try {
      file.Close();
    } catch (const EInOutError&) {
    }
  };

  try {
    file.Reset();
  } catch (const EInOutError& error) {
    ShowInfo(kIoErrorPrefix + IntToStr(error.ErrorCode));
    return;
  }

  try {
    while (!file.Eof()) {
        if (file.ReadLn() != kHeader) dataError = true;
        if (!dataError && !file.ReadLn().isEmpty()) dataError = true;

        if (!dataError) {
          keyMatches(kKeyVstup);
          const QString kind = file.ReadLn();
          // Every kind the program knows, the U/I kinds too: the save writes
          // files for them, so they must load.
          if (FindInputKind(kind))
            Vstup->SetText(kind);
          else
            dataError = true;
        }
        if (!dataError) VstupChange(Sender);

        if (!dataError) {
          keyMatches(kKeyDolniMez);
          RangeStart = readRangeValue();
          Pocatek->SetText(FloatToStr(RangeStart));
        }
        if (!dataError) {
          keyMatches(kKeyHorniMez);
          RangeEnd = readRangeValue();
          Konec->SetText(FloatToStr(RangeEnd));
        }

        QString unit;
        if (!dataError && keyMatches(kKeyJednotka)) {
          unit = file.ReadLn();
          if (kFileUnits.contains(unit)) VolenaJednotka->SetText(unit);
        }
        if (!dataError) {
          if (keyMatches(kKeyLinearizace)) {
            const QString linearisation = file.ReadLn();
            if (linearisation == ChoiceText::Linearizovano || linearisation == ChoiceText::Nelinearizovano ||
                linearisation == ChoiceText::DruhaOdmocnina || linearisation == ChoiceText::ZeSouboru)
              Linearizace->SetText(linearisation);
          }
          LinearizaceChange(Sender);
          // The kind and the linearisation set the unit up afresh: a U/I
          // input empties its captions, "ze souboru" makes it "Bez jednotky".
          // Where the user chooses the unit, the file's unit (the caption the
          // save wrote) is what was chosen, so it is applied again after them.
          if (VolenaJednotka->Visible() && kFileUnits.contains(unit) && Label8->Caption() != unit) {
            VolenaJednotka->SetText(unit);
            VolenaJednotkaChange(Sender);
          }
        }
        if (!dataError) {
          if (keyMatches(kKeyTlumeni)) {
            QString damping = file.ReadLn();
            damping.chop(1);  // the "s" the save appends
            Tlumeni->SetText(damping);
            TlumeniExit(Sender);
          } else {
            file.ReadLn();
          }
        }
        if (!dataError) {
          if (keyMatches(kKeyChybovyProud)) {
            Chybproud->SetText(file.ReadLn());
            ChybproudExit(Sender);
          } else {
            file.ReadLn();
          }
        }
        for (const KindLine& line : kKindLines) {
          if (dataError) break;
          const std::optional<InputKindId> kind = FindInputKind(Vstup->Text());
          if (!kind || !line.Kinds.Contains(*kind)) continue;
          if (keyMatches(line.Key.toString()))
            applyKindLine(line.Into, file.ReadLn());
          else
            file.ReadLn();
        }

        PocatekExit(Sender);
        KonecExit(Sender);
    }
  } catch (const EInOutError&) {
    endOnBadData();
    return;
  } catch (const UnusableValue&) {
    endOnBadData();
    return;
  }

  try {
    file.Close();
    FileOperationOk = 1;
  } catch (const EInOutError& error) {
    ShowInfo(kIoErrorPrefix + IntToStr(error.ErrorCode));
  }
  if (dataError) ShowInfo(kDataError);
}

void TForm1::ConnectConfigFileEvents() {
  Ulosoub->OnClick = [this](TObject* sender) { UlosoubClick(sender); };
  ctisoub->OnClick = [this](TObject* sender) { ctisoubClick(sender); };
}
