// Before the input configuration is written to the transmitter or saved to a
// file: is every field that the input kind needs filled? Only the texts are
// looked at; the field handlers judge the numbers.

#include <QWidget>

#include <functional>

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

// A needed field: its text, and how the focus goes to its control (nothing
// for the file name, which has no control). The platform ignores a focus
// request for a hidden or disabled control, so a gap in a field the user
// cannot reach leaves the focus where it is.
struct NeededField {
  QString Text;
  std::function<void()> Focus;
};

template <class Control>
NeededField ControlField(Control* control) {
  return {control->Text(), [control] { control->SetFocus(); }};
}

NeededField FieldOf(const TForm1& f, Needed field) {
  switch (field) {
    case Needed::PripCidl: return ControlField(f.PripCidl);
    case Needed::SnOdpor: return ControlField(f.SnOdpor);
    case Needed::VzdStKon: return ControlField(f.VzdStKon);
    case Needed::Linearizace: return ControlField(f.Linearizace);
    case Needed::Pocatek: return ControlField(f.Pocatek);
    case Needed::Konec: return ControlField(f.Konec);
    case Needed::Tlumeni: return ControlField(f.Tlumeni);
    case Needed::Chybproud: return ControlField(f.Chybproud);
    case Needed::PointFileName: return {f.OpenDialog1->FileName, {}};
    case Needed::VolenaJednotka: return ControlField(f.VolenaJednotka);
    case Needed::CelkovyOdpor: return ControlField(f.CelkovyOdpor);
  }
  return {};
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

bool TForm1::Testvyplneni() {
  for (const FillTest& test : FillTests) {
    if (!Applies(*this, test)) continue;
    const NeededField field = FieldOf(*this, test.Field);
    if (!field.Text.isEmpty()) continue;
    ShowInfo(test.Message.toString());
    if (field.Focus) field.Focus();
    return false;
  }
  return true;
}
