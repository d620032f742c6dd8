#pragma once
// The guard of every button that starts a device operation: the button is
// disabled for as long as its handler runs and given back its earlier state
// however the handler ends, an escaping error included. (A handler that other
// controls also start may run while its button is disabled for another reason;
// the button stays disabled then.) Meanwhile the operation counts as under way
// (Device::Running), so the main window is not closed under it, and from its
// first transfer on the windows are held still (ui/windowhold.h).
//
//   DisabledWhileRunning busy(Poslat);

#include "config/transfer.h"

template <class Control>
class DisabledWhileRunning {
 public:
  explicit DisabledWhileRunning(Control* control) : control_(control), wasEnabled_(control->Enabled()) {
    control_->SetEnabled(false);
  }
  ~DisabledWhileRunning() { control_->SetEnabled(wasEnabled_); }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  Control* control_;
  bool wasEnabled_;
  Device::Operation operation_;
};
