#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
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

namespace {

// Qt describes a plain widget to assistive technology as a client area,
// which screen readers take for filler inside some window; a form is a
// window of its own, named by its caption.
QAccessibleInterface* FormAccessible(const QString& /*className*/, QObject* object) {
  auto* form = dynamic_cast<TForm*>(object);
  if (form == nullptr || !form->isWindow()) return nullptr;
  return new QAccessibleWidget(form, QAccessible::Window);
}

}  // namespace

TForm::TForm(QWidget* parent) : TControlOf<QWidget>(parent) {
  static const bool accessibleAsWindow = [] {
    QAccessible::installFactory(FormAccessible);
    return true;
  }();
  (void)accessibleAsWindow;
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

void TButton::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  update();
}

QRect TButton::CaptionSpace() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // A caption that touches the bevel looks cut even when every letter shows.
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2;
  return contents.adjusted(margin, 0, -margin, 0);
}

void TButton::paintEvent(QPaintEvent* event) {
  if (!wordWrap_) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The style draws the bevel and the focus frame; the caption goes on top,
  // broken into lines where it needs to be.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.drawItemText(CaptionSpace(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                       isEnabled(), caption, QPalette::ButtonText);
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

// ---------------------------------------------------------------- TRadioItem

namespace {
// Space kept right of a wrapped item's text, where the focus frame goes.
// Above and below there is none: a group of the old fixed heights has no
// pixel to spare, and the frame may lose a line there.
constexpr int kRadioItemPadding = 1;
constexpr int kRadioTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}  // namespace

TRadioItem::TRadioItem(const QString& text, QWidget* parent)
    : QRadioButton(text, parent), unwrappedPolicy_(sizePolicy()) {}

void TRadioItem::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  // A radio button never gets narrower than its text on one line; one that
  // wraps may, and grows in height instead.
  QSizePolicy policy = unwrappedPolicy_;
  if (wrap) {
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
  }
  setSizePolicy(policy);
  updateGeometry();
  update();
}

int TRadioItem::indicatorWidth() const {
  return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
         style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

QRect TRadioItem::TextSpace() const {
  return rect().adjusted(indicatorWidth(), 0, -kRadioItemPadding, 0);
}

int TRadioItem::TextHeight(int width) const {
  const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), QWIDGETSIZE_MAX),
                                                  kRadioTextFlags, text());
  return bounds.height();
}

QSize TRadioItem::sizeHint() const {
  if (!wordWrap_) return QRadioButton::sizeHint();
  const QSize natural = QRadioButton::sizeHint();
  return {natural.width(), heightForWidth(natural.width())};
}

QSize TRadioItem::minimumSizeHint() const {
  if (!wordWrap_) return QRadioButton::minimumSizeHint();
  // Any width will do: the text wraps to it, and the layout asks for the
  // height at the width it gives.
  return {indicatorWidth(), heightForWidth(QWIDGETSIZE_MAX)};
}

bool TRadioItem::hasHeightForWidth() const { return wordWrap_ || QRadioButton::hasHeightForWidth(); }

int TRadioItem::heightForWidth(int width) const {
  if (!wordWrap_) return QRadioButton::heightForWidth(width);
  const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
  const int textWidth = width - indicatorWidth() - kRadioItemPadding;
  return std::max(indicator, TextHeight(textWidth));
}

void TRadioItem::paintEvent(QPaintEvent* event) {
  if (!wordWrap_) {
    QRadioButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect space = TextSpace();
  const QRect textRect = fontMetrics().boundingRect(space, kRadioTextFlags, text()) & space;

  // The indicator stands beside the first line of the text.
  const int indicatorWidth = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
  const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
  QStyleOptionButton indicator = option;
  indicator.rect = QRect(0, textRect.top() + (fontMetrics().height() - indicatorHeight) / 2, indicatorWidth,
                         indicatorHeight);
  painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

  painter.drawItemText(space, kRadioTextFlags, palette(), isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = textRect.adjusted(-kRadioItemPadding, -kRadioItemPadding, kRadioItemPadding, kRadioItemPadding) &
                 rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

bool TRadioItem::hitButton(const QPoint& pos) const {
  // A wrapped text lies on several lines: the whole item takes the click.
  if (wordWrap_) return rect().contains(pos);
  return QRadioButton::hitButton(pos);
}

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : TControlOf<QGroupBox>(parent) {
  setTitle(caption);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new TRadioItem(items.at(i), this);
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
  for (const TRadioItem* button : buttons_) items.append(button->text());
  return items;
}

void TRadioGroup::SetWordWrap(bool wrap) {
  for (TRadioItem* button : buttons_) button->SetWordWrap(wrap);
  if (!wrap || layout() == nullptr) return;
  // Inside the frame, the items take all the height there is.
  const int side = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this) / 2;
  layout()->setContentsMargins(side, 0, side, 0);
  layout()->setSpacing(0);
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
    TRadioItem* button = buttons_.at(static_cast<size_t>(index));
    button->setChecked(true);
    // Focusing the group focuses its chosen item.
    setFocusProxy(button);
  } else {
    for (TRadioItem* button : buttons_) {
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

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount, int fixedRows)
    : TControlOf<QTableWidget>(parent), fixedRows_(std::clamp(fixedRows, 0, std::min(1, rowCount))) {
  setColumnCount(colCount);
  setRowCount(rowCount - fixedRows_);
  // The fixed row is the table's own header, so that it stays in place when
  // the rows scroll. It is drawn in the grid's font and only names the
  // columns: no bold mark for the current column, no clicks.
  QHeaderView* header = horizontalHeader();
  header->setVisible(fixedRows_ > 0);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  verticalHeader()->hide();
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QString TStringGrid::Cell(int col, int row) const {
  if (row < fixedRows_) {
    const QTableWidgetItem* cell = row >= 0 ? horizontalHeaderItem(col) : nullptr;
    return cell != nullptr ? cell->text() : QString();
  }
  const QTableWidgetItem* cell = item(row - fixedRows_, col);
  return cell != nullptr ? cell->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
  if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return;
  if (row < fixedRows_) {
    QTableWidgetItem* cell = horizontalHeaderItem(col);
    if (cell == nullptr) {
      cell = new QTableWidgetItem();
      setHorizontalHeaderItem(col, cell);
    }
    cell->setText(text);
    return;
  }
  QTableWidgetItem* cell = item(row - fixedRows_, col);
  if (cell == nullptr) {
    cell = new QTableWidgetItem();
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row - fixedRows_, col, cell);
  }
  cell->setText(text);
}

void TStringGrid::ShareWidthAmongColumns() {
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

int TStringGrid::RowHeight(int row) const {
  if (row < fixedRows_) return row >= 0 ? horizontalHeader()->minimumHeight() : 0;
  return rowHeight(row - fixedRows_);
}

void TStringGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  if (row < fixedRows_)
    horizontalHeader()->setFixedHeight(height);
  else
    setRowHeight(row - fixedRows_, height);
}

void TStringGrid::SelectCell(int col, int row) {
  if (row < fixedRows_ || row >= RowCount()) return;
  setCurrentCell(row - fixedRows_, col);
}

int TStringGrid::TopRow() const {
  const int row = rowAt(0);
  return row < 0 ? -1 : row + fixedRows_;
}

void TStringGrid::SetTopRow(int row) {
  if (row < fixedRows_ || row >= RowCount()) return;
  scrollTo(model()->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

QRect TStringGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return {};
  const QWidget* area = row < fixedRows_ ? static_cast<const QWidget*>(horizontalHeader()) : viewport();
  if (area->isHidden()) return {};
  QRect cell;
  if (row < fixedRows_) {
    const QHeaderView* header = horizontalHeader();
    cell = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
  } else {
    cell = visualRect(model()->index(row - fixedRows_, col));
  }
  cell = cell.intersected(area->rect());
  if (cell.isEmpty()) return {};
  return cell.translated(area->mapTo(this, QPoint(0, 0)));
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
