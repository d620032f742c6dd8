// The four limit comparators of the tab "Relé". They are one family: the same
// steps and messages for comparator n = 1..4, differing only in the controls,
// the transmitter's blocks and the number inside the messages. Each named
// handler of the window runs the family's step for its own n.
//
// The fields store their values when they are left; "Uložit" writes what was
// stored then, not the texts at the moment of the click.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "config/comparators.h"
#include "config/memory_map.h"
#include "config/transfer.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "ui/busy.h"
#include "ui/form1.h"

namespace {

using Group = TForm1::ComparatorGroup;

// The one way to a comparator's controls.
Group& Controls(TForm1& f, int n) { return f.Comparators.at(static_cast<std::size_t>(n - 1)); }

// What the switch-on and the switch-off half of a comparator differ in. A %1
// in a message is the comparator's number.
struct Half {
  TEdit* Group::*LimitField;
  TEdit* Group::*DelayField;
  long double ComparatorRecord::*Limit;
  long double ComparatorRecord::*Delay;
  QString LimitParseMessage;
  QString LimitMissingMessage;
  QString DelayParseMessage;
  QString DelayRangeMessage;
  QString DelayMissingMessage;
};

const Half kSwitchOn{&Group::OnLimit,
                     &Group::OnDelay,
                     &ComparatorRecord::SwitchOnLimit,
                     &ComparatorRecord::SwitchOnDelay,
                     QStringLiteral("špatně zadaná mez sepnutí komparátoru %1"),
                     QStringLiteral("Není zadána mez sepnutí komparátoru %1"),
                     QStringLiteral("špatně zadaná mez zpoždění sepnutí"),
                     QStringLiteral("Povolená mez pro zpoždění sepnutí je 0 až 255 s"),
                     QStringLiteral("Není zadán čas zpoždění sepnutí komparátoru %1")};

const Half kSwitchOff{&Group::OffLimit,
                      &Group::OffDelay,
                      &ComparatorRecord::SwitchOffLimit,
                      &ComparatorRecord::SwitchOffDelay,
                      QStringLiteral("špatně zadaná mez rozepnutí komparátoru %1"),
                      QStringLiteral("Není zadána mez rozepnutí komparátoru %1"),
                      QStringLiteral("špatně zadaná mez zpoždění rozepnutí"),
                      QStringLiteral("Povolená mez pro zpoždění rozepnutí je 0 až 255 s"),
                      QStringLiteral("Není zadán čas zpoždění rozepnutí komparátoru %1")};

const QString kEqualLimits = QStringLiteral("Meze sepnutí a rozepnutí komparátoru nesmí být zcela shodné");
const QString kModeChanged = QStringLiteral("Změna režimu se projeví až po restartu přístroje.");
const QString kOutputNotFitted = QStringLiteral("Připojený převodník neobsahuje spínací výstup %1");
const QString kConfirmWrite = QStringLiteral("Opravdu se má zapsat konfigurace Relé %1?");
const QString kConfirmSwitchOff = QStringLiteral("Opravdu se má vypnout mezní komparátor %1?");
const QString kPowerCycle = QStringLiteral(" Po potvrzení a zápisu nutno vypnout a zapnout napájení.");

// "Prenos" after each transfer of "Přečíst" and of "Uložit".
constexpr int kReadOnLimitDone = 25;
constexpr int kReadOffLimitDone = 50;
constexpr int kReadDelaysDone = 75;
constexpr int kReadModeDone = 100;
constexpr int kOptionBytesRead = 20;
constexpr int kDelaysWritten = 40;
constexpr int kLimitsWritten = 60;
constexpr int kModeWritten = 80;
constexpr int kWriteDone = 100;

// A message about a field, and the focus back into it.
void Refuse(TEdit* field, const QString& message) {
  ShowInfo(message);
  field->SetFocus();
}

// The first steps of every value field when it is left. An empty field does
// nothing (false). Otherwise the text is normalised, written back and
// converted into value; a text that is no number keeps the value and shows
// parseMessage. True either way: the caller's check follows.
bool TakeValue(TForm1& f, TEdit* field, long double& value, const QString& parseMessage) {
  if (field->Text().isEmpty()) return false;
  f.NormaliseField(field);
  long double parsed = 0;
  if (TryStrToFloat(field->Text(), parsed)) {
    value = parsed;
  } else {
    Refuse(field, parseMessage);
  }
  return true;
}

void LimitExit(TForm1& f, int n, const Half& half) {
  TEdit* field = Controls(f, n).*half.LimitField;
  ComparatorRecord& c = ComparatorSettings[n];
  if (!TakeValue(f, field, c.*half.Limit, half.LimitParseMessage.arg(n))) return;
  // The values stay stored; "Uložit" writes them all the same.
  if (c.SwitchOnLimit == c.SwitchOffLimit) Refuse(field, kEqualLimits);
}

void DelayExit(TForm1& f, int n, const Half& half) {
  TEdit* field = Controls(f, n).*half.DelayField;
  long double& delay = ComparatorSettings[n].*half.Delay;
  if (!TakeValue(f, field, delay, half.DelayParseMessage)) return;
  if (!Comparator::DelayInRange(delay)) Refuse(field, half.DelayRangeMessage);
}

void ModeChange() { ShowInfo(kModeChanged); }

// ---------------------------------------------------------------- "Přečíst"

void ShowLimit(float limit, long double& value, TEdit* field) {
  value = limit;
  field->SetText(Comparator::LimitText(limit));
}

void ShowDelay(std::uint8_t seconds, long double& value, TEdit* field) {
  value = seconds;
  field->SetText(IntToStr(seconds));
}

void ReadComparator(TForm1& f, int n) {
  Group& g = Controls(f, n);
  ComparatorRecord& c = ComparatorSettings[n];

  // A failed transfer below leaves the fields read so far and the others
  // empty.
  DisabledWhileRunning busy(g.Read);
  f.Prenos->SetPosition(0);
  for (TEdit* field : {g.OnLimit, g.OffLimit, g.OnDelay, g.OffDelay}) field->SetText(QString());

  // The limits, one transfer each.
  if (!Device::Read(Eeprom::ComparatorSwitchOnLimit(n))) return;
  f.Prenos->SetPosition(kReadOnLimitDone);
  ShowLimit(Device::ReplySingle(), c.SwitchOnLimit, g.OnLimit);
  if (!Device::Read(Eeprom::ComparatorSwitchOffLimit(n))) return;
  f.Prenos->SetPosition(kReadOffLimitDone);
  ShowLimit(Device::ReplySingle(), c.SwitchOffLimit, g.OffLimit);

  // Both delays in whole seconds.
  if (!Device::Read(Eeprom::ComparatorDelayBlock(n))) return;
  f.Prenos->SetPosition(kReadDelaysDone);
  ShowDelay(Device::ReplyByte(0), c.SwitchOnDelay, g.OnDelay);
  ShowDelay(Device::ReplyByte(1), c.SwitchOffDelay, g.OffDelay);

  // Enabled and mode from the mode byte; its other bits are not shown.
  if (!Device::Read(Eeprom::ComparatorModeByte(n))) return;
  f.Prenos->SetPosition(kReadModeDone);
  const std::uint8_t mode = Device::ReplyByte(0);
  g.Enable->SetChecked(Comparator::IsEnabled(mode));
  g.Mode->SetText(Comparator::IsWindowMode(mode) ? Comparator::kWindowText : Comparator::kHysteresisText);
}

// ---------------------------------------------------------------- "Uložit"

// The four fields in the order they are asked for.
bool AllFieldsFilled(Group& g, int n) {
  const std::array<std::pair<TEdit*, QString>, 4> required{{
      {g.*kSwitchOn.LimitField, kSwitchOn.LimitMissingMessage},
      {g.*kSwitchOff.LimitField, kSwitchOff.LimitMissingMessage},
      {g.*kSwitchOn.DelayField, kSwitchOn.DelayMissingMessage},
      {g.*kSwitchOff.DelayField, kSwitchOff.DelayMissingMessage},
  }};
  for (const auto& [field, message] : required) {
    if (field->Text().isEmpty()) {
      Refuse(field, message.arg(n));
      return false;
    }
  }
  return true;
}

// A stored value that its bytes in the transmitter cannot hold is refused
// with its field's message before anything is sent: a delay outside 0..255 s
// would go out wrapped around, a limit beyond the single's range as infinity.
std::optional<float> LimitToWrite(Group& g, int n, const Half& half) {
  const std::optional<float> single = Comparator::LimitSingle(ComparatorSettings[n].*half.Limit);
  if (!single) Refuse(g.*half.LimitField, half.LimitParseMessage.arg(n));
  return single;
}

std::optional<std::uint8_t> DelayToWrite(Group& g, int n, const Half& half) {
  const std::optional<std::uint8_t> byte = Comparator::DelayByte(ComparatorSettings[n].*half.Delay);
  if (!byte) Refuse(g.*half.DelayField, half.DelayRangeMessage);
  return byte;
}

// Read-modify-write of the mode byte, so that the transmitter's own bits stay.
template <class Change>
bool RewriteModeByte(int n, Change change) {
  const EepromBlock block = Eeprom::ComparatorModeByte(n);
  if (!Device::Read(block)) return false;
  return Device::WriteBytes(block, {change(Device::ReplyByte(0))});
}

// Writes the comparator and switches it on. True when it ran to its end.
bool SwitchOn(TForm1& f, int n) {
  Group& g = Controls(f, n);
  const std::optional<float> onLimit = LimitToWrite(g, n, kSwitchOn);
  if (!onLimit) return false;
  const std::optional<float> offLimit = LimitToWrite(g, n, kSwitchOff);
  if (!offLimit) return false;
  const std::optional<std::uint8_t> onDelay = DelayToWrite(g, n, kSwitchOn);
  if (!onDelay) return false;
  const std::optional<std::uint8_t> offDelay = DelayToWrite(g, n, kSwitchOff);
  if (!offDelay) return false;

  // Only a switching output the transmitter has.
  if (!Device::Read(Eeprom::OptionBytes)) return false;
  f.Prenos->SetPosition(kOptionBytesRead);
  if (!Eeprom::SwitchingOutputFitted(n, Device::ReplyByte(0), Device::ReplyByte(1))) {
    ShowInfo(kOutputNotFitted.arg(n));
    g.Enable->SetChecked(false);
    return false;
  }

  if (!Confirm(kConfirmWrite.arg(n) + kPowerCycle)) return false;

  // Delays, limits, then enabled and the mode.
  if (!Device::WriteBytes(Eeprom::ComparatorDelayBlock(n), {*onDelay, *offDelay})) return false;
  f.Prenos->SetPosition(kDelaysWritten);
  if (!Device::WriteSingles(Eeprom::ComparatorLimitBlock(n), {*onLimit, *offLimit})) return false;
  f.Prenos->SetPosition(kLimitsWritten);
  const bool windowMode = Comparator::IsWindowModeText(g.Mode->Text());
  if (!RewriteModeByte(n, [windowMode](std::uint8_t mode) { return Comparator::SwitchedOn(mode, windowMode); }))
    return false;
  f.Prenos->SetPosition(kModeWritten);
  return true;
}

// Switches the comparator off; limits, delays and mode stay in the
// transmitter. True when it ran to its end, a No included.
bool SwitchOff(TForm1& f, int n) {
  if (!Confirm(kConfirmSwitchOff.arg(n) + kPowerCycle)) return true;
  if (!RewriteModeByte(n, Comparator::SwitchedOff)) return false;
  f.Prenos->SetPosition(kModeWritten);
  return true;
}

void WriteComparator(TForm1& f, int n) {
  Group& g = Controls(f, n);
  DisabledWhileRunning busy(g.Write);
  f.Prenos->SetPosition(0);
  if (!AllFieldsFilled(g, n)) return;
  const bool ranToEnd = g.Enable->Checked() ? SwitchOn(f, n) : SwitchOff(f, n);
  // No reset is sent: the confirmation asks the user to cycle the power.
  if (ranToEnd && Device::LastTransferSucceeded()) f.Prenos->SetPosition(kWriteDone);
}

// ---------------------------------------------------------------- the bindings

using Handler = void (TForm1::*)(TObject*);

struct MemberHandlers {
  Handler OnLimitExit;
  Handler OffLimitExit;
  Handler OnDelayExit;
  Handler OffDelayExit;
  Handler ModeChange;
  Handler EnableExit;
  Handler ReadClick;
  Handler WriteClick;
};

const std::array<MemberHandlers, Eeprom::kComparatorCount> kHandlers{{
    {&TForm1::EMezsep1Exit, &TForm1::EMezroz1Exit, &TForm1::EZpoSep1Exit, &TForm1::EZpoRoz1Exit,
     &TForm1::RezimRele1Change, &TForm1::PovolKompar1Exit, &TForm1::Preckomp1Click, &TForm1::Ulozkomp1Click},
    {&TForm1::EMezsep2Exit, &TForm1::EMezroz2Exit, &TForm1::Ezposep2Exit, &TForm1::Ezporoz2Exit,
     &TForm1::RezimRele2Change, &TForm1::PovolKompar2Exit, &TForm1::Preckomp2Click, &TForm1::Ulozkomp2Click},
    {&TForm1::EMezsep3Exit, &TForm1::EMezroz3Exit, &TForm1::EZpoSep3Exit, &TForm1::EZpoRoz3Exit,
     &TForm1::RezimRele3Change, &TForm1::PovolKompar3Exit, &TForm1::Preckomp3Click, &TForm1::Ulozkomp3Click},
    {&TForm1::EMezsep4Exit, &TForm1::EMezroz4Exit, &TForm1::EZpoSep4Exit, &TForm1::EZpoRoz4Exit,
     &TForm1::RezimRele4Change, &TForm1::PovolKompar4Exit, &TForm1::Preckomp4Click, &TForm1::Ulozkomp4Click},
}};

}  // namespace

void TForm1::ConnectComparatorEvents() {
  const auto bind = [this](Handler handler) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  for (int n = 1; n <= Eeprom::kComparatorCount; ++n) {
    Group& g = Controls(*this, n);
    const MemberHandlers& h = kHandlers[static_cast<std::size_t>(n - 1)];
    g.OnLimit->OnExit = bind(h.OnLimitExit);
    g.OffLimit->OnExit = bind(h.OffLimitExit);
    g.OnDelay->OnExit = bind(h.OnDelayExit);
    g.OffDelay->OnExit = bind(h.OffDelayExit);
    g.Mode->OnChange = bind(h.ModeChange);
    g.Enable->OnExit = bind(h.EnableExit);
    g.Read->OnClick = bind(h.ReadClick);
    g.Write->OnClick = bind(h.WriteClick);
  }
}

// ---- comparator 1
void TForm1::EMezsep1Exit(TObject* /*Sender*/) { LimitExit(*this, 1, kSwitchOn); }
void TForm1::EMezroz1Exit(TObject* /*Sender*/) { LimitExit(*this, 1, kSwitchOff); }
void TForm1::EZpoSep1Exit(TObject* /*Sender*/) { DelayExit(*this, 1, kSwitchOn); }
void TForm1::EZpoRoz1Exit(TObject* /*Sender*/) { DelayExit(*this, 1, kSwitchOff); }
void TForm1::RezimRele1Change(TObject* /*Sender*/) { ModeChange(); }
void TForm1::PovolKompar1Exit(TObject* /*Sender*/) {}  // the box is read when "Uložit" writes
void TForm1::Preckomp1Click(TObject* /*Sender*/) { ReadComparator(*this, 1); }
void TForm1::Ulozkomp1Click(TObject* /*Sender*/) { WriteComparator(*this, 1); }

// ---- comparator 2
void TForm1::EMezsep2Exit(TObject* /*Sender*/) { LimitExit(*this, 2, kSwitchOn); }
void TForm1::EMezroz2Exit(TObject* /*Sender*/) { LimitExit(*this, 2, kSwitchOff); }
void TForm1::Ezposep2Exit(TObject* /*Sender*/) { DelayExit(*this, 2, kSwitchOn); }
void TForm1::Ezporoz2Exit(TObject* /*Sender*/) { DelayExit(*this, 2, kSwitchOff); }
void TForm1::RezimRele2Change(TObject* /*Sender*/) { ModeChange(); }
void TForm1::PovolKompar2Exit(TObject* /*Sender*/) {}
void TForm1::Preckomp2Click(TObject* /*Sender*/) { ReadComparator(*this, 2); }
void TForm1::Ulozkomp2Click(TObject* /*Sender*/) { WriteComparator(*this, 2); }

// ---- comparator 3
void TForm1::EMezsep3Exit(TObject* /*Sender*/) { LimitExit(*this, 3, kSwitchOn); }
void TForm1::EMezroz3Exit(TObject* /*Sender*/) { LimitExit(*this, 3, kSwitchOff); }
void TForm1::EZpoSep3Exit(TObject* /*Sender*/) { DelayExit(*this, 3, kSwitchOn); }
void TForm1::EZpoRoz3Exit(TObject* /*Sender*/) { DelayExit(*this, 3, kSwitchOff); }
void TForm1::RezimRele3Change(TObject* /*Sender*/) { ModeChange(); }
void TForm1::PovolKompar3Exit(TObject* /*Sender*/) {}
void TForm1::Preckomp3Click(TObject* /*Sender*/) { ReadComparator(*this, 3); }
void TForm1::Ulozkomp3Click(TObject* /*Sender*/) { WriteComparator(*this, 3); }

// ---- comparator 4
void TForm1::EMezsep4Exit(TObject* /*Sender*/) { LimitExit(*this, 4, kSwitchOn); }
void TForm1::EMezroz4Exit(TObject* /*Sender*/) { LimitExit(*this, 4, kSwitchOff); }
void TForm1::EZpoSep4Exit(TObject* /*Sender*/) { DelayExit(*this, 4, kSwitchOn); }
void TForm1::EZpoRoz4Exit(TObject* /*Sender*/) { DelayExit(*this, 4, kSwitchOff); }
void TForm1::RezimRele4Change(TObject* /*Sender*/) { ModeChange(); }
void TForm1::PovolKompar4Exit(TObject* /*Sender*/) {}
void TForm1::Preckomp4Click(TObject* /*Sender*/) { ReadComparator(*this, 4); }
void TForm1::Ulozkomp4Click(TObject* /*Sender*/) { WriteComparator(*this, 4); }
