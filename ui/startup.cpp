// Start-up of the main window and the choice of the serial port, which the
// program keeps as its only stored setting.

#include <QString>

#include "config/state.h"
#include "link/transport.h"
#include "platform/registry.h"
#include "ui/form1.h"

namespace {

const QString kProgramKey = QStringLiteral("\\SOFTWARE\\QZ\\VKT");
const QString kComPortValue = QStringLiteral("ComPort");
constexpr int kPortCount = 8;

// "Com1".."Com8" for the item index 0..7.
QString PortText(int itemIndex) { return QStringLiteral("Com%1").arg(itemIndex + 1); }

// Opening with creation allowed leaves the key in place after the first start
// even when nothing is ever written; whether it opened is not looked at, since
// a missing key simply reads as no value.
QString ReadStoredPort() {
  TRegistry registry;
  registry.OpenKey(kProgramKey, true);
  return registry.ReadString(kComPortValue);
}

void StorePort(const QString& text) {
  TRegistry registry;
  registry.OpenKey(kProgramKey, true);
  registry.WriteString(kComPortValue, text);
}

}  // namespace

void TForm1::FormCreate(TObject* /*Sender*/) {
  // The receive ring buffer of the link; clearing it also restarts the reply
  // parser. It lives to the end of the program, so a second main window
  // (in tests) reuses it.
  ReceiveBuffer().Clear();

  // No external divider until the divider field says otherwise.
  DividerRatio = 1.0L;

  // COM1 unless the registry names another port.
  RadioGroup1->SetItemIndex(0);

  // A value of the wrong type throws here; the error box shows it and the
  // rest of the start-up is skipped, so COM1 stays selected.
  const QString stored = ReadStoredPort();

  // Only the exact texts "Com1".."Com8" count. ComPortIndex is set
  // before the selection so that the click handler this raises finds the two
  // equal and writes nothing back.
  for (int index = 0; index < kPortCount; ++index) {
    if (stored == PortText(index)) {
      ComPortIndex = static_cast<std::uint16_t>(index);
      RadioGroup1->SetItemIndex(index);
      break;
    }
  }
}

void TForm1::RadioGroup1Click(TObject* /*Sender*/) {
  const int index = RadioGroup1->ItemIndex();
  // A cleared selection names no port; keep the stored one.
  if (index < 0 || index >= kPortCount) return;
  if (index == ComPortIndex) return;
  ComPortIndex = static_cast<std::uint16_t>(index);
  StorePort(PortText(index));
}

void TForm1::ConnectStartupEvents() {
  RadioGroup1->OnClick = [this](TObject* sender) { RadioGroup1Click(sender); };
}
