#pragma once
// The measurement window "Měření": the transmitter's primary value read once
// or continuously, with its unit. It also holds the group "Nastavení s
// referencí" of the main window, whose two buttons set the range from the
// input applied at that moment: a technician applies the reference, watches
// the live value here and presses the button beside it.

#include <QPointer>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"

class TForm1;

// ---- the continuous measurement
// A measurement is due (set by each tick of Timer3).
extern std::uint8_t MeasureTick;
// The continuous measurement is to end.
extern std::uint8_t MeasureStop;
void ResetMeasurementState();

class TForm3 : public TForm {
 public:
  TForm3();
  ~TForm3() override;  // gives the borrowed group back to its window

  // The controls that start a measurement or a setting of the range: one
  // panel under the rest, so that they can be put out of reach as a whole
  // while a device operation runs (a continuous measurement included); Stop
  // and Zavřít lie outside it and stay usable.
  QWidget* MeasuringControls;
  TLabel* LabelHeading;  // "Hlavní měřená veličina "
  TLabel* LabelValue;    // "Naměřená hodnota"
  TEdit* ZoZmHodn;       // the measured value
  TLabel* Z_jedn;        // its unit
  TButton* Button1;      // "Změřit"
  TBevel* BevelContinuous;
  TLabel* LabelContinuous;  // "Kontinuální měření"
  TButton* Start_Mer;       // "Start měření"
  TButton* Stop_mer;        // "Stop"
  TButton* ZAVRIT;          // "Zavřít"
  TTimer* Timer3;           // 1500 ms, off at start

  void Button1Click(TObject* Sender);
  void Start_MerClick(TObject* Sender);
  void Stop_merClick(TObject* Sender);
  void ZAVRITClick(TObject* Sender);
  void Timer3Timer(TObject* Sender);

  // Moves the main window's group "Nastavení s referencí" into this window.
  void TakeReferenceGroup(TForm1& main);
  // Whether the continuous measurement runs now.
  bool Measuring() const { return measuring_; }
  // Ends a running continuous measurement; `then` runs once the measurement
  // in progress has completed and the loop has ended.
  void EndMeasuring(std::function<void()> then);

 protected:
  // Closing by the title bar hides the window; a running continuous
  // measurement ends with it.
  void closeEvent(QCloseEvent* event) override;

 private:
  // "ReadPV": the value into ZoZmHodn; false when the transfer failed.
  bool MeasureOnce();

  bool measuring_ = false;
  std::function<void()> afterMeasuring_;
  std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> borrowed_;  // control, its own parent
};

extern TForm3* Form3;
