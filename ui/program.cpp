#include "ui/program.h"

#include "platform/application.h"
#include "platform/exceptions.h"
#include "ui/form1.h"

void CreateWindows() {
  Form1 = new TForm1;
  // The creation handler runs like an event: an error it lets escape (a
  // registry value of the wrong type) is shown and the program starts anyway.
  RunGuarded([] { Form1->FormCreate(Form1); });

  // Form2, the hidden communication window, comes here once link/transport.h
  // provides it.

  Form3 = new TForm3;

  // Form4, the linearisation-method dialog, comes here once
  // lin/methoddialog.h provides it.
}

void DestroyWindows() {
  delete Form3;
  Form3 = nullptr;
  delete Form1;
  Form1 = nullptr;
}

int ProgramBlock() {
  Application::Initialize();
  CreateWindows();
  Form1->Show();
  return Application::Run();
}
