// The measurement window. It is created with the others at start but no
// control opens it.

#include "ui/form3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() { SetCaption(QStringLiteral("Měření")); }
