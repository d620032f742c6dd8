// Before the input configuration is written to the transmitter or saved to a
// file: is every field that the input kind needs filled? Only the texts are
// looked at; the field handlers judge the numbers.

#include <QWidget>

#include "config/state.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/inputkinds.h"

namespace {

using K = InputKindId;

enum class AppliesWhen {
  KindIs,      // Vstup names one of the row's kinds
  Always,
  ZeSouboru,   // Linearizace reads "ze souboru"
  ZeSouboruOrKindIs,  // either of the two
};

// The text that must not be empty, and the control that gets the focus.
enum class Needed {
  PripCidl,
  SnOdpor,
  VzdStKon,
  Linearizace,
  Pocatek,
  Konec,
  Tlumeni,
  Chybproud,
  PointFileName,  // the file chosen in OpenDialog1; no control to focus
  VolenaJednotka,
  CelkovyOdpor,
};

struct FillTest {
  AppliesWhen When;
  KindSet Kinds;
  Needed Field;
  QStringView Message;
};

// In the order they are tried; the first gap is the one reported.
constexpr FillTest FillTests[] = {
    {AppliesWhen::KindIs, ResistanceThermometers | KindSet{K::Reostat, K::Potenciometr, K::PotenciometrRelativni},
     Needed::PripCidl, u"Není zadán způsob připojení čidla"},
    {AppliesWhen::KindIs, KindSet{K::Proud, K::RozdilProudu}, Needed::SnOdpor, u"Není zadána hodnota měřicího odporu"},
    {AppliesWhen::KindIs, Thermocouples, Needed::VzdStKon, u"Není zadán způsob vyhodnocení komp. st. konce"},
    {AppliesWhen::Always, {}, Needed::Linearizace, u"Není zadán způsob linearizace"},
    {AppliesWhen::Always, {}, Needed::Pocatek, u"Není zadána dolní mez rozsahu"},
    {AppliesWhen::Always, {}, Needed::Konec, u"Není zadána horní mez rozsahu"},
    {AppliesWhen::Always, {}, Needed::Tlumeni, u"Není zadána časová konstanta tlumení"},
    {AppliesWhen::Always, {}, Needed::Chybproud, u"Není zadána volba chybového proudu"},
    {AppliesWhen::ZeSouboru, {}, Needed::PointFileName, u"Není vybrán soubor pro linearizaci."},
    // The U/I inputs have no unit of their own: one must have been chosen.
    {AppliesWhen::ZeSouboruOrKindIs, FamilySet(KindFamily::UiInput), Needed::VolenaJednotka, u"Není zadaná jednotka."},
    {AppliesWhen::KindIs, KindSet{K::PotenciometrRelativni}, Needed::CelkovyOdpor,
     u"Není zadán celkový odpor potenciometru."},
    {AppliesWhen::KindIs, KindSet{K::RozdilRezistoru}, Needed::CelkovyOdpor,
     u"Není zadána hodnota maximálního odporu součtu měřených rezistorů."},
    {AppliesWhen::KindIs, KindSet{K::RozdilNapeti}, Needed::CelkovyOdpor,
     u"Není zadána maximální hodnota měřených napětí."},
    {AppliesWhen::KindIs, KindSet{K::RozdilProudu}, Needed::CelkovyOdpor,
     u"Není zadána maximální hodnota měřených proudů."},
};

QString NeededText(const TForm1& f, Needed field) {
  switch (field) {
    case Needed::PripCidl: return f.PripCidl->Text();
    case Needed::SnOdpor: return f.SnOdpor->Text();
    case Needed::VzdStKon: return f.VzdStKon->Text();
    case Needed::Linearizace: return f.Linearizace->Text();
    case Needed::Pocatek: return f.Pocatek->Text();
    case Needed::Konec: return f.Konec->Text();
    case Needed::Tlumeni: return f.Tlumeni->Text();
    case Needed::Chybproud: return f.Chybproud->Text();
    case Needed::PointFileName: return f.OpenDialog1->FileName;
    case Needed::VolenaJednotka: return f.VolenaJednotka->Text();
    case Needed::CelkovyOdpor: return f.CelkovyOdpor->Text();
  }
  return {};
}

// The platform ignores a focus request for a hidden or disabled control, so a
// gap in a field the user cannot reach leaves the focus where it is.
void FocusNeeded(TForm1& f, Needed field) {
  switch (field) {
    case Needed::PripCidl: f.PripCidl->SetFocus(); break;
    case Needed::SnOdpor: f.SnOdpor->SetFocus(); break;
    case Needed::VzdStKon: f.VzdStKon->SetFocus(); break;
    case Needed::Linearizace: f.Linearizace->SetFocus(); break;
    case Needed::Pocatek: f.Pocatek->SetFocus(); break;
    case Needed::Konec: f.Konec->SetFocus(); break;
    case Needed::Tlumeni: f.Tlumeni->SetFocus(); break;
    case Needed::Chybproud: f.Chybproud->SetFocus(); break;
    case Needed::PointFileName: break;
    case Needed::VolenaJednotka: f.VolenaJednotka->SetFocus(); break;
    case Needed::CelkovyOdpor: f.CelkovyOdpor->SetFocus(); break;
  }
}

bool Applies(const TForm1& f, const FillTest& test) {
  switch (test.When) {
    case AppliesWhen::KindIs: return KindIn(f.Vstup->Text(), test.Kinds);
    case AppliesWhen::Always: return true;
    case AppliesWhen::ZeSouboru: return f.Linearizace->Text() == ChoiceText::ZeSouboru;
    case AppliesWhen::ZeSouboruOrKindIs:
      return f.Linearizace->Text() == ChoiceText::ZeSouboru || KindIn(f.Vstup->Text(), test.Kinds);
  }
  return false;
}

}  // namespace

void TForm1::Testvyplneni() {
  for (const FillTest& test : FillTests) {
    if (!Applies(*this, test) || !NeededText(*this, test.Field).isEmpty()) continue;
    ShowInfo(test.Message.toString());
    FocusNeeded(*this, test.Field);
    FillErrorFlag = 1;
    return;
  }
}
