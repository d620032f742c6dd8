// "&Uložit vše do převodníku" from the firmware read on: the linearisation
// that the firmware calls for, computed before the confirmation so that its
// boxes come first, then the sequence of writes. The steps themselves are in
// config/linearisation.h and config/write_all.h.

#include "config/linearisation.h"
#include "config/write_all.h"
#include "lin/methoddialog.h"
#include "platform/numtext.h"
#include "ui/form1.h"

namespace {

// The method of "ze souboru" as the method dialog shows it now.
int ChosenMethod() {
  if (Form4 == nullptr) return MethodPolynomial;
  return Form4->Zpus_lin->ItemIndex() == MethodStraightSegments ? MethodStraightSegments : MethodPolynomial;
}

}  // namespace

bool TForm1::PrepareLinearisation() {
  // The only transfer before the confirmation.
  if (!ReadFirmwareNumber()) return false;
  Label78->SetCaption(IntToStr(FirmwareNumber));
  // The fit that the linearisation and the firmware call for; its messages
  // come before the confirmation.
  return ComputeLinearisation(Linearizace->Text(), ChosenMethod());
}

void TForm1::WriteAllToTransmitter() {
  const WriteAllChoices choices{Vstup->Text(), Linearizace->Text(), Chybproud->Text(), PripCidl->Text(),
                                ChosenMethod()};
  // The output's write ends its own bar at 100; inside the write-all the bar
  // is the sequence's, and goes back to where the sequence stands, so that a
  // failure after it never leaves 100 on show.
  const auto writeOutput = [this] {
    const int position = Prenos->Position();
    Button2Click(Poslat);
    Prenos->SetPosition(position);
  };
  const WriteAllWindowSteps window{writeOutput, [this] { Button8Click(Poslat); }};
  RunWriteAll(choices, window);
}
