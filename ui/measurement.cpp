// The range from the live value: "Nastavení dolní meze" and "Nastavení horní
// meze" make the transmitter take the input applied now as the start or the
// end of its range, then the range is read back. The two buttons sit in the
// measurement window, which the main window opens with "Měření…".

#include "config/transfer.h"
#include "link/transport.h"
#include "ui/busy.h"
#include "ui/form1.h"
#include "ui/form3.h"

namespace {

// The transmitter's refusals of a range taken from the live value, by
// response code; any other code means the range was taken.
struct Refusal {
  std::uint8_t Code;
  const char16_t* Message;
};
constexpr Refusal kRefusals[] = {
    {6, u"Procesní hodnota je mimo povolený rozsah."},
    {9, u"Procesní hodnota je příliž velká."},
    {10, u"Procesní hodnota je příliž malá."},
    {14, u"Příliž malé rozpětí vst. signálu."},
};

}  // namespace

// The steps both buttons share: confirm, send the command, report a refusal
// or read the new range back.
static void RangeFromLiveValue(TForm1& form, TButton* button, const QString& question, DeviceCommand command) {
  DisabledWhileRunning busy(button);
  Device::Progress(0);
  if (!Confirm(question)) return;
  if (!Device::Send(command)) return;
  Device::Progress(50);
  const std::uint8_t code = Device::ResponseCode();
  for (const Refusal& refusal : kRefusals) {
    if (refusal.Code != code) continue;
    ShowInfo(QString::fromUtf16(refusal.Message));
    return;
  }
  form.cteni_mezi();
  if (Device::LastTransferSucceeded()) Device::Progress(100);
}

void TForm1::S_DolmezClick(TObject* /*Sender*/) {
  RangeFromLiveValue(*this, S_Dolmez, QStringLiteral("Opravdu se má nastavit dolní mez převodníku?"),
                     Command::NastOfs);
}

void TForm1::S_HormezClick(TObject* /*Sender*/) {
  RangeFromLiveValue(*this, S_Hormez, QStringLiteral("Opravdu se má nastavit horní mez převodníku?"),
                     Command::NastFS);
}

void TForm1::MereniClick(TObject* /*Sender*/) {
  if (Form3 == nullptr) return;
  Form3->Show();
  Form3->raise();
  Form3->activateWindow();
}

void TForm1::ConnectMeasurementEvents() {
  S_Dolmez->OnClick = [this](TObject* sender) { S_DolmezClick(sender); };
  S_Hormez->OnClick = [this](TObject* sender) { S_HormezClick(sender); };
  Mereni->OnClick = [this](TObject* sender) { MereniClick(sender); };
}
