#pragma once
// A fake transmitter behind a pseudo-terminal, for tests that go through the
// program's real serial component. Point ports at it with
//
//   FakeTransmitter fake;
//   fake.AttachToPorts();        // COM1..COM8, or AttachToPorts(2, 2) for COM2
//
// It answers on a thread of its own: the requests of the command table (long
// frames with the program's DeviceAddress and a correct checksum; anything
// else gets no answer, as from the real device), with a reply of the
// long-frame layout: PreambleLength x 0xFF, 0x86, the address, the command,
// the byte count, response code, device status, payload, checksum.
//
//   "ReadEEPROM"/"ReadEEPROM2"  payload: the Count bytes of the EEPROM from Addr
//   "WriteEEPROM"/"WriteEEPROM2" stores SendBuf[1..Count] at Addr; no payload
//   "ReadPV"                   payload: unit code, the value as a HART float
//   "ReadRAM"/"ReadRTCC"       payload: Count bytes of a 256-byte RAM
//   "WriteRAM"/"WriteRTCC"     stores into that RAM
//   every other command        no payload
// The response code is 0 unless SetResponseCode gives another for the
// command; the device status is DeviceStatus (0).
//
// Faults apply to the next replies: InjectFault(faults, n) for the next n
// replies (Always: every reply until ClearFaults); several calls queue up in
// order. Only requests that would be answered use up a fault.
//
// All methods may be called from the test's thread while the fake serves.

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class FakeTransmitter {
 public:
  static constexpr int kEepromSize = 2048;
  using Eeprom = std::array<std::uint8_t, kEepromSize>;

  enum Fault : unsigned {
    NoReply = 1u << 0,              // say nothing
    WrongChecksum = 1u << 1,        // checksum byte off by one bit
    WrongAddress = 1u << 2,         // third address byte altered
    BadDelimiter = 1u << 3,         // delimiter 0x83
    NoiseBeforePreamble = 1u << 4,  // the Noise bytes go before the preamble
    CutShort = 1u << 5,             // the last CutShortBy bytes are not sent
    ByteCountZero = 1u << 6,        // byte count 0, no data, then the checksum
    OverlongByteCount = 1u << 7,    // byte count OverlongCount, data padded with 0
    InPieces = 1u << 8,             // Pieces parts with PiecePauseMs between them
  };
  static constexpr int Always = -1;

  // Opens the pseudo-terminal pair (raw mode) and starts serving. Throws
  // std::runtime_error when no pseudo-terminal can be had.
  FakeTransmitter();
  ~FakeTransmitter();
  FakeTransmitter(const FakeTransmitter&) = delete;
  FakeTransmitter& operator=(const FakeTransmitter&) = delete;

  // The device the program opens.
  QString SlavePath() const { return slavePath_; }
  // Sets VKT_COM<first>..VKT_COM<last> to SlavePath(), so that the program's
  // ports COM<first>..COM<last> lead here from their next connect on.
  void AttachToPorts(int first = 1, int last = 8) const;

  // ---- the EEPROM
  Eeprom GetEeprom() const;
  void SetEeprom(const Eeprom& contents);
  QByteArray EepromBytes(int address, int count) const;
  void SetEepromBytes(int address, const QByteArray& bytes);
  std::uint8_t EepromByte(int address) const;
  void SetEepromByte(int address, std::uint8_t value);

  // ---- what it answers
  void SetResponseCode(std::uint8_t command, std::uint8_t code);
  void SetDeviceStatus(std::uint8_t status);
  // The reply to "ReadPV": unit code and the value's four bytes (HART float,
  // most significant first).
  void SetPrimaryValue(std::uint8_t unit, std::array<std::uint8_t, 4> hartFloat);
  void SetPreambleLength(int count);  // 0xFF bytes before the delimiter, 5 at start
  // Time between the end of a request and the start of its reply (0 at start).
  void SetReplyDelayMs(int ms);
  // Pacing at 1200 Bd, 11 bits per byte: the request is taken as arriving at
  // line speed and every reply byte goes out on its own about 9.2 ms apart.
  void SetPacing(bool on);

  // ---- faults
  void InjectFault(unsigned faults, int replies = 1);
  void ClearFaults();
  void SetNoise(const QByteArray& bytes);      // {0x00, 0x55, 0x13} at start
  void SetCutShortBy(int bytes);               // 3 at start
  void SetOverlongCount(std::uint8_t count);   // 40 at start
  void SetPieces(int pieces, int pauseMs);     // 3 pieces, 120 ms at start

  // ---- what it received
  // Every complete request frame received (preamble to checksum), in order,
  // answered or not.
  std::vector<QByteArray> Requests() const;
  int RequestCount() const;
  void ClearRequests();
  int RepliesSent() const { return repliesSent_.load(); }

  static constexpr double kPacedByteMs = 11.0 * 1000.0 / 1200.0;

 private:
  struct QueuedFault {
    unsigned faults;
    int remaining;  // Always or a count
  };

  void Serve();
  void Take(std::uint8_t b);
  void Answer(const QByteArray& frame, int requestLength);
  QByteArray Payload(std::uint8_t command, const QByteArray& data);
  unsigned NextFaults();
  void Send(const QByteArray& bytes, unsigned faults);
  void WriteAll(const char* data, int count);
  bool PauseMs(double ms);  // false when the fake is stopping

  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the slave side open between the program's opens
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  QString slavePath_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> repliesSent_{0};

  mutable std::mutex mutex_;  // guards everything below
  Eeprom eeprom_{};
  std::array<std::uint8_t, 256> ram_{};
  std::map<std::uint8_t, std::uint8_t> responseCodes_;
  std::uint8_t deviceStatus_ = 0;
  std::uint8_t pvUnit_ = 32;
  std::array<std::uint8_t, 4> pvValue_{0, 0, 0, 0};
  int preambleLength_ = 5;
  int replyDelayMs_ = 0;
  bool pacing_ = false;
  std::deque<QueuedFault> faults_;
  QByteArray noise_{"\x00\x55\x13", 3};
  int cutShortBy_ = 3;
  std::uint8_t overlongCount_ = 40;
  int pieces_ = 3;
  int piecePauseMs_ = 120;
  std::vector<QByteArray> requests_;

  // Request assembly (serving thread only).
  QByteArray pending_;
  double requestStartMs_ = 0;
};
