/*
 * Maps each control group to the form's widgets; ShowGroup switches whatever GroupControls lists,
 * so a control added to a case there follows its group.
 */
#include "ui/controlgroups.h"

#include <QWidget>

#include "ui/form1.h"

// Reads the form's pointers at each call, so the input tab's controls must already be created.
std::vector<QWidget*> GroupControls(const TForm1& f, ControlGroup group) {
  switch (group) {
    case ControlGroup::Wiring: return {f.Label3, f.PripCidl};
    case ControlGroup::Correction: return {f.Label1, f.korekcePV, f.Label30, f.Button8, f.Button1, f.Bevel9};
    case ControlGroup::SensingResistor: return {f.Label31, f.SnOdpor, f.Label32};
    case ControlGroup::Divider: return {f.Label10, f.DelPomer, f.Label11};
    case ControlGroup::ColdJunction: return {f.OVzdStKon, f.VzdStKon};
    case ControlGroup::FreeUnit: return {f.Vol_Jednotka, f.VolenaJednotka};
    case ControlGroup::MaximumValue: return {f.Pcelkodpor, f.CelkovyOdpor, f.Jcelkodpor};
    case ControlGroup::Reference: return {f.BevelReference, f.Label18, f.S_Dolmez, f.S_Hormez};
  }
  // Reached only by a value outside the enumeration; ShowGroup then changes nothing.
  return {};
}

void ShowGroup(TForm1& f, ControlGroup group, bool shown) {
  for (QWidget* control : GroupControls(f, group)) {
    control->setVisible(shown);
    control->setEnabled(shown);
  }
}

// Takes the controls directly, so it also serves ones in no group, such as Pocatek and Konec.
void EnableControls(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}
