#pragma once
// The groups of controls on the tab "Konfigurace vstupu" that are shown and
// hidden together as the input kind changes. Each group's members are listed
// once, here; the window's start state and the kind handlers both use them.

#include <initializer_list>
#include <vector>

class QWidget;
class TForm1;

enum class ControlGroup {
  Wiring,         // Label3, PripCidl
  Correction,     // the correction of the primary value with its frame and buttons
  SensingResistor,  // Label31, SnOdpor, Label32
  Divider,        // Label10, DelPomer, Label11
  ColdJunction,   // OVzdStKon, VzdStKon
  FreeUnit,       // Vol_Jednotka, VolenaJednotka
  MaximumValue,   // Pcelkodpor, CelkovyOdpor, Jcelkodpor
  Reference,      // the reference settings with their frame
};

std::vector<QWidget*> GroupControls(const TForm1& f, ControlGroup group);

// "Shown" is visible and enabled, "hidden" invisible and disabled.
void ShowGroup(TForm1& f, ControlGroup group, bool shown);

// Enables or disables each control; visibility stays as it is.
void EnableControls(std::initializer_list<QWidget*> controls, bool enabled);
