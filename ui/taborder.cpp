// The keyboard order of the tab "Konfigurace vstupu". It follows the order in
// which a user fills the tab in, not the columns the controls stand in: the
// kind first, then the fields that only the kind shows (whichever are shown
// come right after it), the linearisation, the range, damping, error current
// and correction, and the buttons last. So the range's checks, which look at
// the kind's own fields, find them already filled in.

#include <QWidget>

#include <initializer_list>

#include "ui/form1.h"

void TForm1::SetInputTabOrder() {
  const std::initializer_list<QWidget*> order = {
      Vstup,
      // the kind's own fields
      PripCidl, VzdStKon, SnOdpor, DelPomer, VolenaJednotka, CelkovyOdpor,
      Linearizace,
      Pocatek, Konec,
      Tlumeni,
      Chybproud,
      korekcePV, Button8, Button1,
      // the buttons
      Poslat, Precist,
      ctisoub, Ulosoub,
      EditUzPozn, Prec_Pozn, Uloz_Pozn,
      Mereni,  // the range buttons beside it live in the measurement window
  };
  QWidget* previous = nullptr;
  for (QWidget* control : order) {
    if (previous != nullptr) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}
