#pragma once
// The measurement window: created at start with the others, opened by no
// control.

#include "platform/controls.h"

class TForm3 : public TForm {
 public:
  TForm3();
};

extern TForm3* Form3;
