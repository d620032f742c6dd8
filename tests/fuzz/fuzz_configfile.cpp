// Fuzz target of the configuration file's reader: any bytes either read as
// configurations or are refused with a box that names a line of the file.
// What was read writes back into lines that read the same again.
//
// Built with libFuzzer (VKT_FUZZ on, clang), it is driven by the fuzzer; in
// every other build a small main replays the files named on its command line,
// so that the checks keep compiling and the seeds keep passing.

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/configfile.h"
#include "platform/textfile.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_configfile: %s\n", what);
  std::abort();
}

bool SameConfiguration(const FileConfiguration& a, const FileConfiguration& b) {
  if (a.Kind != b.Kind || a.RangeStart != b.RangeStart || a.RangeEnd != b.RangeEnd || a.Unit != b.Unit ||
      a.Linearisation != b.Linearisation || a.Damping != b.Damping || a.ErrorCurrent != b.ErrorCurrent ||
      a.RangeStartValue != b.RangeStartValue || a.RangeEndValue != b.RangeEndValue ||
      a.KindValues.size() != b.KindValues.size())
    return false;
  for (std::size_t i = 0; i < a.KindValues.size(); ++i)
    if (a.KindValues[i].Value != b.KindValues[i].Value || a.KindValues[i].Text != b.KindValues[i].Text) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList lines = TextLines(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const ConfigFileContent content = ReadConfigurationFile(lines);

  if (content.Refusal) {
    const ConfigFileRefusal& refusal = *content.Refusal;
    Require(content.Configurations.empty(), "a refused file keeps configurations");
    Require(refusal.Line >= 1 && refusal.Line <= lines.size() + 1, "the refusal names no line of the file");
    Require(!refusal.Reason.isEmpty(), "the refusal gives no reason");
    Require(ConfigFileRefusalMessage(refusal).startsWith(QStringLiteral("Chyba v datech souboru.\nŘádek ")),
            "the box is not the data message with its line");
    return 0;
  }
  Require(content.Configurations.empty() == lines.isEmpty(), "a file of lines read as no configuration");

  QStringList written;
  for (const FileConfiguration& configuration : content.Configurations)
    written += ConfigurationFileLines(configuration);
  const ConfigFileContent again = ReadConfigurationFile(written);
  Require(!again.Refusal, "what was read does not read back");
  Require(again.Configurations.size() == content.Configurations.size(), "the read back has another count");
  for (std::size_t i = 0; i < again.Configurations.size(); ++i)
    Require(SameConfiguration(again.Configurations[i], content.Configurations[i]), "the read back differs");
  return 0;
}

#ifndef VKT_LIBFUZZER
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "fuzz_configfile: cannot read %s\n", argv[i]);
      return 1;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
  }
  return 0;
}
#endif
