#include "lin/methoddialog.h"

#include <QHeaderView>

#include <cmath>

#include "lin/pointfile.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/numtext.h"

TForm4* Form4 = nullptr;

namespace {
constexpr int kWidth = 716;
constexpr int kHeight = 559;

// The method that Zpus_lin's item index stands for.
constexpr int kPolynomial = 0;
constexpr int kSegments = 1;

// Sizes the layout keeps from creation (it moves these controls but does not
// size them), and the grid's top.
constexpr int kGridTop = 8;
constexpr int kLabelWidth = 120, kLabelHeight = 17;
constexpr int kDegreeWidth = 60, kDegreeHeight = 23;
// The method box ends short of the degree's caption beside it.
constexpr int kMethodWidth = 314;

// Truncation toward zero of a real layout formula.
int t(long double value) { return static_cast<int>(std::trunc(value)); }
}  // namespace

TForm4::TForm4() {
  SetCaption(QStringLiteral("Hodnoty linearizačního souboru"));
  resize(kWidth, kHeight);

  StringGrid1 = new TStringGrid(this, 2, 101);
  StringGrid1->SetAccessibleName(QStringLiteral("Body linearizačního souboru"));
  StringGrid1->setFocusPolicy(Qt::NoFocus);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row heights and column widths come from the window's size alone; the
  // style's minimum would override the smaller ones.
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  StringGrid1->horizontalHeader()->setMinimumSectionSize(1);

  Zpus_lin = new TRadioGroup(this, QStringLiteral("Způsob linearizace"),
                             {QStringLiteral("Polynom metodou nejmenších čtverců"),
                              QStringLiteral("Proložení lineárními přímkami v zadaných bodech")});
  Zpus_lin->SetItemIndex(kPolynomial);
  // Its height comes from the window's size, not from the items' layout; the
  // longer item wraps to fit the box's width.
  Zpus_lin->setMinimumSize(1, 1);
  Zpus_lin->SetWordWrap(true);

  pstup = new TLabel(this, QStringLiteral("Stupeň polynomu"));
  stup_p = new TComboBox(this,
                         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                          QStringLiteral("8")},
                         QStringLiteral("6"));
  pstup->SetFocusControl(stup_p);
  pstup->SetVisible(false);
  pstup->SetEnabled(false);
  stup_p->SetVisible(false);
  stup_p->SetEnabled(false);

  OK = new TButton(this, QStringLiteral("OK"));
  Jiny = new TButton(this, QStringLiteral("Jiný linearizační soubor"));
  // Its caption is longer than a fifth of the window; it takes two lines.
  Jiny->SetWordWrap(true);

  StringGrid1->SetTop(kGridTop);
  pstup->resize(kLabelWidth, kLabelHeight);
  stup_p->resize(kDegreeWidth, kDegreeHeight);
  Zpus_lin->SetWidth(kMethodWidth);
  ArrangeControls();

  ConnectEvents();
}

void TForm4::ConnectEvents() {
  OK->OnClick = [this](TObject* sender) { OKClick(sender); };
  Jiny->OnClick = [this](TObject* sender) { JinyClick(sender); };
  stup_p->OnChange = [this](TObject* sender) { stup_pChange(sender); };
  Zpus_lin->OnClick = [this](TObject* sender) { Zpus_linClick(sender); };
}

void TForm4::BindMainWindow(TForm* mainWindow, TOpenDialog* fileDialog) {
  mainWindow_ = mainWindow;
  fileDialog_ = fileDialog;
}

void TForm4::ArrangeControls() {
  const long double W = Width();
  const long double H = Height();

  StringGrid1->SetBounds(t(W / 6), StringGrid1->Top(), 2 * t(W / 3), 2 * t(H / 3));
  OK->SetBounds(t(W / 4), t(H / 20 * 17), t(W / 5), t(H / 12));
  Jiny->SetWidth(t(W / 5));
  Jiny->SetBounds(t(W / 4 * 3 - Jiny->Width()), t(H / 20 * 17), Jiny->Width(), t(H / 12));
  pstup->move(t(W / 2 + W / 8), t(H / 20 * 14 + H / 60));
  stup_p->move(t(W / 2 + W / 5), t(H / 20 * 16 - H / 30));
  Zpus_lin->SetBounds(t(W / 8 + W / 20), t(H / 20 * 13 + H / 18), Zpus_lin->Width(), t(H / 8));

  // Half the grid's outer width each would leave no room for the frame and
  // the vertical scroll bar: the columns would scroll sideways and hide the
  // first digits. They share the room inside instead.
  const long double gridHeight = StringGrid1->Height();
  StringGrid1->ShareWidthAmongColumns();
  StringGrid1->SetRowHeight(0, t(gridHeight / 15));
}

void TForm4::ShowMainWindow() {
  if (mainWindow_) mainWindow_->Show();
}

void TForm4::OKClick(TObject* Sender) {
  if (Zpus_lin->ItemIndex() == kPolynomial && GridPointCount < 3) {
    ShowInfo(QStringLiteral("Minimální počet bodů pro linearizaci je 3."));
    return;
  }
  if (Zpus_lin->ItemIndex() == kSegments && GridPointCount > 21) {
    ShowInfo(QStringLiteral("Maximální počet bodů pro linearizaci metodou "
                            "proložení lineárními přímkami v zadaných bodech je 21."));
    return;
  }
  if (stup_p->Text().isEmpty()) {
    ShowInfo(QStringLiteral("Stupeň polynomu musí být 2 až 8."));
    return;
  }
  stup_pChange(Sender);
  Close();
  ShowMainWindow();
}

void TForm4::JinyClick(TObject* /*Sender*/) {
  Close();
  ShowMainWindow();
  if (mainWindow_ && fileDialog_) ChoosePointFile(*fileDialog_, *mainWindow_);
}

void TForm4::stup_pChange(TObject* /*Sender*/) {
  const QString text = stup_p->Text();
  if (text.isEmpty()) return;
  int degree = 0;
  if (!TryStrToInt(text, degree)) {
    ShowInfo(QStringLiteral("Špatně zadaný stupeň polynomu."));
    stup_p->SetFocus();
    return;
  }
  SelectedDegree = degree;
  if (degree > GridPointCount) {
    ShowInfo(QStringLiteral("Stupeň linearizačního polynomu nesmí být větší než počet bodů."));
    // The corrected text is taken at the next run of this handler (OK runs it).
    stup_p->SetText(IntToStr(GridPointCount));
  }
}

void TForm4::Zpus_linClick(TObject* /*Sender*/) {
  const bool polynomial = Zpus_lin->ItemIndex() == kPolynomial;
  pstup->SetVisible(polynomial);
  pstup->SetEnabled(polynomial);
  stup_p->SetVisible(polynomial);
  stup_p->SetEnabled(polynomial);
}

void TForm4::Zpus_linChange(TObject* /*Sender*/) {
  if (Zpus_lin->ItemIndex() == kPolynomial) {
    stup_p->SetText(QStringLiteral("6"));
    pstup->SetVisible(true);
    pstup->SetEnabled(true);
    stup_p->SetVisible(true);
    stup_p->SetEnabled(true);
  } else if (Zpus_lin->ItemIndex() == kSegments) {
    pstup->SetVisible(false);
    stup_p->SetVisible(false);
    stup_p->SetEnabled(false);
  }
  // A text that is no integer can only be left in the hidden box of the
  // segment method: its conversion error is shown like any other and ends
  // this step; the file still counts as read.
  int degree = 0;
  try {
    degree = StrToInt(stup_p->Text());
  } catch (const EConvertError& error) {
    ShowErrorBox(error.Message);
    return;
  }
  if (degree > GridPointCount) stup_p->SetText(IntToStr(GridPointCount));
}
