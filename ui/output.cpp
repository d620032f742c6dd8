// The current output on the tab "Konf. an. výstupu" (its range in Edit1 and
// Edit2, written with Button2 and read with Button3) and the correction of
// the primary value on the first tab (korekcePV, Button8 and Button1). The
// write-all sequence runs Button2Click and Button8Click as two of its steps.
// The computations and the transfers behind them are in config/output.h.

#include <QString>

#include "config/memory_map.h"
#include "config/output.h"
#include "config/read_all.h"
#include "config/state.h"
#include "config/transfer.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "platform/singletext.h"
#include "ui/busy.h"
#include "ui/form1.h"

namespace {

// Edit1 and Edit2 are twins; this is what tells them apart.
struct OutputRangeField {
  TEdit* Field;
  float& Value;
  QString ConversionMessage;
};

void OutputRangeFieldExit(TForm1& f, const OutputRangeField& side) {
  if (side.Field->Text().isEmpty()) return;
  f.NormaliseField(side.Field);
  long double value = 0;
  if (!TryStrToFloat(side.Field->Text(), value)) {
    ShowInfo(side.ConversionMessage);
    side.Field->SetFocus();
    return;
  }
  side.Value = static_cast<float>(value);
}

// A failed field check of the output's write: its message and the focus back
// to the field.
OutputWriteEnd RefuseField(const QString& message) {
  ShowInfo(message);
  return OutputWriteEnd::FieldMissing;
}

template <class Control>
OutputWriteEnd RefuseField(const QString& message, Control* field) {
  ShowInfo(message);
  field->SetFocus();
  return OutputWriteEnd::FieldMissing;
}

// Reads one end of the stored output range into its field, in the shortest
// text that gives the same single back; false when the transfer failed. Every
// DeviceFloat is a finite single, so every value read has a text.
bool ReadOutputRangeEnd(const EepromBlock& block, TEdit* field) {
  if (!Device::Read(block)) return false;
  field->SetText(SingleToStr(Device::ReplySingle()));
  return true;
}

}  // namespace

void TForm1::ConnectOutputEvents() {
  Edit1->OnExit = [this](TObject* sender) { Edit1Exit(sender); };
  Edit2->OnExit = [this](TObject* sender) { Edit2Exit(sender); };
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button8->OnClick = [this](TObject* sender) { Button8Click(sender); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  // The maker's contact details share the correction's read.
  for (TLabel* label : InfoLabels) label->OnClick = [this](TObject* sender) { Button1Click(sender); };
}

// ---------------------------------------------------------- output range

void TForm1::Edit1Exit(TObject* /*Sender*/) {
  OutputRangeFieldExit(*this, {Edit1, OutputRangeStart, QStringLiteral("Špatně zadaná dolní mez.")});
}

void TForm1::Edit2Exit(TObject* /*Sender*/) {
  OutputRangeFieldExit(*this, {Edit2, OutputRangeEnd, QStringLiteral("Špatně zadaná horní mez")});
}

void TForm1::Button2Click(TObject* Sender) { WriteOutputRange(Sender); }

OutputWriteEnd TForm1::WriteOutputRange(TObject* Sender) {
  DisabledWhileRunning busy(Button2);
  Prenos->SetPosition(0);

  // The fields the write needs; the first one empty ends it.
  if (Vstup->Text().isEmpty()) return RefuseField(QStringLiteral("Není přečtena konfigurace vstupu."));
  if (Edit1->Text().isEmpty()) return RefuseField(QStringLiteral("Není vyplněno okno dolní meze výstupu."), Edit1);
  if (Edit2->Text().isEmpty()) return RefuseField(QStringLiteral("Není vyplněno okno horní meze výstupu."), Edit2);

  // A text that is no number keeps the previous value (after its message).
  Edit1Exit(Sender);
  Edit2Exit(Sender);
  OutputRangeEndCopy = OutputRangeEnd;
  OutputRangeStartCopy = OutputRangeStart;

  if (Chybproud->Text().isEmpty()) return RefuseField(QStringLiteral("Není zadána volba chybového proudu"), Chybproud);

  // The ends in the domain of the transmitter's unlinearised signal.
  if (!ComputeOutputRawEnds()) return OutputWriteEnd::Stopped;

  // Checks the measuring range start again and refreshes DeviceRangeBlock.
  PocatekExit(Sender);

  if (!ComputeOutputConstants()) return OutputWriteEnd::Stopped;
  if (!WriteOutputConstants()) return OutputWriteEnd::Stopped;
  Prenos->SetPosition(100);
  return OutputWriteEnd::Written;
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Button3);
  Edit1->SetText(QString());
  Edit2->SetText(QString());
  // The end is read only after the start has been shown. The values reach
  // OutputRangeStart/End only when the fields are next parsed.
  if (!ReadOutputRangeEnd(Eeprom::OutputRangeStart, Edit1)) return;
  ReadOutputRangeEnd(Eeprom::OutputRangeEnd, Edit2);
}

// ---------------------------------------------------------- correction

void TForm1::Button8Click(TObject* Sender) {
  DisabledWhileRunning busy(Button8);
  if (korekcePV->Text().isEmpty()) {
    ShowInfo(QStringLiteral("Je nutno vyplnit hodnotu korekce PV."));
    korekcePV->SetFocus();
    return;
  }
  // A text that is no number is cleared there, and the previous value goes.
  korekcePVExit(Sender);
  // The write-all asks whether this transfer succeeded; the progress bar stays.
  WritePvCorrection();
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Button1);
  korekcePV->SetText(QString());
  // A failed read leaves the field empty and the correction as it was.
  if (!Device::Read(Eeprom::PvCorrection)) return;
  const float value = Device::ReplySingle();
  // A value that can be no correction (erased cells, say) is named and not
  // taken: the field stays empty, so a write-all asks for it.
  if (!CorrectionUsable(value)) {
    ShowInfo(UnusableValuesMessage({kCorrectionName.toString() + QStringLiteral(": ") + SingleToStr(value)}));
    return;
  }
  // At least one decimal, right-aligned in two characters, in the locale's
  // form; as many as give the same single back.
  PvCorrection = value;
  ShowNormalised(korekcePV, SingleToStrFixed(value, 1).rightJustified(2, QLatin1Char(' ')));
}
