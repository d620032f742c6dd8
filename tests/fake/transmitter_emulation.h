#pragma once
// What a transmitter does with the requests it hears, without the line: the
// EEPROM and RAM it keeps, the replies it builds and the faults a test asks
// for. Two transmitters share it:
//
//   FakeTransmitter   behind a pseudo-terminal, through the program's real
//                     serial component, on a thread of its own, with the
//                     line's timing (reply delay, pacing, pieces);
//   FastTransmitter   inside the program in place of the port: it answers the
//                     moment the request is written, so a table of cases runs
//                     in milliseconds; timing settings have no effect there.
//
// It answers the requests of the command table (long frames with the
// program's DeviceAddress and a correct checksum; anything else gets no
// answer, as from the real device), with a reply of the long-frame layout:
// PreambleLength x 0xFF, 0x86, the address, the command, the byte count,
// response code, device status, payload, checksum.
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
// All methods may be called from the test's thread while a transmitter serves.

#include <QByteArray>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class TransmitterEmulation {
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

  // 1200 Bd, 11 bits per byte.
  static constexpr double kPacedByteMs = 11.0 * 1000.0 / 1200.0;

  virtual ~TransmitterEmulation() = default;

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
  // Pacing at 1200 Bd: the request is taken as arriving at line speed and
  // every reply byte goes out on its own about 9.2 ms apart.
  void SetPacing(bool on);

  // ---- faults
  void InjectFault(unsigned faults, int replies = 1);
  void ClearFaults();
  void SetNoise(const QByteArray& bytes);      // {0x00, 0x55, 0x13} at start
  void SetCutShortBy(int bytes);               // 3 at start
  void SetOverlongCount(std::uint8_t count);   // 40 at start
  void SetPieces(int pieces, int pauseMs);     // 3 pieces, 120 ms at start
  // The next answered request gets these bytes verbatim instead of its reply
  // (its effect on the EEPROM still happens); several calls queue up.
  void ScriptReply(const QByteArray& bytes);

  // ---- what it received
  // Every complete request frame received (preamble to checksum), in order,
  // answered or not.
  std::vector<QByteArray> Requests() const;
  int RequestCount() const;
  void ClearRequests();
  int RepliesSent() const { return repliesSent_.load(); }

 protected:
  // A reply to send, with what the line does to it.
  struct Reply {
    QByteArray bytes;
    unsigned faults = 0;
    int requestLength = 0;    // the request's bytes, preamble included
    double requestStartMs = 0;  // when its first byte arrived (NowMs)
  };
  static double NowMs();

  // Feeds received bytes through the request assembly; every complete request
  // that is answered adds its reply.
  void Take(const char* data, int count, std::vector<Reply>& replies);
  void CountReplySent() { ++repliesSent_; }

  mutable std::mutex mutex_;  // guards the settings and memories below
  int replyDelayMs_ = 0;
  bool pacing_ = false;
  int pieces_ = 3;
  int piecePauseMs_ = 120;

 private:
  void TakeByte(std::uint8_t b, std::vector<Reply>& replies);
  bool Answer(const QByteArray& frame, Reply& reply);
  QByteArray Payload(std::uint8_t command, const QByteArray& data);
  unsigned NextFaults();

  std::atomic<int> repliesSent_{0};
  Eeprom eeprom_{};
  std::array<std::uint8_t, 256> ram_{};
  std::map<std::uint8_t, std::uint8_t> responseCodes_;
  std::uint8_t deviceStatus_ = 0;
  std::uint8_t pvUnit_ = 32;
  std::array<std::uint8_t, 4> pvValue_{0, 0, 0, 0};
  int preambleLength_ = 5;
  std::deque<std::pair<unsigned, int>> faults_;  // faults, replies left (or Always)
  QByteArray noise_{"\x00\x55\x13", 3};
  int cutShortBy_ = 3;
  std::uint8_t overlongCount_ = 40;
  std::vector<QByteArray> requests_;
  std::deque<QByteArray> scripted_;

  QByteArray pending_;  // request assembly, used by one thread at a time
  double requestStartMs_ = 0;
};
