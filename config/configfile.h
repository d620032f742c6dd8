#pragma once
// The configuration text file of the box "Konfigurace ze souboru": the input
// configuration as texts, one key and value per line in a fixed order, in code
// page 1250 with CR LF. Reading takes the whole file first and gives either
// every configuration in it or the first line that is not what the format
// expects there, so that nothing of a damaged file reaches the window.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "config/input_kinds.h"

// The values of the lines that only some kinds have.
enum class KindValue {
  Wiring,         // "připojení čidla: "
  PvCorrection,   // "Parazitní odpor: "
  MaxValue,       // the maximum of a difference input or of the potentiometer
  ColdJunction,   // "vzdálenost st. konce: "
  Divider,        // "zeslabení děličem: "
  SenseResistor,  // "snímací odpor: "
};

struct KindLineValue {
  KindValue Value;
  QString Text;
};

// One configuration as the file holds it. The number texts of a file that was
// read have "." as their point, whichever separator the file used.
struct FileConfiguration {
  QString Kind;
  QString RangeStart;
  QString RangeEnd;
  QString Unit;  // empty: the line names no unit
  QString Linearisation;
  QString Damping;  // without the "s" that the file appends
  QString ErrorCurrent;
  std::vector<KindLineValue> KindValues;  // in the order of the file
  // Read only: the range ends rounded as the window keeps them.
  long double RangeStartValue = 0;
  long double RangeEndValue = 0;
};

// The values that the lines of `kind` hold, in the order of the file.
std::vector<KindValue> KindValuesOf(InputKindId kind);

// The lines of one configuration, without their line ends. The kind lines are
// those of Kind; a value that KindValues lacks is written empty.
QStringList ConfigurationFileLines(const FileConfiguration& configuration);

// Why a file was refused: the line (1 for the first) and what was expected
// there. UnreadableNumber tells a number that cannot be read or held from a
// line that does not match.
struct ConfigFileRefusal {
  int Line = 0;
  QString Reason;
  bool UnreadableNumber = false;
};

// A whole file: its configurations one after another (a later one is applied
// over an earlier one), or the refusal. An empty file holds none and is no
// error.
struct ConfigFileContent {
  std::vector<FileConfiguration> Configurations;
  std::optional<ConfigFileRefusal> Refusal;
};

ConfigFileContent ReadConfigurationFile(const QStringList& lines);

// The box a refused file gets: the data message, then the line and the reason.
QString ConfigFileRefusalMessage(const ConfigFileRefusal& refusal);
