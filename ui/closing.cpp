// Closing the main window ends the program. While a device operation runs the
// close is refused with a short message: ending the program half-way through
// a sequence would leave the transmitter part written (a write-all cut off
// after "Stop" leaves it stopped), and the process would linger without a
// window, holding the port, until the transfer in progress gave up. Once the
// operation has ended the window closes as usual.

#include <QString>

#include "config/transfer.h"
#include "platform/dialogs.h"
#include "ui/form1.h"
#include "ui/form3.h"

namespace {

const QString kMsgOperationRunning =
    QStringLiteral("Probíhá komunikace s převodníkem. Program lze ukončit až po jejím skončení.");
const QString kMsgConfigFileInUse =
    QStringLiteral("Probíhá práce s konfiguračním souborem. Program lze ukončit až po jejím skončení.");

}  // namespace

void TForm1::ConnectClosingEvents() {
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TForm1::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
  // A continuous measurement is the one operation that only ends when told
  // to: it is ended, and the window closes once the measurement in progress
  // has completed.
  if (Form3 != nullptr && Form3->Measuring() && Device::OperationsUnderWay == 1) {
    CanClose = false;
    Form3->EndMeasuring([this] { Close(); });
    return;
  }
  if (!Device::Running()) return;
  CanClose = false;
  ShowInfo(ConfigFileInUse ? kMsgConfigFileInUse : kMsgOperationRunning);
}
