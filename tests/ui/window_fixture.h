#pragma once
// The main window as the program creates it, a recorder for its boxes, and
// the few gestures the tests of the input tab need.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "config/state.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"
#include "ui/form1.h"
#include "ui/program.h"

// One window per test, created like the program does it. The window is not
// shown: focus requests then only name the control that would get the focus,
// without focus-out events that would run further exit handlers.
class WindowFixture {
 public:
  void Open() {
    SetDecimalSeparator(QChar('.'));
    ResetProgramState();
    Boxes = std::make_unique<DialogRecorder>();
    CreateWindows();
    F = Form1;
  }
  void Close() {
    DestroyWindows();
    F = nullptr;
    Boxes.reset();
    SetDecimalSeparator(QChar('.'));
  }

  // Sets the kind as the read-all sequence and the file reader do.
  void SetKind(const QString& kind) {
    F->Vstup->SetText(kind);
    F->VstupChange(F->Vstup);
  }

  // The control that holds (or would hold) the keyboard focus.
  QWidget* FocusedControl() const { return F->focusWidget(); }
  bool HasFocus(QWidget* control) const {
    QWidget* focused = FocusedControl();
    return focused != nullptr && (focused == control || control->isAncestorOf(focused));
  }
  // Puts the focus on a control that has no exit handler.
  void FocusElsewhere() { F->Poslat->setFocus(Qt::OtherFocusReason); }

  TForm1* F = nullptr;
  std::unique_ptr<DialogRecorder> Boxes;
};

// Types the characters one by one as the user would, into an edit box or the
// edit part of a combo box.
inline void TypeText(QWidget* control, const QString& text) {
  QWidget* target = control;
  if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) target = box->lineEdit();
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Selects the whole text and deletes it, as the user would.
inline void DeleteAllText(QWidget* control) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(control);
  if (auto* box = qobject_cast<QComboBox*>(control)) edit = box->lineEdit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
}

// Chooses an item of a combo box's list, as a click in the drop-down does.
inline void ChooseFromList(QComboBox* box, const QString& item) {
  const int index = box->findText(item, Qt::MatchExactly);
  QVERIFY2(index >= 0, qPrintable(item));
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// A file in the test's own folder with exactly these bytes; its path, or an
// empty path when it could not be written.
inline QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return {};
  return path;
}
