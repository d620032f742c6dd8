/*
 * Runs the point-file chooser on this window with its OpenDialog1, which must exist.
 */
#include "lin/pointfile.h"
#include "ui/form1.h"

void TForm1::vyber_souboru() { ChoosePointFile(*OpenDialog1, *this); }
