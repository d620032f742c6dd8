// The measurement window: one measurement, the continuous measurement and
// its end, and the range group borrowed from the main window.

#include "ui/form3.h"

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include <utility>

#include "config/input_kinds.h"
#include "config/transfer.h"
#include "platform/numtext.h"
#include "ui/busy.h"
#include "ui/form1.h"
#include "ui/layout.h"

TForm3* Form3 = nullptr;

std::uint8_t MeasureTick = 0;
std::uint8_t MeasureStop = 0;

void ResetMeasurementState() {
  MeasureTick = 0;
  MeasureStop = 0;
}

namespace {

constexpr int kReplyUnitOffset = 0;   // the data's first byte
constexpr int kReplyValueOffset = 1;  // its bytes 1..4

QString ValueText(float value) { return QStringLiteral("%1").arg(FloatToStrFixed(value, 6), 3); }

// The longest value text: the transport clamps the measured value to
// -1e30..1e30 (and shows no number and the infinities as those ends), so
// -1e30 with six decimals is the widest the field must show whole.
const QString kWidestValue = ValueText(static_cast<float>(-1e30L));

// The field's width that shows `text` whole in `field`'s font, its frame and
// margins included.
int WidthShowing(const TEdit* field, const QString& text) {
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  const QMargins margins = field->textMargins();
  constexpr int kLineEditInnerMargin = 2;  // QLineEdit's own space at each side of the text
  return QFontMetrics(field->font()).horizontalAdvance(text) + 2 * frame + 2 * kLineEditInnerMargin +
         margins.left() + margins.right() + 4;
}

}  // namespace

TForm3::TForm3() {
  SetCaption(QStringLiteral("Měření"));
  SetClientSize(626, 365);
  setWindowFlag(Qt::Dialog);
  // First, so that every control made after it lies above it.
  MeasuringControls = new QWidget(this);
  MeasuringControls->setGeometry(0, 0, 626, 365);

  LabelHeading = Place(new TLabel(this, QStringLiteral("Hlavní měřená veličina ")), 24, 16, 578, 36);
  QFont heading = LabelHeading->font();
  heading.setPointSizeF(heading.pointSizeF() * 1.6);
  heading.setBold(true);
  LabelHeading->setFont(heading);

  ZoZmHodn = Place(new TEdit(this), 24, 92, 260, 34);
  ZoZmHodn->setReadOnly(true);
  ZoZmHodn->setFocusPolicy(Qt::NoFocus);
  ZoZmHodn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont value = ZoZmHodn->font();
  value.setPointSizeF(value.pointSizeF() * 1.4);
  ZoZmHodn->setFont(value);
  // Wide enough for every value the transmitter can report, so that a
  // technician never reads part of a number; the unit follows it.
  const int valueWidth = std::max(260, WidthShowing(ZoZmHodn, kWidestValue));
  ZoZmHodn->resize(valueWidth, ZoZmHodn->height());
  LabelValue = MakeCaption(this, QStringLiteral("Naměřená hodnota"), 24, 92 - kCaptionAbove - 2, 260, ZoZmHodn);
  const int unitLeft = 24 + valueWidth + 8;
  Z_jedn = Place(new TLabel(this), unitLeft, 92, 80, 34);
  Z_jedn->setFont(value);
  if (unitLeft + 80 + 24 > 626) SetClientSize(unitLeft + 80 + 24, 365);

  Button1 = Place(new TButton(MeasuringControls, QStringLiteral("Změřit")), 24, 146, 128, 30);

  BevelContinuous = MakeFrame(MeasuringControls, 24, 196, 292, 92);
  Start_Mer = Place(new TButton(MeasuringControls, QStringLiteral("Start měření")), 36, 236, 128, 30);
  Stop_mer = Place(new TButton(this, QStringLiteral("Stop")), 176, 236, 128, 30);
  LabelContinuous =
      MakeCaption(MeasuringControls, QStringLiteral("Kontinuální měření"), 36, 206, 268, Start_Mer);

  ZAVRIT = Place(new TButton(this, QStringLiteral("Zavřít")), 474, 315, 128, 30);

  Timer3 = new TTimer(this, 1500);
  Timer3->SetEnabled(false);

  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Start_Mer->OnClick = [this](TObject* sender) { Start_MerClick(sender); };
  Stop_mer->OnClick = [this](TObject* sender) { Stop_merClick(sender); };
  ZAVRIT->OnClick = [this](TObject* sender) { ZAVRITClick(sender); };
  Timer3->OnTimer = [this](TObject* sender) { Timer3Timer(sender); };
}

TForm3::~TForm3() {
  MeasureStop = 1;
  for (auto& [control, parent] : borrowed_) {
    if (!control) continue;
    control->hide();
    control->setParent(parent);
  }
}

void TForm3::TakeReferenceGroup(TForm1& main) {
  const int left = 340;
  const int top = 146;
  const int width = 262;
  struct Placement {
    QWidget* Control;
    int Left, Top, Width, Height;
  };
  const Placement placements[] = {
      {main.BevelReference, left, top, width, 142},
      {main.Label18, left + 12, top + 10, width - 24, kLabelHeight},
      {main.S_Dolmez, left + 12, top + 40, width - 24, 30},
      {main.S_Hormez, left + 12, top + 90, width - 24, 30},
  };
  for (const Placement& placement : placements) {
    borrowed_.emplace_back(placement.Control, placement.Control->parentWidget());
    placement.Control->setParent(MeasuringControls);
    placement.Control->setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    placement.Control->setVisible(true);
    placement.Control->setEnabled(true);
  }
  main.BevelReference->lower();
  // The Tab key visits the group after the measurement's buttons.
  setTabOrder(Stop_mer, main.S_Dolmez);
  setTabOrder(main.S_Dolmez, main.S_Hormez);
  setTabOrder(main.S_Hormez, ZAVRIT);
}

bool TForm3::MeasureOnce() {
  if (!Device::Send(Command::ReadPV)) return false;
  ZoZmHodn->SetText(ValueText(Device::ReplyHartFloat(kReplyValueOffset)));
  // Should a font still make the text wider than the field, its start shows.
  ZoZmHodn->setCursorPosition(0);
  return true;
}

void TForm3::Button1Click(TObject* /*Sender*/) {
  // Another device operation waits for its reply: this click would be
  // refused by the link, so it is not made at all.
  if (Device::Busy()) return;
  DisabledWhileRunning busy(Button1);
  if (!MeasureOnce()) return;
  // Z_jedn shows the unit by its HART code; a code the unit table does not
  // hold leaves the label as it was.
  const std::uint8_t unit = Device::ReplyByte(kReplyUnitOffset);
  if (UnitTextOfCode(unit)) Z_jedn->SetCaption(UnitCaption(unit));
}

void TForm3::Start_MerClick(TObject* /*Sender*/) {
  if (measuring_ || Device::Busy()) return;
  measuring_ = true;
  // One operation for the whole measurement; Změřit is off meanwhile.
  DisabledWhileRunning busy(Start_Mer);
  const bool singleEnabled = Button1->Enabled();
  Button1->SetEnabled(false);

  MeasureStop = 0;
  Timer3->SetEnabled(true);
  MeasureTick = 1;
  while (MeasureStop != 1) {
    // Waits for the next event (a tick, a click) instead of spinning.
    Application::WaitForMessages(50);
    // The window closed or the program ending stops the measurement too.
    if (!isVisible() || (Form1 != nullptr && !Form1->isVisible())) MeasureStop = 1;
    if (MeasureStop == 1) break;
    // Never measures while another operation waits for its reply (the
    // timer drops the ticks that fall then).
    if (MeasureTick != 1 || Device::Busy()) continue;
    if (!MeasureOnce()) break;
    MeasureTick = 0;
  }
  Timer3->SetEnabled(false);
  Button1->SetEnabled(singleEnabled);
  measuring_ = false;
  if (afterMeasuring_) QTimer::singleShot(0, this, std::exchange(afterMeasuring_, nullptr));
}

void TForm3::EndMeasuring(std::function<void()> then) {
  MeasureStop = 1;
  afterMeasuring_ = std::move(then);
}

void TForm3::Stop_merClick(TObject* /*Sender*/) { MeasureStop = 1; }

void TForm3::ZAVRITClick(TObject* /*Sender*/) {
  MeasureStop = 1;
  Hide();
}

void TForm3::Timer3Timer(TObject* /*Sender*/) {
  // A tick that falls while a device operation waits for its reply is
  // skipped without a word; the next tick measures.
  if (Device::Busy()) return;
  MeasureTick = 1;
}

void TForm3::closeEvent(QCloseEvent* event) {
  MeasureStop = 1;
  TForm::closeEvent(event);
}
