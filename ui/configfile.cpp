// The configuration text file of the box "Konfigurace ze souboru": Ulosoub
// saves the input configuration shown in the window, ctisoub loads one back.
// The file's format and its reading are in config/configfile.h; here the
// window gives its configuration to the save, and a file read whole is
// applied to the fields, their handlers running as if the user had typed the
// values. Nothing goes to the transmitter.

#include <optional>

#include "config/configfile.h"
#include "config/state.h"
#include "platform/exceptions.h"
#include "platform/numtext.h"
#include "platform/textfile.h"
#include "ui/busy.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

const QString kIoErrorPrefix = QStringLiteral("Chyba c. ");

// A number field's text as the file holds it: with "." whatever the user's
// separator, so that a file reads back on any machine.
QString FileNumberText(const QString& fieldText) {
  QString text = fieldText;
  return text.replace(DecimalSeparator(), QLatin1Char('.'));
}

// A number of the file in the user's separator, as the field's handler reads it.
QString FieldNumberText(const QString& fileText) {
  QString text = fileText;
  return text.replace(QLatin1Char('.'), DecimalSeparator());
}

// The unit the save writes: where the user chooses it (the U/I inputs and
// "ze souboru"), the one chosen in VolenaJednotka, "Bez jednotky" included,
// which shows no caption; otherwise the unit beside the range.
QString SavedUnit(const TForm1& form) {
  const bool chosen =
      KindIn(form.Vstup->Text(), FreeUnitKinds) || form.Linearizace->Text() == ChoiceText::ZeSouboru;
  return chosen ? form.VolenaJednotka->Text() : form.Label8->Caption();
}

QString SavedKindValue(const TForm1& form, KindValue value, bool currentDifference) {
  switch (value) {
    case KindValue::Wiring: return form.PripCidl->Text();
    case KindValue::PvCorrection: return QStringLiteral("%1").arg(FloatToStrFixed(PvCorrection, 3), 5);
    // The maximum of the current difference is the field's text; the others
    // are the value the field's handler took.
    case KindValue::MaxValue:
      return currentDifference ? FileNumberText(form.CelkovyOdpor->Text()) : FloatToStrFixed(MaxValue, 3);
    case KindValue::ColdJunction: return form.VzdStKon->Text();
    case KindValue::Divider: return FileNumberText(form.DelPomer->Text());
    case KindValue::SenseResistor: return FileNumberText(form.SnOdpor->Text());
  }
  return QString();
}

// A failed file operation: the file closed if it is open, and the error's code
// shown.
void ReportFileError(TextFile& file, const EInOutError& error) {
  if (file.IsOpen()) {
    try {
      file.Close();
    } catch (const EInOutError&) {
    }
  }
  ShowInfo(kIoErrorPrefix + IntToStr(error.ErrorCode));
}

FileConfiguration ShownConfiguration(const TForm1& form) {
  FileConfiguration c;
  c.Kind = form.Vstup->Text();
  c.RangeStart = FileNumberText(form.Pocatek->Text());
  c.RangeEnd = FileNumberText(form.Konec->Text());
  c.Unit = SavedUnit(form);
  c.Linearisation = form.Linearizace->Text();
  c.Damping = FileNumberText(form.Tlumeni->Text());
  c.ErrorCurrent = form.Chybproud->Text();
  if (const std::optional<InputKindId> kind = FindInputKind(c.Kind))
    for (KindValue value : KindValuesOf(*kind))
      c.KindValues.push_back({value, SavedKindValue(form, value, *kind == InputKindId::RozdilProudu)});
  return c;
}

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

  if (!Testvyplneni()) return;
  if (!SaveDialog1->Execute()) return;

  TextFile file;
  file.Assign(SaveDialog1->FileName);
  try {
    file.Rewrite();
    for (const QString& line : ConfigurationFileLines(ShownConfiguration(*this))) file.WriteLn(line);
    file.Close();
    ConfigFileOperationOk = 1;
  } catch (const EInOutError& error) {
    ReportFileError(file, error);
  }
}

void TForm1::ctisoubClick(TObject* Sender) {
  if (!OpenDialog2->Execute()) return;
  DisabledWhileRunning busy(ctisoub);
  FileInUse inUse(ConfigFileInUse);

  // The whole file first; a file that cannot be read changes nothing.
  TextFile file;
  file.Assign(OpenDialog2->FileName);
  QStringList lines;
  try {
    file.Reset();
    lines = file.ReadLines();
    file.Close();
  } catch (const EInOutError& error) {
    ReportFileError(file, error);
    return;
  }

  // A damaged file is refused whole, with its line; the window stays as it was.
  const ConfigFileContent content = ReadConfigurationFile(lines);
  if (content.Refusal) {
    ShowInfo(ConfigFileRefusalMessage(*content.Refusal));
    ConfigFileOperationOk = content.Refusal->UnreadableNumber ? 0 : 1;
    return;
  }
  for (const FileConfiguration& configuration : content.Configurations) ApplyConfiguration(configuration, Sender);
  ConfigFileOperationOk = 1;
}

// Fills the fields with a configuration read from a file and runs their
// handlers as if the user had typed the values.
void TForm1::ApplyConfiguration(const FileConfiguration& c, TObject* Sender) {
  Vstup->SetText(c.Kind);
  VstupChange(Sender);

  RangeStart = c.RangeStartValue;
  Pocatek->SetText(FloatToStr(RangeStart));
  RangeEnd = c.RangeEndValue;
  Konec->SetText(FloatToStr(RangeEnd));

  if (!c.Unit.isEmpty()) VolenaJednotka->SetText(c.Unit);
  if (c.Linearisation == ChoiceText::Linearizovano || c.Linearisation == ChoiceText::Nelinearizovano ||
      c.Linearisation == ChoiceText::DruhaOdmocnina || c.Linearisation == ChoiceText::ZeSouboru)
    Linearizace->SetText(c.Linearisation);
  LinearizaceChange(Sender);
  // The kind and the linearisation set the unit up afresh: a U/I input
  // empties its captions, "ze souboru" makes it "Bez jednotky". Where the
  // user chooses the unit, the file's unit is what was chosen, so it is
  // applied again after them.
  if (VolenaJednotka->Visible() && !c.Unit.isEmpty() && Label8->Caption() != c.Unit) {
    VolenaJednotka->SetText(c.Unit);
    VolenaJednotkaChange(Sender);
  }

  Tlumeni->SetText(FieldNumberText(c.Damping));
  TlumeniExit(Sender);
  Chybproud->SetText(c.ErrorCurrent);
  ChybproudExit(Sender);

  for (const KindLineValue& value : c.KindValues) {
    // A point file that could not be used sets the kind up afresh; the kind
    // stays, so its lines still apply.
    if (Vstup->Text() != c.Kind) break;
    switch (value.Value) {
      case KindValue::Wiring:
        PripCidl->SetText(value.Text);
        PripCidlChange(Sender);
        break;
      case KindValue::PvCorrection:
        korekcePV->SetText(FieldNumberText(value.Text));
        korekcePVExit(Sender);
        break;
      case KindValue::MaxValue:
        CelkovyOdpor->SetText(FieldNumberText(value.Text));
        CelkovyOdporExit(Sender);
        break;
      case KindValue::ColdJunction:
        VzdStKon->SetText(value.Text);
        VzdStKonExit(Sender);
        break;
      case KindValue::Divider:
        DelPomer->SetText(FieldNumberText(value.Text));  // runs DelPomerChange
        DelPomerExit(Sender);
        break;
      case KindValue::SenseResistor:
        SnOdpor->SetText(FieldNumberText(value.Text));  // runs SnOdporChange
        SnOdporExit(Sender);
        break;
    }
  }

  PocatekExit(Sender);
  KonecExit(Sender);
}

void TForm1::ConnectConfigFileEvents() {
  Ulosoub->OnClick = [this](TObject* sender) { UlosoubClick(sender); };
  ctisoub->OnClick = [this](TObject* sender) { ctisoubClick(sender); };
}
