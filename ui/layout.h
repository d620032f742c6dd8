#pragma once
// The windows' controls at fixed places, as their layouts give them.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/controls.h"

// Every field sits on a 24-pixel row; its caption either stands 17 pixels
// above it or 4 pixels lower on the same row, so that the texts line up.
inline constexpr int kFieldHeight = 24;
inline constexpr int kButtonHeight = 26;
inline constexpr int kLabelHeight = 17;
inline constexpr int kCaptionAbove = 17;
inline constexpr int kCaptionInline = 4;

template <class Control>
inline Control* Place(Control* control, int left, int top, int width, int height) {
  control->SetBounds(left, top, width, height);
  return control;
}

inline TLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
  return Place(new TLabel(parent, caption), left, top, width, kLabelHeight);
}

// A caption label that names a field: screen readers and the label's
// accelerator lead to the field.
inline TLabel* MakeCaption(QWidget* parent, const QString& caption, int left, int top, int width,
                    QWidget* field) {
  TLabel* label = MakeLabel(parent, caption, left, top, width);
  label->SetFocusControl(field);
  return label;
}

inline TEdit* MakeEdit(QWidget* parent, int left, int top, int width, const QString& text = {}) {
  return Place(new TEdit(parent, text), left, top, width, kFieldHeight);
}

inline TComboBox* MakeCombo(QWidget* parent, int left, int top, int width, const QStringList& items,
                     const QString& text = {}) {
  return Place(new TComboBox(parent, items, text), left, top, width, kFieldHeight);
}

inline TButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width) {
  return Place(new TButton(parent, caption), left, top, width, kButtonHeight);
}

inline TBevel* MakeFrame(QWidget* parent, int left, int top, int width, int height) {
  return Place(new TBevel(parent), left, top, width, height);
}
