#pragma once
// The guard of every button that starts a device operation: the button is
// disabled for as long as its handler runs and enabled again however the
// handler ends, an escaping error included. Meanwhile the operation counts as
// under way (Device::Running), so the main window is not closed under it.
//
//   DisabledWhileRunning busy(Poslat);

#include "config/transfer.h"

template <class Control>
class DisabledWhileRunning {
 public:
  explicit DisabledWhileRunning(Control* control) : control_(control) { control_->SetEnabled(false); }
  ~DisabledWhileRunning() { control_->SetEnabled(true); }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  Control* control_;
  Device::Operation operation_;
};
