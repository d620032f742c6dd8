#pragma once
// The method dialog: shows the points of the linearisation file and lets the
// user choose between a least-squares polynomial (item 0 of Zpus_lin, with its
// degree in stup_p) and straight segments through the points (item 1).
// Modeless; created once at start-up and shown by the file chooser.

#include "platform/controls.h"

class TOpenDialog;

class TForm4 : public TForm {
 public:
  TForm4();

  TStringGrid* StringGrid1;  // column 0 measured, column 1 desired; row 0 the fixed header
  TRadioGroup* Zpus_lin;     // "Způsob linearizace"
  TLabel* pstup;             // "Stupeň polynomu"
  TComboBox* stup_p;         // the degree, "2".."8"
  TButton* OK;
  TButton* Jiny;             // "Jiný linearizační soubor"

  // The main window to show again when the dialog closes, and the file dialog
  // that Jiny reruns the chooser with. Set once at start-up.
  void BindMainWindow(TForm* mainWindow, TOpenDialog* fileDialog);
  TForm* MainWindow() const { return mainWindow_; }

  // Places the controls by the window's current size; the chooser runs it
  // each time a file is chosen.
  void ArrangeControls();

  void OKClick(TObject* Sender);
  void JinyClick(TObject* Sender);
  void stup_pChange(TObject* Sender);
  void Zpus_linClick(TObject* Sender);
  // Bound to no event: the chooser runs it after a file has been read.
  void Zpus_linChange(TObject* Sender);

 private:
  void ConnectEvents();
  void ShowMainWindow();
  TForm* mainWindow_ = nullptr;
  TOpenDialog* fileDialog_ = nullptr;
};

extern TForm4* Form4;
