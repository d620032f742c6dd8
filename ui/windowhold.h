#pragma once
// The windows held still while a device operation waits for the transmitter
// (Device::HoldWindow calls this): the main window's tabs with the
// configuration's fields, choices, file buttons and device buttons, and the
// measurement window's measuring controls, are disabled as a whole. Each
// control keeps its own enabled state underneath, and a handler of the
// operation may change it meanwhile (the read-all enables the range fields),
// so the release gives every control exactly the state it has by then, however
// the operation ended. The port choice is held too: the transport takes the
// port anew at every attempt, so a change in the middle of a write-all would
// send the rest of it to another line. What stays usable: the tab bar, and
// the measurement window's Stop and Zavřít, which end a continuous
// measurement.

#include <QPointer>
#include <QWidget>

void HoldWindowsStill(bool hold);

// The control that had the main window's focus when the hold began; it gets
// the focus back at the release.
extern QPointer<QWidget> FocusBeforeHold;
void ResetWindowHold();
