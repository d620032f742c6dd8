#include "controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "exceptions.h"

void Fire(const TNotifyEvent& event, TObject* sender) {
  if (!event) return;
  RunGuarded([&] { event(sender); });
}

bool IsExitReason(Qt::FocusReason reason) {
  switch (reason) {
    // The window lost activation (a message box, another program), a popup or
    // the menu bar took the keyboard for a moment: the user has not left the
    // field.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

namespace {

// Whether a focus-out is the user leaving the control. A focus change while
// a popup (a combo box's list, a context menu) is open leads into the popup
// and back. A control that the program hides or disables while it has the
// focus gives it up to its neighbour; nobody left that field, and its exit
// handler would check a value nobody can change any more.
bool IsExit(const QWidget* control, const QFocusEvent* event) {
  return IsExitReason(event->reason()) && QApplication::activePopupWidget() == nullptr &&
         !control->isHidden() && control->isEnabled();
}

// QComboBox keeps a current index of its own, from which the arrow keys and
// the list start; it follows the item equal to the text, or none.
void ShowText(QComboBox* combo, const QString& text) {
  int index = -1;
  for (int i = 0; i < combo->count() && index < 0; ++i)
    if (combo->itemText(i) == text) index = i;
  combo->setCurrentIndex(index);
  combo->setEditText(text);
}

}  // namespace

// ---------------------------------------------------------------- TForm

TForm::TForm(QWidget* parent) : TControlOf<QWidget>(parent) {
  setWindowFlags(windowFlags() | Qt::Window);
}

void TForm::CenterOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void TForm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  if (OnCloseQuery) RunGuarded([&] { OnCloseQuery(this, canClose); });
  if (canClose)
    event->accept();
  else
    event->ignore();
}

void TForm::Show() {
  // A window that opens now comes up on top anyway; one already open is
  // brought forward.
  const bool wasVisible = isVisible();
  show();
  if (wasVisible) raise();
  activateWindow();
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(QWidget* parent, const QString& caption) : TControlOf<QLabel>(parent) {
  setText(caption);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Fire(OnClick, this);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(QWidget* parent, const QString& caption) : TControlOf<QPushButton>(parent) {
  setText(caption);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget* parent, const QString& text) : TControlOf<QLineEdit>(parent) {
  setText(text);
  connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

void TEdit::SetText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (IsExit(this, event)) Fire(OnExit, this);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(QWidget* parent, const QStringList& items, const QString& text)
    : TControlOf<QComboBox>(parent) {
  // QComboBox turns a finished edit whose text equals an item into a list
  // choice (it emits activated). That is no choice of the user's: the typing
  // already raised its own change events. The flag is raised around the
  // combo box's own handling of editingFinished, which runs between the two
  // connections made on either side of setLineEdit.
  auto* edit = new QLineEdit(this);
  connect(edit, &QLineEdit::editingFinished, this, [this] { settingText_ = true; });
  setLineEdit(edit);
  connect(edit, &QLineEdit::editingFinished, this, [this] { settingText_ = false; });

  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  setDuplicatesEnabled(true);
  addItems(items);
  ShowText(this, text);

  connect(edit, &QLineEdit::textEdited, this, [this] { Fire(OnChange, this); });
  connect(this, &QComboBox::activated, this, [this](int) {
    if (!settingText_) Fire(OnChange, this);
  });
}

void TComboBox::SetText(const QString& text) {
  settingText_ = true;
  ShowText(this, text);
  settingText_ = false;
}

int TComboBox::ItemIndex() const {
  const QString text = currentText();
  for (int i = 0; i < count(); ++i)
    if (itemText(i) == text) return i;
  return -1;
}

void TComboBox::SetItemIndex(int index) {
  settingText_ = true;
  if (index >= 0 && index < count()) {
    setCurrentIndex(index);
    setEditText(itemText(index));
  } else {
    setCurrentIndex(-1);
    setEditText(QString());
  }
  settingText_ = false;
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(itemText(i));
  return items;
}

void TComboBox::SetItems(const QStringList& items) {
  // QComboBox empties the edit text on clear() and shows the first item when
  // one is added to an empty list; the text is the caller's, so it is kept.
  const QString text = currentText();
  settingText_ = true;
  clear();
  addItems(items);
  ShowText(this, text);
  settingText_ = false;
}

void TComboBox::ClearItems() {
  settingText_ = true;
  clear();
  setEditText(QString());
  settingText_ = false;
}

void TComboBox::AddItem(const QString& item) {
  const QString text = currentText();
  settingText_ = true;
  addItem(item);
  ShowText(this, text);
  settingText_ = false;
}

void TComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (IsExit(this, event)) Fire(OnExit, this);
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(QWidget* parent, const QString& caption) : TControlOf<QCheckBox>(parent) {
  setText(caption);
  connect(this, &QCheckBox::toggled, this, [this] { Fire(OnClick, this); });
}

void TCheckBox::focusOutEvent(QFocusEvent* event) {
  QCheckBox::focusOutEvent(event);
  if (IsExit(this, event)) Fire(OnExit, this);
}

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : TControlOf<QGroupBox>(parent) {
  setTitle(caption);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), this);
    button->setAutoExclusive(true);
    layout->addWidget(button);
    buttons_.push_back(button);
    connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) choose(i);
    });
  }
  // The items share the group's height evenly, one below the other.
  if (!buttons_.empty()) setFocusProxy(buttons_.front());
}

QStringList TRadioGroup::Items() const {
  QStringList items;
  for (const QRadioButton* button : buttons_) items.append(button->text());
  return items;
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1) index = -1;
  if (index >= Count()) index = Count() - 1;
  choose(index);
}

void TRadioGroup::choose(int index) {
  if (index == itemIndex_) return;
  // The index is taken first, so that the toggled signals the buttons send
  // while they are set below come back here as "same item" and do nothing.
  itemIndex_ = index;
  if (index >= 0) {
    QRadioButton* button = buttons_.at(static_cast<size_t>(index));
    button->setChecked(true);
    // Focusing the group focuses its chosen item.
    setFocusProxy(button);
  } else {
    for (QRadioButton* button : buttons_) {
      // An exclusive button refuses to be unchecked by itself.
      button->setAutoExclusive(false);
      button->setChecked(false);
      button->setAutoExclusive(true);
    }
  }
  Fire(OnClick, this);
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(QWidget* parent, int min, int max) : TControlOf<QProgressBar>(parent) {
  setRange(min, max);
  setValue(min);
  setTextVisible(false);
}

// ---------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount) : TControlOf<QTableWidget>(parent) {
  setColumnCount(colCount);
  setRowCount(rowCount);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QString TStringGrid::Cell(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell != nullptr ? cell->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
  if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount()) return;
  QTableWidgetItem* cell = item(row, col);
  if (cell == nullptr) {
    cell = new QTableWidgetItem();
    if (row == 0) {
      cell->setFlags(Qt::ItemIsEnabled);
      QFont font = cell->font();
      font.setBold(true);
      cell->setFont(font);
    } else {
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    setItem(row, col, cell);
  }
  cell->setText(text);
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(QWidget* parent) : TControlOf<QTabWidget>(parent) {
  // When the page that holds the focus is about to be replaced, the focus goes
  // to the tabs first: the field is left once, towards the tabs. Otherwise the
  // page being hidden would hand the focus down its chain to some field on
  // another page, and from there to the new page, running that field's exit
  // handler although the user never was there. The connection is made before
  // the tab widget makes its own, so it runs while the old page still shows.
  auto* bar = new QTabBar(this);
  connect(bar, &QTabBar::currentChanged, this, [this](int) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* page = currentWidget();
    if (focus != nullptr && page != nullptr && page->isAncestorOf(focus)) tabBar()->setFocus(Qt::TabFocusReason);
  });
  setTabBar(bar);
}

TTabSheet* TPageControl::AddPage(const QString& caption) {
  auto* page = new TTabSheet(this);
  addTab(page, caption);
  return page;
}

TTabSheet* TPageControl::Page(int index) const {
  return dynamic_cast<TTabSheet*>(widget(index));
}

// ---------------------------------------------------------------- TBevel, TImage

TBevel::TBevel(QWidget* parent) : TControlOf<QFrame>(parent) {
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
}

TImage::TImage(QWidget* parent) : TControlOf<QLabel>(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
}
