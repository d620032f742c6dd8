// "&Uložit vše do převodníku": the whole input configuration into the
// transmitter. The click works in stages, each of which may end it; Poslat
// stays disabled until the click has ended, however it ends.

#include "config/devicecodes.h"
#include "config/state.h"
#include "platform/dialogs.h"
#include "ui/busy.h"
#include "ui/form1.h"

namespace {

// The correction goes to the transmitter twice, with the configuration record
// at 32 and on its own at 120; both take it from this one reading of the
// field. A field without a number would leave the two copies to differ, so
// it ends the click before anything is sent, in the words of the field.
bool CorrectionTaken(TForm1& f) {
  if (!f.korekcePV->Enabled()) return true;
  if (f.korekcePV->Text().isEmpty()) {
    ShowInfo(QStringLiteral("Je nutno vyplnit hodnotu korekce PV."));
    f.korekcePV->SetFocus();
    return false;
  }
  return f.TakeCorrection();
}

InputChoice ChoiceOf(const TForm1& f) {
  return {f.Vstup->Text(), f.Linearizace->Text(), f.PripCidl->Text(), f.VzdStKon->Text()};
}

}  // namespace

void TForm1::ConnectWriteAllEvents() {
  Poslat->OnClick = [this](TObject* sender) { PoslatClick(sender); };
}

void TForm1::PoslatClick(TObject* Sender) {
  DisabledWhileRunning busy(Poslat);
  if (!PrepareDeviceCodes(Sender)) return;
  if (!PrepareLinearisation()) return;
  WriteAllToTransmitter();
}

bool TForm1::PrepareDeviceCodes(TObject* Sender) {
  // The damping field again.
  TlumeniExit(Sender);

  // Every needed field filled.
  if (!Testvyplneni()) return false;
  if (!CorrectionTaken(*this)) return false;

  // The range and the unit follow the fields. Their range and span
  // messages do not end the click; a range they could not take does.
  if (TakeRangeStart() != RangeFieldVerdict::Taken) return false;
  if (TakeRangeEnd() != RangeFieldVerdict::Taken) return false;
  VolenaJednotkaChange(Sender);

  // After a "ze souboru" configuration was read from the transmitter, this
  // click only loads the point file; the next one writes.
  if (Linearizace->Text() == ChoiceText::ZeSouboru && FileLinearisationPrepared == 0) {
    LinearizaceChange(Sender);
    FileLinearisationPrepared = 1;
    Prenos->SetPosition(0);
    return false;
  }

  // The device codes; whatever cannot be derived soundly is refused here.
  const CodeRefusal refusal = DeriveDeviceCodes(ChoiceOf(*this));
  if (refusal != CodeRefusal::None) {
    ShowInfo(RefusalMessage(refusal));
    return false;
  }
  return true;
}
