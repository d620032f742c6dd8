#include "ui/program.h"

#include <new>
#include <stdexcept>

#include "config/comparators.h"
#include "config/defaultimages.h"
#include "config/devicecodes.h"
#include "config/inverse.h"
#include "config/linearisation.h"
#include "config/output.h"
#include "config/state.h"
#include "config/transfer.h"
#include "lin/methoddialog.h"
#include "lin/polyfit.h"
#include "lin/reset.h"
#include "link/reset.h"
#include "link/transport.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/windowhold.h"

namespace {

// The main window's controls that start a transfer with the transmitter: the
// transport holds back their clicks while a transaction waits for its reply.
// The port choice is not among them; a change during the wait is meant to
// take effect at the next attempt.
std::vector<QWidget*> DeviceControls(const TForm1& form) {
  std::vector<QWidget*> controls = {form.Poslat,    form.Precist,   form.Button8,  form.Button1,
                                    form.Button2,   form.Button3,   form.Prec_Pozn, form.Uloz_Pozn,
                                    form.S_Dolmez,  form.S_Hormez};
  for (const TForm1::ComparatorGroup& comparator : form.Comparators) {
    controls.push_back(comparator.Read);
    controls.push_back(comparator.Write);
  }
  // A click on a contact label reads the correction.
  for (TLabel* label : form.InfoLabels) controls.push_back(label);
  // The measurement window's two measuring buttons; its Stop and Zavřít stay
  // live, so that a continuous measurement can be ended during its wait.
  if (Form3 != nullptr) {
    controls.push_back(Form3->Button1);
    controls.push_back(Form3->Start_Mer);
  }
  return controls;
}

// An error that escapes a handler without being one the program reports
// itself is a fault of the program: the user is told so in the program's own
// words, not in the library's English.
QString ProgramErrorText(const std::exception* error) {
  if (dynamic_cast<const std::out_of_range*>(error) != nullptr)
    return QStringLiteral("Chyba programu: index mimo rozsah pole.");
  if (dynamic_cast<const std::bad_alloc*>(error) != nullptr) return QStringLiteral("Nedostatek paměti.");
  return QStringLiteral("Neočekávaná chyba programu.");
}

}  // namespace

void CreateWindows() {
  UnexpectedErrorText = ProgramErrorText;

  Form1 = new TForm1;
  // The boxes carry the program's name, as its main window shows it.
  Application::SetTitle(Form1->Caption().trimmed());
  // The polynomial fit reports its deviation only for a point-file
  // linearisation, which it learns from the main window's choice.
  LinearisationChoice = Form1->Linearizace;
  // The creation handler runs like an event: an error it lets escape (a
  // registry value of the wrong type) is shown and the program starts anyway.
  RunGuarded([] { Form1->FormCreate(Form1); });

  // The hidden communication window: the serial component and the reply
  // timer. It reads the port choice and drives the link indicators of the
  // main window.
  Form2 = new TForm2;
  Form2->BindMainWindow(Form1->RadioGroup1, Form1->PrenosByte, Form1->ZPocPrij);
  // The device sequences show their progress on the main window's bar.
  Device::ShowProgress = [](int position) {
    if (Form1) Form1->Prenos->SetPosition(position);
  };

  // The measurement window, opened from the main window; it holds the
  // main window's range-from-the-live-value group.
  Form3 = new TForm3;
  Form3->TakeReferenceGroup(*Form1);
  Form2->SetDeviceControls(DeviceControls(*Form1));
  // While a device operation waits, nothing of the windows can change what
  // it writes.
  Device::HoldWindow = HoldWindowsStill;

  // The linearisation-method dialog, shown by the point-file chooser; it
  // returns to the main window and reruns the chooser with its file dialog.
  Form4 = new TForm4;
  Form4->BindMainWindow(Form1, Form1->OpenDialog1);

  // Closing the main window ends the program, even while the method window
  // is still open.
  for (QWidget* window : std::initializer_list<QWidget*>{Form2, Form3, Form4})
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void DestroyWindows() {
  ResetUnexpectedErrorText();
  Application::SetTitle(QString());
  Device::ShowProgress = nullptr;
  Device::HoldWindow = nullptr;
  LinearisationChoice = nullptr;
  delete Form4;
  Form4 = nullptr;
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
}

void ResetProgramState() {
  ResetConfigurationState();
  ResetDeviceCodes();
  ResetDefaultImage();
  ResetComparatorState();
  ResetOutputState();
  ResetLinearisationState();
  ResetInverseState();
  Device::ResetOperations();
  ResetLinState();
  ResetLinkState();
  ResetMeasurementState();
  ResetWindowHold();
}

int ProgramBlock() {
  Application::Initialize();
  CreateWindows();
  Form1->Show();
  return Application::Run();
}
