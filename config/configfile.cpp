#include "config/configfile.h"

#include "config/rounding.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace {

using K = InputKindId;

const QString kHeader = QStringLiteral("Konfigurační data pro KORDA-VIMT:");
const QString kDataError = QStringLiteral("Chyba v datech souboru.");

// The keys of the common lines.
const QString kKeyVstup = QStringLiteral("vstup: ");
const QString kKeyDolniMez = QStringLiteral("dolní mez: ");
const QString kKeyHorniMez = QStringLiteral("horní mez: ");
const QString kKeyJednotka = QStringLiteral("jednotka: ");
const QString kKeyLinearizace = QStringLiteral("linearizace: ");
const QString kKeyTlumeni = QStringLiteral("tlumení: ");
const QString kKeyChybovyProud = QStringLiteral("chybový proud: ");

// The lines of the kinds, in the order of the file. A number line may be
// empty: the field was saved empty.
struct KindLine {
  KindSet Kinds;
  QStringView Key;
  KindValue Value;
  bool Number;
};

const KindLine kKindLines[] = {
    {ResistanceThermometers, u"připojení čidla: ", KindValue::Wiring, false},
    {ResistanceThermometers, u"Parazitní odpor: ", KindValue::PvCorrection, true},
    {{K::Reostat}, u"připojení čidla: ", KindValue::Wiring, false},
    {{K::RozdilRezistoru}, u"max. hodnota součtu obou rezistorů: ", KindValue::MaxValue, true},
    {{K::Potenciometr}, u"připojení čidla: ", KindValue::Wiring, false},
    {{K::PotenciometrRelativni}, u"připojení čidla: ", KindValue::Wiring, false},
    {{K::PotenciometrRelativni}, u"max. hodnota potenciometru: ", KindValue::MaxValue, true},
    {Thermocouples, u"vzdálenost st. konce: ", KindValue::ColdJunction, false},
    {{K::Napeti}, u"zeslabení děličem: ", KindValue::Divider, true},
    {{K::RozdilNapeti}, u"max. hodnota napětí: ", KindValue::MaxValue, true},
    {{K::RozdilNapeti}, u"zeslabení děličem: ", KindValue::Divider, true},
    {{K::Proud}, u"snímací odpor: ", KindValue::SenseResistor, true},
    {{K::RozdilProudu}, u"snímací odpor: ", KindValue::SenseResistor, true},
    {{K::RozdilProudu}, u"maximální hodnota proudu: ", KindValue::MaxValue, true},
};

QString Quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }
// A key as a box names it, without the blank that ends it in the file.
QString QuotedKey(const QString& key) { return Quoted(key.trimmed()); }

// A number of the file: its text with "." as the point, and its value.
struct PointNumber {
  QString Text;
  long double Value = 0;
};

// The number, when the text is one with "." or "," as its point; nothing
// otherwise (a value no real can hold included).
std::optional<PointNumber> ReadNumber(const QString& text) {
  PointNumber number;
  if (TryStrToFloatWith(text, QLatin1Char('.'), number.Value)) {
    number.Text = text;
    return number;
  }
  if (TryStrToFloatWith(text, QLatin1Char(','), number.Value)) {
    number.Text = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    return number;
  }
  return std::nullopt;
}

// Reads one configuration after another; the first line that does not fit
// ends the reading with its refusal.
class Reader {
 public:
  explicit Reader(const QStringList& lines) : lines_(lines) {}

  ConfigFileContent ReadAll() {
    ConfigFileContent content;
    while (next_ < lines_.size()) {
      FileConfiguration configuration;
      if (!ReadOne(configuration)) {
        content.Configurations.clear();
        content.Refusal = refusal_;
        return content;
      }
      content.Configurations.push_back(std::move(configuration));
    }
    return content;
  }

 private:
  bool ReadOne(FileConfiguration& c) {
    // Only the first line tells whether this is a configuration file at all.
    const bool first = next_ == 0;
    if (lines_.at(next_++) != kHeader)
      return RefuseWith(first ? QStringLiteral("soubor není konfigurační soubor, očekává se %1.").arg(Quoted(kHeader))
                              : QStringLiteral("očekává se konec souboru nebo další konfigurace, která začíná %1.")
                                    .arg(Quoted(kHeader)),
                        false);
    const QString* blank = Take(QStringLiteral("prázdný řádek"));
    if (blank == nullptr) return false;
    if (!blank->isEmpty()) return Refuse(QStringLiteral("prázdný řádek"));

    const QString kindExpected = QuotedKey(kKeyVstup) + QStringLiteral(" s jedním ze vstupů, které okno nabízí");
    if (!Value(kKeyVstup, kindExpected, c.Kind)) return false;
    const std::optional<InputKindId> kind = FindInputKind(c.Kind);
    if (!kind || !IsAcceptedInputKind(c.Kind)) return Refuse(kindExpected);

    const int decimals = RangeDecimals(*kind == K::Napeti || *kind == K::Proud);
    if (!RangeValue(kKeyDolniMez, decimals, c.RangeStart, c.RangeStartValue)) return false;
    if (!RangeValue(kKeyHorniMez, decimals, c.RangeEnd, c.RangeEndValue)) return false;

    // The unit is judged once the linearisation is known: "ze souboru"
    // offers the free units.
    const int unitLine = LineNumber();
    if (!Value(kKeyJednotka, QuotedKey(kKeyJednotka), c.Unit)) return false;
    if (!Value(kKeyLinearizace, QuotedKey(kKeyLinearizace), c.Linearisation)) return false;
    const QStringList offered = UnitsOffered(*kind, c.Linearisation);
    if (!c.Unit.isEmpty() && !offered.contains(c.Unit)) {
      refusal_ = {unitLine,
                  QStringLiteral("očekává se %1 s jednotkou, kterou vstup %2 nabízí (%3).")
                      .arg(QuotedKey(kKeyJednotka), Quoted(c.Kind), offered.join(QStringLiteral(", "))),
                  false};
      return false;
    }

    QString damping;
    const QString dampingExpected = QuotedKey(kKeyTlumeni) + QStringLiteral(" s číslem a písmenem s");
    if (!Value(kKeyTlumeni, dampingExpected, damping)) return false;
    damping.chop(1);  // the "s" the save appends
    const std::optional<PointNumber> dampingNumber = ReadNumber(damping);
    if (!dampingNumber) return Refuse(dampingExpected, true);
    c.Damping = dampingNumber->Text;

    if (!Value(kKeyChybovyProud, QuotedKey(kKeyChybovyProud), c.ErrorCurrent)) return false;

    for (const KindLine& line : kKindLines) {
      if (!line.Kinds.Contains(*kind)) continue;
      const QString key = line.Key.toString();
      const QString expected = QuotedKey(key) + (line.Number ? QStringLiteral(" s číslem") : QString());
      QString text;
      if (!Value(key, expected, text)) return false;
      if (line.Number && !text.isEmpty()) {
        const std::optional<PointNumber> number = ReadNumber(text);
        if (!number) return Refuse(expected, true);
        text = number->Text;
      }
      c.KindValues.push_back({line.Value, text});
    }
    return true;
  }

  int LineNumber() const { return static_cast<int>(next_ + 1); }

  // Takes the next line; at the end of the file, the refusal says so.
  const QString* Take(const QString& expected) {
    if (next_ >= lines_.size()) {
      refusal_ = {LineNumber(), QStringLiteral("soubor končí, očekává se ") + expected + QLatin1Char('.'), false};
      return nullptr;
    }
    return &lines_.at(next_++);
  }

  // The refusal of the line just taken: what was expected there, or the
  // whole reason.
  bool Refuse(const QString& expected, bool unreadableNumber = false) {
    return RefuseWith(QStringLiteral("očekává se %1.").arg(expected), unreadableNumber);
  }
  bool RefuseWith(const QString& reason, bool unreadableNumber) {
    refusal_ = {LineNumber() - 1, reason, unreadableNumber};
    return false;
  }

  // The value of a line that starts with `key`.
  bool Value(const QString& key, const QString& expected, QString& value) {
    const QString* taken = Take(expected);
    if (taken == nullptr) return false;
    if (!taken->startsWith(key)) return Refuse(expected);
    value = taken->mid(key.size());
    return true;
  }

  // A range end: one number, rounded to the kind's decimals as the window
  // keeps it.
  bool RangeValue(const QString& key, int decimals, QString& text, long double& value) {
    const QString expected = QuotedKey(key) + QStringLiteral(" s číslem");
    QString rest;
    if (!Value(key, expected, rest)) return false;
    const QStringList tokens = NumberTokens(rest);
    const std::optional<PointNumber> number = tokens.size() == 1 ? ReadNumber(tokens.front()) : std::nullopt;
    if (!number) return Refuse(expected, true);
    const std::optional<long double> rounded = RoundRangeValue(number->Value, decimals);
    if (!rounded) return RefuseWith(QStringLiteral("číslo je pro mez rozsahu příliš velké."), true);
    text = number->Text;
    value = *rounded;
    return true;
  }

  const QStringList& lines_;
  qsizetype next_ = 0;
  ConfigFileRefusal refusal_;
};

}  // namespace

std::vector<KindValue> KindValuesOf(InputKindId kind) {
  std::vector<KindValue> values;
  for (const KindLine& line : kKindLines)
    if (line.Kinds.Contains(kind)) values.push_back(line.Value);
  return values;
}

QStringList ConfigurationFileLines(const FileConfiguration& c) {
  QStringList lines{kHeader,
                    QString(),
                    kKeyVstup + c.Kind,
                    kKeyDolniMez + c.RangeStart,
                    kKeyHorniMez + c.RangeEnd,
                    kKeyJednotka + c.Unit,
                    kKeyLinearizace + c.Linearisation,
                    kKeyTlumeni + c.Damping + QLatin1Char('s'),
                    kKeyChybovyProud + c.ErrorCurrent};
  const std::optional<InputKindId> kind = FindInputKind(c.Kind);
  if (!kind) return lines;
  for (const KindLine& line : kKindLines) {
    if (!line.Kinds.Contains(*kind)) continue;
    QString text;
    for (const KindLineValue& value : c.KindValues)
      if (value.Value == line.Value) text = value.Text;
    lines << line.Key.toString() + text;
  }
  return lines;
}

ConfigFileContent ReadConfigurationFile(const QStringList& lines) { return Reader(lines).ReadAll(); }

QString ConfigFileRefusalMessage(const ConfigFileRefusal& refusal) {
  return kDataError + QStringLiteral("\nŘádek %1: ").arg(refusal.Line) + refusal.Reason;
}
