#pragma once
// The input kinds and the texts of the choice controls live with the
// configuration, whose device codes are derived from them.
#include "config/input_kinds.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// ---- what follows the kind besides the groups of ui/controlgroups.h: the
// wiring choice and the unit captions; VstupChange sets them up, the read-all
// sets them from the transmitter's codes
class TForm1;
// The kinds whose sensor is wired with two, three or four wires.
bool HasWiringChoice(const QString& kind);
// `unit` beside every field of the primary value: range, output range and the
// limits of the comparators.
void ShowUnitCaptions(TForm1& f, const QString& unit);
