/*
 * Answers questions about input kinds and units by scanning or indexing the header's constant
 * tables, and builds the item lists of the choice controls. Texts must match a row exactly; an
 * unknown text gives nullopt or false. No state is kept, so the calls need no order.
 */
#include "config/input_kinds.h"

std::optional<InputKindId> FindInputKind(const QString& text) {
  for (const InputKindRow& row : InputKindTable)
    if (text == row.Text) return row.Id;
  return std::nullopt;
}

bool IsAcceptedInputKind(const QString& text) {
  // A known kind can still give false: "0...1 V-vstup U/I" has a row, but its Accepted is false.
  for (const InputKindRow& row : InputKindTable)
    if (text == row.Text) return row.Accepted;
  return false;
}

bool KindIn(const QString& text, KindSet set) {
  const std::optional<InputKindId> kind = FindInputKind(text);
  return kind && set.Contains(*kind);
}

bool IsKind(const QString& text, InputKindId kind) { return KindIn(text, KindSet{kind}); }

QString InputKindText(InputKindId kind) {
  // Needs the rows in enum order: Ni100 is 2, so it must stay the third row.
  return InputKindTable[static_cast<std::size_t>(kind)].Text.toString();
}

QStringList InputKindListItems() {
  QStringList items;
  for (int i = 0; i < kInputKindListCount; ++i) items << InputKindTable[static_cast<std::size_t>(i)].Text.toString();
  return items;
}

QStringList WiringItems() {
  return {ChoiceText::Dvouvodicove.toString(), ChoiceText::Trivodicove.toString(),
          ChoiceText::Ctyrvodicove.toString()};
}

QStringList LinearisationItems() {
  return {ChoiceText::Linearizovano.toString(), ChoiceText::Nelinearizovano.toString(),
          ChoiceText::ZeSouboru.toString()};
}

QStringList ColdJunctionItems() {
  return {ChoiceText::InterniStudenyKonec.toString(), ChoiceText::ExterniStudenyKonec.toString()};
}

QString UnitCaption(std::uint8_t code) {
  // A code outside UnitTable also gives an empty string, through UnitText's default.
  return code == UnitCode::NoUnit ? QString() : UnitText(code).toString();
}

std::optional<std::uint8_t> UnitCodeOfText(const QString& text) {
  for (const UnitRow& row : UnitTable)
    if (text == row.Text) return row.Code;
  return std::nullopt;
}

QStringList UnitItems() {
  QStringList units;
  for (const UnitRow& row : UnitTable) units << row.Text.toString();
  return units;
}

QStringList UnitsOffered(InputKindId kind, const QString& linearisation) {
  // Must come before the table: Ui0to10V also has a Volt row, which would cut its choice to "V".
  if (FreeUnitKinds.Contains(kind) || linearisation == ChoiceText::ZeSouboru) return UnitItems();
  for (const KindUnitRow& row : KindUnitTable)
    if (row.Kinds.Contains(kind)) return {UnitText(row.UnitCode).toString()};
  // Reached by kinds without a row, such as RozdilNapeti.
  return {};
}
