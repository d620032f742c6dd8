#pragma once
// The message loop, timers and pauses.

#include <QObject>
#include <QString>
#include <QTimer>

#include "controls.h"

namespace Application {
// Sets up what the platform needs before the first window: the decimal
// separator of the user's locale, and Qt's own texts (the boxes' standard
// buttons) in the user's language.
void Initialize();
// Runs the message loop until the main window is closed.
int Run();
// Processes the window messages that are pending, then returns.
void ProcessMessages();
// Sleeps until the next window message arrives or at most boundMs have
// passed, then processes what is pending. A loop that waits for something a
// message will bring calls this instead of spinning.
void WaitForMessages(int boundMs = 10);
// The program's name as the user sees it, the caption of every box
// (BoxCaption); empty, as at start, means the program file's name.
void SetTitle(const QString& title);
QString Title();
}  // namespace Application

// A fixed pause, in milliseconds; no messages are processed meanwhile.
void Sleep(unsigned milliseconds);

// ---- the clock of the pauses and timers
// Every fixed pause (Sleep), every TTimer interval and the serial component's
// polling interval are multiplied by TimeScale. The program runs at 1; tests
// of long device sequences run at a small scale so that the link's pauses and
// time-outs keep their order and their proportions but cost almost nothing.
// A scaled interval is at least 1 ms, a scaled pause may be 0.
extern double TimeScale;
int ScaledInterval(int milliseconds);
unsigned ScaledPause(unsigned milliseconds);

class TTimer : public QObject, public TObject {
 public:
  explicit TTimer(QObject* parent = nullptr, int intervalMs = 1000);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Enabling (re)starts the interval; disabling stops it.
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

 private:
  QTimer timer_;
  int interval_;  // as set; the running timer's is scaled by TimeScale
  bool enabled_ = false;
};
