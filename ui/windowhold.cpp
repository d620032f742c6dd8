/*
 * A hold disables whole containers and remembers the focus; the release enables them, then
 * restores it.
 */
#include "ui/windowhold.h"

#include <initializer_list>

#include "ui/form1.h"
#include "ui/form3.h"

QPointer<QWidget> FocusBeforeHold;

void ResetWindowHold() { FocusBeforeHold = nullptr; }

void HoldWindowsStill(bool hold) {
  if (Form1 != nullptr) {
    // Read before the tabs are disabled, because disabling a focused widget takes its focus away.
    if (hold) FocusBeforeHold = Form1->focusWidget();
    for (QWidget* tab : std::initializer_list<QWidget*>{Form1->TabSheet1, Form1->TabSheet2, Form1->TabSheet3,
                                                         Form1->TabSheet4, Form1->TabSheet5})
      tab->setEnabled(!hold);
  }
  if (Form3 != nullptr) Form3->MeasuringControls->setEnabled(!hold);
  // Must follow the enabling above: isEnabled is false under a disabled parent. The QPointer is
  // null if the control was destroyed meanwhile.
  if (!hold && FocusBeforeHold && FocusBeforeHold->isEnabled() && FocusBeforeHold->isVisibleTo(Form1))
    FocusBeforeHold->setFocus(Qt::OtherFocusReason);
  if (!hold) FocusBeforeHold = nullptr;
}
