#pragma once
// The transaction with the transmitter and the hidden communication window
// that owns the serial component and the reply timer.
//
// How a device operation uses it (config/transfer.h does this for the
// program): a write first puts its data into SendBuf through the payload
// builder (payload.h); Form2->BuildFrame(name, address, count) then makes the
// request and Form2->Transact() runs it (Form2->ReadKonst does both for a
// read). CommError 1 afterwards means the transfer failed and the transport
// has already shown its message, so the caller only stops; otherwise the
// reply's data are in RecvBuf from position 3 on.
// A complete reply with a correct checksum is a success whatever its response
// code.
//
// One transaction at a time: the wait for a reply processes window messages,
// so a handler may try to start another transaction meanwhile. That nested
// Transact (and BuildFrame) is refused without touching the frame, the
// buffers or the parser; its caller sees CommError 1 and stops, and the
// transaction in progress carries on with its own result. User input to the
// device controls registered with SetDeviceControls is held back while a
// transaction runs, so such a handler does not even start from a click.

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string_view>
#include <vector>

#include "link/frames.h"
#include "link/payload.h"
#include "link/ringbuffer.h"
#include "platform/application.h"
#include "platform/commport.h"
#include "platform/controls.h"
#include "platform/indexed_array.h"

// ---- process-wide data of the transport
extern Payload SendBuf;                                   // data bytes of a write, filled by the caller
extern Array1<std::uint8_t, kReplyCapacity> RecvBuf;  // [1] response code, [2] status, [3..] payload
extern std::uint8_t CommError;      // result of the last transaction: 0 success, 1 failure
extern std::uint8_t ChecksumError;  // the last completed reply's checksum disagreed
extern std::uint8_t ReplyComplete;  // a reply has been parsed up to its checksum byte
extern std::uint8_t ReplyTimeout;   // set by the tick of Timer2
extern std::uint16_t BytesSent;     // low 16 bits of what the send of this attempt reported
extern Request TxRequest;           // the request last built, which Transact sends
extern QByteArray TxFrameString;    // the request's bytes, the block handed to the port
extern ReplyParser RxParser;        // the parser of the reply to the request
// The data above back to their start values, 0 and empty. The window Form2 and
// its bindings are left as they are.
void ResetTransportState();

// The one receive buffer between the serial component and RxParser: every
// clear of it restarts the parser. ReceiveBuffer creates it, empty, at its
// first call (the main window's start-up, or the first transfer of a
// transport used without the window) and returns it; it lives to the end of
// the program.
extern TCircleCharBuffer* RxBuffer;
TCircleCharBuffer& ReceiveBuffer();
// Empties the receive buffer, if there is one (which restarts the parser).
void ResetReceiveBuffer();

// Serial settings of the link.
inline constexpr int kLinkSpeed = 1200;
inline constexpr int kReplyTimeoutMs = 1000;
inline constexpr int kAttempts = 3;

class TForm2 : public TForm {
 public:
  TForm2();
  ~TForm2() override;

  TCommPortDriver* CommPortDriver;
  TTimer* Timer2;  // the reply timer: 1000 ms, runs only while a reply is awaited

  // ---- the main window's controls the transport uses (not owned)
  // PortChoice: its ItemIndex 0..7 is COM1..COM8, read at every connect
  // (RadioGroup1). ByteActivity: set to 0 before each send and to 100 on each
  // received byte (PrenosByte). AttemptCounter: shows the attempt count of the
  // last transaction (ZPocPrij). A null pointer means port COM1 and no
  // indicator.
  TRadioGroup* PortChoice = nullptr;
  TProgressBar* ByteActivity = nullptr;
  TLabel* AttemptCounter = nullptr;
  void BindMainWindow(TRadioGroup* portChoice, TProgressBar* byteActivity, TLabel* attemptCounter);

  // The controls that start device operations. While a transaction runs, the
  // user's clicks and keys on them are dropped (their enabled state is left
  // alone, so handlers that enable or disable them meanwhile keep their say).
  // The port choice must not be among them: a change of port during the wait
  // takes effect at the next attempt.
  void SetDeviceControls(const std::vector<QWidget*>& controls);

  // ---- frames
  // Builds the request of the named command from SendBuf into TxRequest;
  // refused, leaving TxRequest as it is, while a transaction runs.
  void BuildFrame(std::string_view Name, std::uint16_t Addr, std::uint8_t Count);
  // Hands one received byte to RxParser and takes what it found into
  // RecvBuf, CommError, ChecksumError and ReplyComplete.
  void ProcessReplyByte(std::uint8_t b);

  // ---- transaction
  void Transact();
  void OpenPortAndSend();
  void ReadKonst(std::uint16_t Addr, std::uint8_t Count);
  void Timer2Timer(TObject* Sender);
  void CommPortDriverReceiveData(TObject* Sender, const char* DataPtr, unsigned DataSize);

  bool TransactionInProgress() const { return transactionDepth_ > 0; }
  // How many nested transactions have been refused since start-up.
  int RefusedTransactions() const { return refusedTransactions_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MarkBadReply();
  bool RefuseNested();

  int transactionDepth_ = 0;
  int refusedTransactions_ = 0;
  // Whether the parser found a bad delimiter, address or length during the
  // transaction in progress: its own share of CommError.
  bool badReply_ = false;
  std::vector<QPointer<QWidget>> deviceControls_;
};

extern TForm2* Form2;
