#include "transport.h"

#include <QEvent>

#include <algorithm>

#include "platform/dialogs.h"

Payload SendBuf;
Array1<std::uint8_t, kReplyCapacity> RecvBuf;
std::uint8_t CommError = 0;
std::uint8_t ChecksumError = 0;
std::uint8_t ReplyComplete = 0;
std::uint8_t ReplyTimeout = 0;
std::uint16_t BytesSent = 0;
Request TxRequest;
QByteArray TxFrameString;
ReplyParser RxParser;
TCircleCharBuffer* RxBuffer = nullptr;

TForm2* Form2 = nullptr;

void ResetTransportState() {
  SendBuf = {};
  RecvBuf = {};
  CommError = 0;
  ChecksumError = 0;
  ReplyComplete = 0;
  ReplyTimeout = 0;
  BytesSent = 0;
  TxRequest = {};
  TxFrameString.clear();
  RxParser = {};
}

TCircleCharBuffer& ReceiveBuffer() {
  if (RxBuffer == nullptr) {
    RxBuffer = new TCircleCharBuffer;
    RxBuffer->OnClear = [] { RxParser.Restart(); };
    RxBuffer->Clear();
  }
  return *RxBuffer;
}

void ResetReceiveBuffer() {
  if (RxBuffer != nullptr) RxBuffer->Clear();
}

namespace {

// Pauses of one attempt, in ms.
constexpr unsigned kPauseBeforeConnect = 20;
constexpr unsigned kPauseAfterSend = 25;
constexpr unsigned kPauseBeforeWait = 40;
// Longest sleep of one round of the wait; events end it earlier.
constexpr int kWaitRoundMs = 10;

const QString kMsgPortError = QStringLiteral("Chyba na portu PC, nelze poslat data pres port !");
const QString kMsgCommError = QStringLiteral("Chyba komunikace");

// "Nejde inicializovat COM1 port", and on a line of its own the device that
// was tried and the system's reason, so that a technician can tell a missing
// adapter from a refused permission or a port held by another program.
QString PortOpenFailure(int comPort, const QString& reason) {
  QString text = QStringLiteral("Nejde inicializovat ") + TCommPortDriver::PortName(comPort) + QStringLiteral(" port");
  if (!reason.isEmpty()) text += QLatin1Char('\n') + TCommPortDriver::DevicePath(comPort) + QStringLiteral(": ") + reason;
  return text;
}

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Marks a transaction as running for as long as it is in scope.
class TransactionScope {
 public:
  explicit TransactionScope(int& depth) : depth_(depth) { ++depth_; }
  ~TransactionScope() { --depth_; }
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

TForm2::TForm2() : TForm(nullptr) {
  SetCaption(QStringLiteral("Com"));
  CommPortDriver = new TCommPortDriver(this);
  CommPortDriver->ComPortInBufSize = 2048;
  CommPortDriver->ComPortOutBufSize = 2048;
  CommPortDriver->ComPortPollingDelay = 50;
  CommPortDriver->EnableDTROnOpen = true;
  CommPortDriver->OutputTimeout = 4000;
  CommPortDriver->OnReceiveData = [this](TObject* sender, const char* bytes, unsigned size) {
    CommPortDriverReceiveData(sender, bytes, size);
  };

  Timer2 = new TTimer(this, kReplyTimeoutMs);
  Timer2->SetEnabled(false);
  Timer2->OnTimer = [this](TObject* sender) { Timer2Timer(sender); };
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::BindMainWindow(TRadioGroup* portChoice, TProgressBar* byteActivity, TLabel* attemptCounter) {
  PortChoice = portChoice;
  ByteActivity = byteActivity;
  AttemptCounter = attemptCounter;
}

void TForm2::SetDeviceControls(const std::vector<QWidget*>& controls) {
  for (const QPointer<QWidget>& control : deviceControls_)
    if (control) control->removeEventFilter(this);
  deviceControls_.clear();
  for (QWidget* control : controls) {
    if (control == nullptr) continue;
    control->installEventFilter(this);
    deviceControls_.emplace_back(control);
  }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (TransactionInProgress() && IsUserInput(event->type())) return true;
  return TForm::eventFilter(watched, event);
}

bool TForm2::RefuseNested() {
  if (!TransactionInProgress()) return false;
  ++refusedTransactions_;
  CommError = 1;
  return true;
}

void TForm2::Transact() {
  if (RefuseNested()) return;
  TransactionScope scope(transactionDepth_);

  // A frame that could not be built (a data count beyond SendBuf) is not sent.
  if (TxRequest.Length == 0) {
    CommError = 1;
    ShowInfo(kMsgCommError);
    return;
  }

  // Fresh buffers (each attempt clears them again); the frame as one block
  // for the port.
  RxParser.Raw.fill(0);
  RecvBuf.fill(0);
  TxFrameString = QByteArray(reinterpret_cast<const char*>(TxRequest.Bytes.begin()), TxRequest.Length);
  CommError = 0;
  ChecksumError = 0;
  badReply_ = false;
  int attempts = 0;
  const int refusedBefore = refusedTransactions_;
  bool timedOut = false;

  do {
    // A new attempt. DTR on now (no effect while the port is closed; the
    // reopen leaves it on). RTS is keyed around the send alone: a line modem
    // transmits only while RTS is on and hears the transmitter only while it
    // is off.
    timedOut = false;
    ReplyComplete = 0;
    ++attempts;
    CommPortDriver->SetDtrLine(true);
    Sleep(kPauseBeforeConnect);

    OpenPortAndSend();

    if (BytesSent == 0) {
      CommError = 1;
      Timer2->SetEnabled(false);
      ShowInfo(kMsgPortError);
      CommPortDriver->ClosePort();
      return;
    }

    // The send has left the port when WriteToPort returns; the modem gets
    // 25 ms to put out the last character before RTS drops.
    Sleep(kPauseAfterSend);
    CommPortDriver->SetRtsLine(false);
    if (!CommPortDriver->PortIsOpen()) {
      CommError = 1;
      return;
    }

    Sleep(kPauseBeforeWait);

    ReplyTimeout = 0;
    Timer2->SetInterval(kReplyTimeoutMs);
    Timer2->SetEnabled(true);

    // Sleep until the next event (bytes from the port, the tick of Timer2,
    // the user's input), handle it, look again.
    do {
      Application::WaitForMessages(kWaitRoundMs);
      // A refused nested transaction left CommError 1 for its own caller; the
      // result of this one is what its replies said.
      if (refusedTransactions_ != refusedBefore) CommError = badReply_ ? 1 : 0;
      if (ReplyTimeout == 1) timedOut = true;
    } while (ReplyComplete != 1 && !timedOut);

    Timer2->SetEnabled(false);
    if (AttemptCounter) AttemptCounter->SetCaption(QString::number(attempts));

    // Only a lost reply is tried again; the next connect closes the port first.
  } while (ReplyComplete != 1 && attempts < kAttempts);

  // A reply that completed on the last round is no time-out.
  if (ReplyComplete != 1) CommError = 1;
  if (ChecksumError == 1) CommError = 1;
  // A read or a measurement answered without its data (a refusal: response
  // code and status only) is a failed transfer too; asking again would bring
  // the same.
  if (ReplyComplete == 1 && RxParser.ByteCount < TxRequest.ExpectedCount) CommError = 1;
  if (CommError == 1) ShowInfo(kMsgCommError);
  CommPortDriver->ClosePort();
}

void TForm2::OpenPortAndSend() {
  CommPortDriver->ClosePort();

  // The port chosen in the main window now, not at the transaction's start.
  int index = PortChoice ? PortChoice->ItemIndex() : 0;
  index = std::clamp(index, 0, TCommPortDriver::kLastPort - TCommPortDriver::kFirstPort);
  CommPortDriver->ComPort = TCommPortDriver::kFirstPort + index;
  CommPortDriver->ComPortSpeed = kLinkSpeed;
  CommPortDriver->ComPortDataBits = 8;
  CommPortDriver->ComPortStopBits = TComPortStopBits::One;
  CommPortDriver->ComPortParity = TComPortParity::Odd;
  CommPortDriver->ComPortHwHandshaking = TComPortHwHandshaking::None;
  CommPortDriver->ComPortSwHandshaking = TComPortSwHandshaking::None;

  if (!CommPortDriver->OpenPort()) {
    BytesSent = 0;
    ShowInfo(PortOpenFailure(CommPortDriver->ComPort, CommPortDriver->OpenError()));
    return;
  }

  // Clearing the buffer restarts the reply parser; nothing an earlier attempt
  // received may pass for this attempt's reply.
  ReceiveBuffer().Clear();
  RxParser.Raw.fill(0);
  RecvBuf.fill(0);
  RxParser.ByteCount = 0;
  if (ByteActivity) ByteActivity->SetPosition(0);

  // RTS keys a line modem's transmitter for the request. WriteToPort returns
  // once the frame has left the port, so the pauses and the reply window
  // that follow start at the end of the request on the line. A stalled send
  // that got part of the frame out counts as sent.
  CommPortDriver->SetRtsLine(true);
  const int sent = CommPortDriver->WriteToPort(TxFrameString);
  if (sent == 0) CommPortDriver->SetRtsLine(false);
  BytesSent = static_cast<std::uint16_t>(sent);
}

void TForm2::BuildFrame(std::string_view Name, std::uint16_t Addr, std::uint8_t Count) {
  // The transaction in progress keeps its frame; the nested Transact that
  // would follow is refused.
  if (TransactionInProgress()) return;
  TxRequest = BuildRequest(Name, Addr, Count, std::span<const std::uint8_t>(SendBuf.begin(), SendBuf.size));
}

void TForm2::MarkBadReply() {
  CommError = 1;
  badReply_ = true;
}

void TForm2::ProcessReplyByte(std::uint8_t b) {
  const ReplyByteVerdict verdict = RxParser.Feed(b);
  if (verdict.Stored && ByteActivity) ByteActivity->SetPosition(100);
  if (verdict.Bad) MarkBadReply();
  if (verdict.DataIndex > 0) RecvBuf[verdict.DataIndex] = b;
  if (verdict.Complete) {
    ChecksumError = verdict.ChecksumBad ? 1 : 0;
    ReplyComplete = 1;
  }
}

void TForm2::ReadKonst(std::uint16_t Addr, std::uint8_t Count) {
  BuildFrame("ReadEEPROM", Addr, Count);
  Transact();
}

void TForm2::Timer2Timer(TObject* /*Sender*/) { ReplyTimeout = 1; }

void TForm2::CommPortDriverReceiveData(TObject* /*Sender*/, const char* DataPtr, unsigned DataSize) {
  // Every byte of the delivery goes through the ring buffer to the parser, a
  // piece at a time so that none is lost when a delivery is longer than the
  // ring buffer holds. The ring buffer still clears itself at its 256th byte
  // since the last clear, which restarts the parser; by then the parser has
  // already marked the reply bad for its length.
  TCircleCharBuffer& buffer = ReceiveBuffer();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(DataPtr);
  unsigned done = 0;
  try {
    while (done < DataSize) {
      const unsigned room = 255u - buffer.WriteIdx;
      const unsigned n = std::min(DataSize - done, std::max(room, 1u));
      buffer.PutBlock(bytes + done, n);
      done += n;
      while (!buffer.IsEmpty()) ProcessReplyByte(buffer.GetChar());
    }
  } catch (...) {
    // The bytes left behind a failed parse belong to no reply: the next
    // delivery starts with an empty buffer and the parser at its start. The
    // error itself goes on to the error box.
    buffer.Clear();
    throw;
  }
}
