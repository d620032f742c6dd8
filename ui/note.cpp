// The user note: 60 characters of free text that the transmitter keeps for its
// user, edited in EditUzPozn and moved by the buttons "Přečíst" and "Uložit".
// The note travels as code page 1250 bytes, one per character, padded with
// blanks; nothing of it is kept between the handlers.

#include <QByteArray>
#include <QString>

#include <array>
#include <span>

#include "config/memory_map.h"
#include "config/state.h"
#include "config/transfer.h"
#include "platform/codepage.h"
#include "ui/busy.h"
#include "ui/form1.h"

namespace {

// The progress shown after each successful transfer.
constexpr std::array<int, 3> kWriteProgress{33, 67, 100};
constexpr std::array<int, 4> kReadProgress{25, 50, 75, 100};
static_assert(kWriteProgress.size() == Eeprom::UserNoteWrites.size());
static_assert(kReadProgress.size() == Eeprom::UserNoteReads.size());

constexpr int kNoteLength = Eeprom::UserNote.Count;
constexpr char kBlank = ' ';

void ShowNoteProgress(NoteProgress progress, int position) {
  if (progress == NoteProgress::Shown) Device::Progress(position);
}

}  // namespace

void TForm1::ConnectNoteEvents() {
  EditUzPozn->SetMaxLength(kNoteLength);
  Uloz_Pozn->OnClick = [this](TObject* sender) { Uloz_PoznClick(sender); };
  Prec_Pozn->OnClick = [this](TObject* sender) { Prec_PoznClick(sender); };
}

void TForm1::Uloz_PoznClick(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Uloz_Pozn);
  Prenos->SetPosition(0);
  zapis_uz_pozn(NoteProgress::Shown);
}

void TForm1::Prec_PoznClick(TObject* /*Sender*/) {
  DisabledWhileRunning busy(Prec_Pozn);
  Prenos->SetPosition(0);
  cteni_uz_pozn(NoteProgress::Shown);
}

void TForm1::zapis_uz_pozn(NoteProgress progress) {
  // The note's bytes: one per character, blanks up to 60, the rest cut.
  // A character that the code page cannot hold goes as the replacement byte.
  QByteArray note;
  for (char32_t codePoint : EditUzPozn->Text().toUcs4()) {
    if (note.size() == kNoteLength) break;
    note.append(static_cast<char>(str1ToZnak(QString::fromUcs4(&codePoint, 1))));
  }
  while (note.size() < kNoteLength) note.append(kBlank);

  // Three blocks of 20 characters; stop at the first failed transfer.
  int offset = 0;
  for (std::size_t block = 0; block < Eeprom::UserNoteWrites.size(); ++block) {
    const EepromBlock& target = Eeprom::UserNoteWrites[block];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(note.constData()) + offset;
    if (!Device::WriteBytes(target, std::span(bytes, target.Count))) return;
    ShowNoteProgress(progress, kWriteProgress[block]);
    offset += target.Count;
  }
}

int TForm1::str1ToZnak(const QString& character) {
  // Exactly one character has a code; anything else (a character outside the
  // basic plane arrives as two halves) is one the code page cannot hold.
  if (character.size() != 1) return static_cast<unsigned char>(kCp1250Replacement);
  return ToCp1250Byte(character.at(0));
}

void TForm1::cteni_uz_pozn(NoteProgress progress) {
  // Four blocks of 15 bytes, zero bytes included; a failed transfer
  // leaves the edit box as it was.
  QByteArray note;
  for (std::size_t block = 0; block < Eeprom::UserNoteReads.size(); ++block) {
    const EepromBlock& source = Eeprom::UserNoteReads[block];
    if (!Device::Read(source)) return;
    ShowNoteProgress(progress, kReadProgress[block]);
    for (int k = 0; k < source.Count; ++k) note.append(static_cast<char>(Device::ReplyByte(k)));
  }

  // Trailing blanks, zero bytes and other control codes go.
  while (!note.isEmpty() && static_cast<unsigned char>(note.back()) <= 32) note.chop(1);

  // An edit box shows its text only up to a zero byte.
  const int zero = note.indexOf('\0');
  if (zero >= 0) note.truncate(zero);
  EditUzPozn->SetText(FromCp1250(note));
}
