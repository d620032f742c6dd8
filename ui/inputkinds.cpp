// The choice controls of the tab "Konfigurace vstupu": the input kind and the
// controls that follow it (wiring, linearisation, unit, cold junction, error
// current). Nothing here talks to the transmitter.

#include "ui/inputkinds.h"

#include <QWidget>

#include <initializer_list>
#include <iterator>

#include "config/record.h"
#include "config/state.h"
#include "lin/pointfile.h"
#include "platform/dialogs.h"
#include "ui/controlgroups.h"
#include "ui/form1.h"

namespace {

using K = InputKindId;

// The U/I inputs whose range is that of the output (the window's caption says so).
constexpr KindSet UiKinds = FamilySet(KindFamily::UiInput);

// ------------------------------------------------------------- unit captions

enum CaptionGroups : unsigned {
  RangeCaptions = 1,       // Label8, Label9 beside Pocatek and Konec
  OutputCaptions = 2,      // Label23, Label26 beside Edit1 and Edit2
  ComparatorCaptions = 4,  // beside the limit fields of all four comparators
  AllCaptions = RangeCaptions | OutputCaptions | ComparatorCaptions,
};

void SetUnitCaptions(TForm1& f, unsigned groups, const QString& unit) {
  if (groups & RangeCaptions)
    for (TLabel* label : {f.Label8, f.Label9}) label->SetCaption(unit);
  if (groups & OutputCaptions)
    for (TLabel* label : {f.Label23, f.Label26}) label->SetCaption(unit);
  // Comparators 3 and 4 show the unit like comparators 1 and 2.
  if (groups & ComparatorCaptions)
    for (TLabel* label : {f.Label22, f.Label24, f.Label37, f.Label38, f.Label56, f.Label57, f.Label66, f.Label67})
      label->SetCaption(unit);
}

// Where the unit of each row of KindUnitTable is shown, row by row.
struct KindUnitLook {
  unsigned Captions;
  bool ShowsDivider;
};

constexpr KindUnitLook KindUnitLooks[] = {
    {AllCaptions, false},                          // °C
    {AllCaptions, false},                          // Ohm
    {RangeCaptions | ComparatorCaptions, false},   // 0...10 V-vstup U/I
    {AllCaptions, true},                           // napětí
    {AllCaptions, false},                          // proud
};
static_assert(std::size(KindUnitLooks) == std::size(KindUnitTable));

// Whether KindUnitTable gives the kind a unit of its own.
bool HasKindUnit(const QString& kind) {
  for (const KindUnitRow& rule : KindUnitTable)
    if (KindIn(kind, rule.Kinds)) return true;
  return false;
}

// ---------------------------------------------------- first-letter completion

struct Completion {
  QStringView FirstLetters;  // any of these characters as the first one
  QStringView Item;
};

constexpr Completion WiringCompletion[] = {
    {u"Dd", ChoiceText::Dvouvodicove},
    {u"Tt", ChoiceText::Trivodicove},
    {u"ČčCc", ChoiceText::Ctyrvodicove},
};

constexpr Completion LinearisationCompletion[] = {
    {u"Ll", ChoiceText::Linearizovano},
    {u"Nn", ChoiceText::Nelinearizovano},
    {u"Zz", ChoiceText::ZeSouboru},
};

constexpr Completion UnitCompletion[] = {
    {u"°", UnitText(UnitCode::Celsius)},   {u"Oo", UnitText(UnitCode::Ohm)},
    {u"Vv", UnitText(UnitCode::Volt)},     {u"mM", UnitText(UnitCode::Milliampere)},
    {u"%", UnitText(UnitCode::Percent)},   {u"bB", UnitText(UnitCode::NoUnit)},
};

// Replaces the whole text by the item its first character names; true when one
// did. The rest of the text does not matter, nor which items the list offers.
template <std::size_t N>
bool CompleteFirstLetter(TComboBox* box, const Completion (&table)[N]) {
  const QString text = box->Text();
  if (text.isEmpty()) return false;
  for (const Completion& row : table) {
    if (row.FirstLetters.contains(text.at(0))) {
      box->SetText(row.Item.toString());
      return true;
    }
  }
  return false;
}

// -------------------------------------------------------------- item lists

const QStringList AllLinearisations = LinearisationItems();
const QStringList UnlinearisedOrFile{ChoiceText::Nelinearizovano.toString(), ChoiceText::ZeSouboru.toString()};
const QStringList AllWirings = WiringItems();
const QStringList ThreeOrFourWires{ChoiceText::Trivodicove.toString(), ChoiceText::Ctyrvodicove.toString()};

struct ItemListRow {
  KindSet Kinds;
  const QStringList* Linearisations;  // nullptr: the list stays as it is
  const QStringList* Wirings;         // nullptr: the list stays as it is
};

// "rozdíl dvou rezistorů" measures a resistance like the rheostat, so it offers
// the rheostat's linearisations; its wiring group is hidden.
const ItemListRow ItemLists[] = {
    {ResistanceThermometers, &AllLinearisations, &AllWirings},
    {KindSet{K::Reostat}, &UnlinearisedOrFile, &AllWirings},
    {KindSet{K::Potenciometr}, &UnlinearisedOrFile, &ThreeOrFourWires},
    {Thermocouples, &AllLinearisations, nullptr},
    {KindSet{K::Napeti, K::Proud, K::Ui0to10V, K::Ui0to20mA, K::Ui4to20mA}, &UnlinearisedOrFile, nullptr},
    {KindSet{K::RozdilRezistoru}, &UnlinearisedOrFile, nullptr},
};

void RefillList(TComboBox* box, const QStringList& items) {
  box->ClearItems();
  box->SetItems(items);
}

// The caption of the range box for a linearisation that keeps the input's unit.
void SetRangeCaption(TForm1& f) {
  f.Label4->SetCaption(KindIn(f.Vstup->Text(), UiKinds) ? QStringLiteral("Měřicí rozsah výstupu")
                                                         : QStringLiteral("Měřicí rozsah"));
}

// Leaving "ze souboru" for a linearisation that keeps the input's unit: a
// kind with a unit of its own gets it back, captions and code included, and
// the free unit choice that "ze souboru" showed goes; the U/I inputs keep the
// unit the user chose.
void KindUnitBack(TForm1& f) {
  const QString kind = f.Vstup->Text();
  if (!f.VolenaJednotka->Visible() || KindIn(kind, FreeUnitKinds) || !HasKindUnit(kind)) return;
  f.PrepJednotek();
  ShowGroup(f, ControlGroup::FreeUnit, false);
}

// The chooser's verdict, and whether the tables hold a whole file that the
// fits and the range checks can use.
bool PointFileUsable() { return FileOperationOk != 0 && PointFileReady(); }

}  // namespace

// ------------------------------------------------------------------ handlers

bool HasWiringChoice(const QString& kind) {
  return KindIn(kind, ResistanceThermometers | KindSet{K::Reostat, K::Potenciometr});
}

void ShowUnitCaptions(TForm1& f, const QString& unit) { SetUnitCaptions(f, AllCaptions, unit); }

void TForm1::VstupChange(TObject* Sender) {
  // Reset, whatever the new text is.
  PrenosByte->SetPosition(0);
  Prenos->SetPosition(0);
  ShowGroup(*this, ControlGroup::Divider, false);
  DelPomer->SetText(QStringLiteral("1"));
  ShowGroup(*this, ControlGroup::Correction, false);
  ShowGroup(*this, ControlGroup::SensingResistor, false);
  SnOdpor->SetText(QString());
  PvCorrection = 0;
  Edit1->SetText(QString());
  Edit2->SetText(QString());
  ShowGroup(*this, ControlGroup::FreeUnit, false);
  ShowGroup(*this, ControlGroup::MaximumValue, false);
  CelkovyOdpor->SetText(QString());
  ShowGroup(*this, ControlGroup::ColdJunction, false);
  EnableControls({Label4, Label6, Label7, Label15}, false);
  Pocatek->SetText(QString());
  Konec->SetText(QString());
  PripCidl->SetText(QString());
  Linearizace->SetText(QString());
  Pocatek->SetEnabled(false);
  Konec->SetEnabled(false);

  // Acceptance.
  const QString kind = Vstup->Text();
  if (!IsAcceptedInputKind(kind)) {
    Vstup->SetText(QString());
    return;
  }

  // The range group; the unit captions of its two ends together.
  EnableControls({Label4, Label6, Label7, Label8, Label9, Label15, Linearizace, Pocatek, Konec}, true);

  // Wiring, correction, sense resistor.
  const bool wired = HasWiringChoice(kind);
  ShowGroup(*this, ControlGroup::Wiring, wired);
  if (!wired) PripCidl->SetText(QString());
  ShowGroup(*this, ControlGroup::Correction, KindIn(kind, ResistanceThermometers));
  ShowGroup(*this, ControlGroup::SensingResistor, IsKind(kind, K::Proud));

  // Unit.
  PrepJednotek();

  // Cold junction.
  ShowGroup(*this, ControlGroup::ColdJunction, KindIn(kind, Thermocouples));

  // Item lists.
  for (const ItemListRow& row : ItemLists) {
    if (!KindIn(kind, row.Kinds)) continue;
    if (row.Linearisations) RefillList(Linearizace, *row.Linearisations);
    if (row.Wirings) RefillList(PripCidl, *row.Wirings);
    break;
  }

  // The U/I inputs: the user chooses the unit.
  if (KindIn(kind, FreeUnitKinds)) {
    SetUnitCaptions(*this, RangeCaptions | OutputCaptions, QString());
    // A unit left in the field by the kind before is no choice of this
    // input's unit: the field stays empty until the user chooses one.
    if (!HasKindUnit(kind)) VolenaJednotka->SetText(QString());
    ShowGroup(*this, ControlGroup::FreeUnit, true);
  }

  // Correction back to zero, shown in the user's number format.
  korekcePV->SetText(QStringLiteral("0.0"));
  korekcePVExit(Sender);

  // The kind now set up, for the next change to compare with.
  InputKindCopy = Vstup->Text();
}

void TForm1::PrepJednotek() {
  const QString kind = Vstup->Text();
  for (std::size_t i = 0; i < std::size(KindUnitTable); ++i) {
    const KindUnitRow& rule = KindUnitTable[i];
    if (!KindIn(kind, rule.Kinds)) continue;
    PvUnitCode = rule.UnitCode;
    const QString unit = UnitText(rule.UnitCode).toString();
    SetUnitCaptions(*this, KindUnitLooks[i].Captions, unit);
    VolenaJednotka->SetText(unit);
    if (KindUnitLooks[i].ShowsDivider) ShowGroup(*this, ControlGroup::Divider, true);
    return;
  }
}

void TForm1::PripCidlChange(TObject* /*Sender*/) {
  CompleteFirstLetter(PripCidl, WiringCompletion);
  const QString wiring = PripCidl->Text();
  const bool accepted = wiring == ChoiceText::Trivodicove || wiring == ChoiceText::Ctyrvodicove ||
                        (wiring == ChoiceText::Dvouvodicove && !IsKind(Vstup->Text(), K::Potenciometr));
  if (accepted) return;
  PripCidl->SetText(QString());
  ShowInfo(QStringLiteral("špatně zadaný způsob připojení čidla"));
  PripCidl->SetFocus();
}

void TForm1::LinearizaceChange(TObject* Sender) {
  CompleteFirstLetter(Linearizace, LinearisationCompletion);
  const QString linearisation = Linearizace->Text();

  if (linearisation == ChoiceText::Linearizovano || linearisation == ChoiceText::DruhaOdmocnina) {
    SetRangeCaption(*this);
    KindUnitBack(*this);
    return;
  }
  if (linearisation == ChoiceText::Nelinearizovano) {
    SetRangeCaption(*this);
    PrepJednotek();
    KindUnitBack(*this);
    return;
  }
  if (linearisation == ChoiceText::ZeSouboru) {
    Label4->SetCaption(QStringLiteral("Měřicí rozsah po linearizaci"));
    ShowGroup(*this, ControlGroup::FreeUnit, true);
    VolenaJednotka->SetText(ChoiceText::BezJednotky.toString());
    RangeUnitText.clear();
    SetUnitCaptions(*this, RangeCaptions | ComparatorCaptions, QString());
    vyber_souboru();
    // A file that was not read, or read without a single point, leaves nothing
    // to linearise with: the kind is set up afresh instead of keeping
    // "ze souboru" without points.
    if (!PointFileUsable()) {
      Linearizace->ClearItems();
      VstupChange(Sender);
    }
    FileLinearisationPrepared = 1;
    return;
  }

  Linearizace->SetText(QString());
  ShowInfo(QStringLiteral("špatně zadaný způsob linearizace"));
}

void TForm1::VolenaJednotkaChange(TObject* /*Sender*/) {
  if (!CompleteFirstLetter(VolenaJednotka, UnitCompletion)) {
    VolenaJednotka->SetText(QString());
    VolenaJednotka->SetFocus();
    return;
  }
  const std::optional<std::uint8_t> code = UnitCodeOfText(VolenaJednotka->Text());
  if (!code) return;
  PvUnitCode = *code;
  SetUnitCaptions(*this, AllCaptions, UnitCaption(*code));
}

void TForm1::VzdStKonExit(TObject* /*Sender*/) {
  const QString text = VzdStKon->Text();
  if (text.isEmpty() || ColdJunctionItems().contains(text)) return;
  ShowInfo(QStringLiteral("Špatně zadaná volba vzdálenosti studeného konce."));
  VzdStKon->SetText(QString());
  VzdStKon->SetFocus();
}

void TForm1::ChybproudExit(TObject* /*Sender*/) {
  const QString text = Chybproud->Text();
  if (text.isEmpty() || ErrorCurrentChoice(text) != 0) return;
  ShowInfo(QStringLiteral("Špatně zadaná volba chybového proudu"));
  Chybproud->SetText(QString());
  Chybproud->SetFocus();
}

void TForm1::ConnectInputKindEvents() {
  Vstup->OnChange = [this](TObject* sender) { VstupChange(sender); };
  PripCidl->OnChange = [this](TObject* sender) { PripCidlChange(sender); };
  Linearizace->OnChange = [this](TObject* sender) { LinearizaceChange(sender); };
  VolenaJednotka->OnChange = [this](TObject* sender) { VolenaJednotkaChange(sender); };
  VzdStKon->OnExit = [this](TObject* sender) { VzdStKonExit(sender); };
  Chybproud->OnExit = [this](TObject* sender) { ChybproudExit(sender); };
}
