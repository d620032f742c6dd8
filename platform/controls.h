#pragma once
// Windows and controls with the event behaviour the program's handlers are
// written for:
//  - TEdit::OnChange runs on every change of the text, the program's own
//    SetText included, and not when the text is set to the value it has;
//  - TComboBox::OnChange runs only for the user's typing and list choices,
//    never for SetText (callers run the handler themselves);
//  - OnExit runs when the focus moves to another control of the window, so a
//    click on a button runs the exit handler of the field left before the click;
//    a window losing activation (a message box opening) is no exit;
//  - TRadioGroup::OnClick runs whenever the item index changes to another item,
//    by the user or by SetItemIndex;
//  - SetFocus on a control that is hidden or disabled (or sits on a tab that is
//    not shown) is ignored.
// Every handler runs through RunGuarded.

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs an event handler through RunGuarded; an unset handler does nothing.
void Fire(const TNotifyEvent& event, TObject* sender);

// The properties every control shares. The mixin sits on top of the Qt widget
// that does the work, so a control is that widget.
template <class Widget>
class TControlOf : public Widget, public TObject {
 public:
  explicit TControlOf(QWidget* parent) : Widget(parent) {}

  // The control's own flags, independent of its parents.
  bool Visible() const { return !this->isHidden(); }
  void SetVisible(bool visible) { this->setVisible(visible); }
  // Qt marks a control that was itself disabled with WA_ForceDisabled;
  // WA_Disabled is also set on the children of a disabled parent.
  bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool enabled) { this->setEnabled(enabled); }

  // Whether a focus request would be honoured: the control and every parent up
  // to its window are visible and enabled.
  bool CanFocus() const { return this->isVisibleTo(this->window()) && this->isEnabled(); }
  void SetFocus() {
    if (CanFocus()) this->setFocus(Qt::OtherFocusReason);
  }
  bool Focused() const { return this->hasFocus(); }

  int Left() const { return this->x(); }
  int Top() const { return this->y(); }
  int Width() const { return this->width(); }
  int Height() const { return this->height(); }
  void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }
  void SetLeft(int left) { this->move(left, this->y()); }
  void SetTop(int top) { this->move(this->x(), top); }
  void SetWidth(int width) { this->resize(width, this->height()); }
  void SetHeight(int height) { this->resize(this->width(), height); }

  void SetFontColor(const QColor& color);
  void SetFontBold(bool bold);

  // What a screen reader calls the control, where its caption (or the label
  // that has it as buddy) does not tell it from the others.
  void SetAccessibleName(const QString& name) { this->setAccessibleName(name); }
};

template <class Widget>
void TControlOf<Widget>::SetFontColor(const QColor& color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  this->setPalette(palette);
}

template <class Widget>
void TControlOf<Widget>::SetFontBold(bool bold) {
  QFont font = this->font();
  font.setBold(bold);
  this->setFont(font);
}

// Exit events come from focus changes inside the window only.
bool IsExitReason(Qt::FocusReason reason);

// Asked before a window closes (by the user or by Close); a handler that sets
// CanClose to false keeps the window open.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TControlOf<QWidget> {
 public:
  explicit TForm(QWidget* parent = nullptr);
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  void SetClientSize(int width, int height) { resize(width, height); }
  void CenterOnScreen();
  void Show();
  void Hide() { hide(); }
  void Close() { close(); }
  TCloseQueryEvent OnCloseQuery;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class TLabel : public TControlOf<QLabel> {
 public:
  explicit TLabel(QWidget* parent, const QString& caption = {});
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  // The field this caption names: its accelerator and screen readers lead there.
  void SetFocusControl(QWidget* control) { setBuddy(control); }
  TNotifyEvent OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TButton : public TControlOf<QPushButton> {
 public:
  explicit TButton(QWidget* parent, const QString& caption = {});
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  // A caption too long for one line of the button is broken at word
  // boundaries instead of running into the button's edges. Off by default.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  // The space the caption is drawn in: inside the bevel, with a margin.
  QRect CaptionSpace() const;
  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool wordWrap_ = false;
};

class TEdit : public TControlOf<QLineEdit> {
 public:
  explicit TEdit(QWidget* parent, const QString& text = {});
  QString Text() const { return text(); }
  void SetText(const QString& text);
  int MaxLength() const { return maxLength(); }
  void SetMaxLength(int length) { setMaxLength(length); }
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// An editable combo box. Items are offered in the drop-down list; the text is
// free. The combo box never completes, inserts or reorders by itself.
class TComboBox : public TControlOf<QComboBox> {
 public:
  explicit TComboBox(QWidget* parent, const QStringList& items = {}, const QString& text = {});
  QString Text() const { return currentText(); }
  void SetText(const QString& text);  // raises no OnChange
  int ItemIndex() const;              // the item equal to the text, or -1
  void SetItemIndex(int index);       // raises no OnChange
  QStringList Items() const;
  void SetItems(const QStringList& items);  // replaces the list, keeps the text
  void ClearItems();                        // empties the list and the text
  void AddItem(const QString& item);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool settingText_ = false;
};

class TCheckBox : public TControlOf<QCheckBox> {
 public:
  explicit TCheckBox(QWidget* parent, const QString& caption = {});
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }
  QString Caption() const { return text(); }
  TNotifyEvent OnClick;  // on every change of Checked
  TNotifyEvent OnExit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// One item of a radio group. With word wrap its text is broken at word
// boundaries to the item's width, and the item asks for the height that takes.
class TRadioItem : public QRadioButton {
 public:
  TRadioItem(const QString& text, QWidget* parent);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  // The space the text is drawn in, right of the indicator.
  QRect TextSpace() const;
  // The height the text takes broken to `width` pixels.
  int TextHeight(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  int indicatorWidth() const;
  bool wordWrap_ = false;
  QSizePolicy unwrappedPolicy_;
};

class TRadioGroup : public TControlOf<QGroupBox> {
 public:
  explicit TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items);
  QString Caption() const { return title(); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // OnClick when it changes to another item
  QStringList Items() const;
  int Count() const { return static_cast<int>(buttons_.size()); }
  TRadioItem* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  // The items' texts wrap to the group's width, and the items sit close
  // together so that a low group still shows them whole. Off by default.
  void SetWordWrap(bool wrap);
  TNotifyEvent OnClick;

 private:
  void choose(int index);
  std::vector<TRadioItem*> buttons_;
  int itemIndex_ = -1;
};

class TProgressBar : public TControlOf<QProgressBar> {
 public:
  explicit TProgressBar(QWidget* parent, int min = 0, int max = 100);
  int Position() const { return value(); }
  // A position outside the range goes to its nearest end (Qt would ignore it).
  void SetPosition(int position) { setValue(std::clamp(position, minimum(), maximum())); }
};

// A grid of text cells addressed as Cell(column, row). The first FixedRows
// rows (none or one; one by default) are the fixed header: it stays in view
// while the other rows scroll, and it is never selected. Rows are counted
// with the fixed one, as the grid's users count them.
class TStringGrid : public TControlOf<QTableWidget> {
 public:
  explicit TStringGrid(QWidget* parent, int colCount, int rowCount, int fixedRows = 1);
  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount() + fixedRows_; }
  int FixedRows() const { return fixedRows_; }
  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);
  int ColWidth(int col) const { return columnWidth(col); }
  void SetColWidth(int col, int width) { setColumnWidth(col, width); }
  // The columns share the width inside the frame and beside the vertical
  // scroll bar evenly, whatever the grid's size; SetColWidth then has no say.
  void ShareWidthAmongColumns();
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  int Col() const { return currentColumn(); }
  int Row() const { return currentRow() < 0 ? -1 : currentRow() + fixedRows_; }
  void SelectCell(int col, int row);
  // The first scrolling row in view; SetTopRow scrolls it to the top.
  int TopRow() const;
  void SetTopRow(int row);
  // Where a cell is drawn, in the grid's own coordinates: the part of it that
  // is in view, or an empty rectangle when none is.
  QRect CellRect(int col, int row) const;

 private:
  int fixedRows_;
};

class TTabSheet : public TControlOf<QWidget> {
 public:
  explicit TTabSheet(QWidget* parent) : TControlOf<QWidget>(parent) {}
};

class TPageControl : public TControlOf<QTabWidget> {
 public:
  explicit TPageControl(QWidget* parent);
  TTabSheet* AddPage(const QString& caption);
  int PageCount() const { return count(); }
  TTabSheet* Page(int index) const;
  QString PageCaption(int index) const { return tabText(index); }
  int ActivePageIndex() const { return currentIndex(); }
  void SetActivePageIndex(int index) { setCurrentIndex(index); }
};

class TBevel : public TControlOf<QFrame> {
 public:
  explicit TBevel(QWidget* parent);
};

// A picture; without one it is drawn as a plain framed area.
class TImage : public TControlOf<QLabel> {
 public:
  explicit TImage(QWidget* parent);
};
