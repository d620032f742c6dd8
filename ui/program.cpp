#include "ui/program.h"

#include "lin/methoddialog.h"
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

  // The linearisation-method dialog, shown by the point-file chooser; it
  // returns to the main window and reruns the chooser with its file dialog.
  Form4 = new TForm4;
  Form4->BindMainWindow(Form1, Form1->OpenDialog1);
}

void DestroyWindows() {
  delete Form4;
  Form4 = nullptr;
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
