/*
 * Plays the transmitter at the far end of a pseudo-terminal, so the link code can talk to it as to
 * a serial port. A thread collects incoming bytes into request frames, checks each frame, runs its
 * command on simulated memory and sends the reply, damaged or delayed as the test has set. The
 * settings, memory contents and request log are shared with the test's thread under mutex_. A pipe
 * interrupts the thread's waits when the object is destroyed.
 */
#include "fake/fake_transmitter.h"

#include <QtGlobal>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "link/frames.h"

namespace {

using Clock = std::chrono::steady_clock;

double NowMs() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

std::uint8_t At(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes.at(i)); }

// XOR over all bytes, which makes the result independent of their order: 0x82 and 0x01 give 0x83.
std::uint8_t Xor(const QByteArray& bytes) {
  std::uint8_t sum = 0;
  for (char c : bytes) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

constexpr std::uint8_t kReadPV = 0x01;
constexpr std::uint8_t kReadRAM = 0x6F;
constexpr std::uint8_t kWriteRAM = 0x70;
constexpr std::uint8_t kReadEEPROM = 0x71;
constexpr std::uint8_t kWriteEEPROM = 0x72;
constexpr std::uint8_t kReadRTCC = 0x78;
constexpr std::uint8_t kWriteRTCC = 0x79;
constexpr std::uint8_t kReadEEPROM2 = 0x7C;
constexpr std::uint8_t kWriteEEPROM2 = 0x7D;

// Delimiter, five address bytes, command, byte count.
constexpr int kHeaderAfterPreamble = 8;

}  // namespace

FakeTransmitter::FakeTransmitter() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal for the fake transmitter");
  char name[256] = {};
  if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("pseudo-terminal without a name");
  slavePath_ = QString::fromLocal8Bit(name);

  // The fake keeps its own slave descriptor open, so the master side does not hang up whenever the
  // program closes its port.
  slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY);
  if (slaveKeeper_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave side");
  termios settings{};
  tcgetattr(slaveKeeper_, &settings);
  // Raw mode switches off echo, line editing and CR/LF translation, which would alter binary
  // frames.
  cfmakeraw(&settings);
  cfsetispeed(&settings, B1200);
  cfsetospeed(&settings, B1200);
  tcsetattr(slaveKeeper_, TCSANOW, &settings);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe for the fake transmitter");
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  // Started last, because Serve() uses the descriptors opened above.
  thread_ = std::thread([this] { Serve(); });
}

FakeTransmitter::~FakeTransmitter() {
  // The order matters: the flag first, then the byte that wakes a waiting poll, then the join, and
  // the descriptors are closed only when the thread no longer uses them.
  stopping_ = true;
  const char wake = 1;
  [[maybe_unused]] auto written = ::write(wakeWrite_, &wake, 1);
  if (thread_.joinable()) thread_.join();
  for (int fd : {master_, slaveKeeper_, wakeRead_, wakeWrite_})
    if (fd >= 0) ::close(fd);
}

void FakeTransmitter::AttachToPorts(int first, int last) const {
  // Both ends are included, and each port number gets the same pseudo-terminal: 1 to 3 sets
  // VKT_COM1, VKT_COM2 and VKT_COM3.
  for (int n = first; n <= last; ++n)
    qputenv(("VKT_COM" + QByteArray::number(n)).constData(), slavePath_.toLocal8Bit());
}

// ---- settings

FakeTransmitter::Eeprom FakeTransmitter::GetEeprom() const {
  std::lock_guard lock(mutex_);
  return eeprom_;
}

void FakeTransmitter::SetEeprom(const Eeprom& contents) {
  std::lock_guard lock(mutex_);
  eeprom_ = contents;
}

QByteArray FakeTransmitter::EepromBytes(int address, int count) const {
  std::lock_guard lock(mutex_);
  QByteArray bytes;
  // Addresses past the end wrap to the start; a negative address is not allowed, as its remainder
  // would be a negative index.
  for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(eeprom_[(address + i) % kEepromSize]));
  return bytes;
}

void FakeTransmitter::SetEepromBytes(int address, const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < bytes.size(); ++i) eeprom_[(address + i) % kEepromSize] = At(bytes, i);
}

std::uint8_t FakeTransmitter::EepromByte(int address) const {
  std::lock_guard lock(mutex_);
  return eeprom_[address % kEepromSize];
}

void FakeTransmitter::SetEepromByte(int address, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  eeprom_[address % kEepromSize] = value;
}

void FakeTransmitter::SetResponseCode(std::uint8_t command, std::uint8_t code) {
  std::lock_guard lock(mutex_);
  // Stays in force for this command until set again; a command without an entry answers with code
  // 0.
  responseCodes_[command] = code;
}

void FakeTransmitter::SetDeviceStatus(std::uint8_t status) {
  std::lock_guard lock(mutex_);
  deviceStatus_ = status;
}

void FakeTransmitter::SetPrimaryValue(std::uint8_t unit, std::array<std::uint8_t, 4> hartFloat) {
  std::lock_guard lock(mutex_);
  pvUnit_ = unit;
  pvValue_ = hartFloat;
}

void FakeTransmitter::SetPreambleLength(int count) {
  std::lock_guard lock(mutex_);
  preambleLength_ = std::max(0, count);
}

void FakeTransmitter::SetReplyDelayMs(int ms) {
  std::lock_guard lock(mutex_);
  replyDelayMs_ = std::max(0, ms);
}

void FakeTransmitter::SetPacing(bool on) {
  std::lock_guard lock(mutex_);
  pacing_ = on;
}

void FakeTransmitter::InjectFault(unsigned faults, int replies) {
  std::lock_guard lock(mutex_);
  // A count of 0 must not be queued: NextFaults() would decrement it past 0 and the entry would
  // stay at the front.
  if (replies == 0) return;
  faults_.push_back({faults, replies});
}

void FakeTransmitter::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void FakeTransmitter::SetNoise(const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  noise_ = bytes;
}

void FakeTransmitter::SetCutShortBy(int bytes) {
  std::lock_guard lock(mutex_);
  cutShortBy_ = std::max(0, bytes);
}

void FakeTransmitter::SetOverlongCount(std::uint8_t count) {
  std::lock_guard lock(mutex_);
  overlongCount_ = count;
}

void FakeTransmitter::SetPieces(int pieces, int pauseMs) {
  std::lock_guard lock(mutex_);
  pieces_ = std::max(1, pieces);
  piecePauseMs_ = std::max(0, pauseMs);
}

std::vector<QByteArray> FakeTransmitter::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FakeTransmitter::RequestCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requests_.size());
}

void FakeTransmitter::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

// ---- serving

void FakeTransmitter::Serve() {
  char chunk[512];
  while (!stopping_) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    // An interrupted poll is simply repeated.
    if (poll(fds, 2, -1) < 0) continue;
    if (stopping_ || (fds[1].revents & POLLIN)) break;
    if (!(fds[0].revents & POLLIN)) continue;
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) continue;
    for (ssize_t i = 0; i < n && !stopping_; ++i) Take(static_cast<std::uint8_t>(chunk[i]));
  }
}

// Assembles request frames: preamble bytes, then a frame from the delimiter
// 0x82 on; a stray byte before a delimiter is dropped.
void FakeTransmitter::Take(std::uint8_t b) {
  // The first byte of a request starts the clock from which Answer() schedules its reply.
  if (pending_.isEmpty()) requestStartMs_ = NowMs();
  pending_.append(static_cast<char>(b));

  const int delimiter = static_cast<int>(pending_.indexOf(static_cast<char>(kRequestDelimiter)));
  if (delimiter < 0) {
    if (b != kPreambleByte) pending_.clear();  // noise, not a preamble
    return;
  }
  for (int i = 0; i < delimiter; ++i) {
    if (At(pending_, i) != kPreambleByte) {
      pending_.remove(0, i + 1);
      return;
    }
  }
  if (pending_.size() < delimiter + kHeaderAfterPreamble) return;
  // The byte count sits 7 bytes after the delimiter. With two preamble bytes and 3 data bytes the
  // total is 2 + 8 + 3 + 1 = 14, the last one being the checksum.
  const int count = At(pending_, delimiter + 7);
  const int total = delimiter + kHeaderAfterPreamble + count + 1;
  if (pending_.size() < total) return;

  const QByteArray request = pending_.left(total);
  pending_.remove(0, total);
  {
    std::lock_guard lock(mutex_);
    // Logged before any check, so requests that get no answer are counted as well. The lock ends
    // before Answer(), which takes the same mutex itself.
    requests_.push_back(request);
  }
  Answer(request.mid(delimiter), static_cast<int>(request.size()));
}

// frame: from the delimiter to the checksum; requestLength: with the preamble.
void FakeTransmitter::Answer(const QByteArray& frame, int requestLength) {
  const int last = static_cast<int>(frame.size()) - 1;
  if (Xor(frame.left(last)) != At(frame, last)) return;  // the device ignores a garbled request
  for (int k = 1; k <= 5; ++k)
    if (At(frame, k) != DeviceAddress[k]) return;  // addressed to another device

  const std::uint8_t command = At(frame, 6);
  const QByteArray data = frame.mid(kHeaderAfterPreamble, At(frame, 7));
  // Taken only after the checks above, so an ignored request uses up no queued fault.
  const unsigned faults = NextFaults();

  QByteArray payload;
  int preamble = 0;
  double replyAt = 0;
  {
    std::lock_guard lock(mutex_);
    const auto code = responseCodes_.find(command);
    // Each payload starts with two status bytes, the response code and the device status; the
    // command's data follow.
    payload.append(static_cast<char>(code == responseCodes_.end() ? 0 : code->second));
    payload.append(static_cast<char>(deviceStatus_));
    preamble = preambleLength_;
    // The pseudo-terminal delivers without line delay, so pacing adds the time the request would
    // have needed. Counting from the request's first byte keeps processing time from being added
    // on top.
    replyAt = requestStartMs_ + replyDelayMs_ + (pacing_ ? requestLength * kPacedByteMs : 0.0);
  }
  payload += Payload(command, data);
  // Tested after Payload(), so a write command changes the memory even though its reply is lost.
  if (faults & NoReply) return;

  QByteArray body;
  body.append(static_cast<char>((faults & BadDelimiter) ? 0x83 : 0x86));
  for (int k = 1; k <= 5; ++k) {
    std::uint8_t b = DeviceAddress[k];
    if (k == 3 && (faults & WrongAddress)) b ^= 0x5A;
    body.append(static_cast<char>(b));
  }
  body.append(static_cast<char>(command));
  // Removes the two status bytes as well, and takes precedence when both length faults are set.
  if (faults & ByteCountZero) {
    payload.clear();
  } else if (faults & OverlongByteCount) {
    std::lock_guard lock(mutex_);
    // Pads with zero bytes or cuts, so the announced count matches the bytes sent: a count of 40
    // adds 22 zeros to an 18-byte payload.
    payload = payload.leftJustified(overlongCount_, '\0', true);
  }
  body.append(static_cast<char>(std::min<qsizetype>(payload.size(), 255)));
  body += payload.left(255);
  // Computed over the altered body, so a wrong delimiter, address or length still carries a
  // matching checksum and each fault can be tested alone.
  std::uint8_t checksum = Xor(body);
  if (faults & WrongChecksum) checksum ^= 0x01;
  body.append(static_cast<char>(checksum));

  QByteArray reply;
  {
    std::lock_guard lock(mutex_);
    if (faults & NoiseBeforePreamble) reply += noise_;
    reply += QByteArray(preamble, static_cast<char>(kPreambleByte));
    reply += body;
    // Cuts from the end, so a value of 1 loses just the checksum.
    if (faults & CutShort) reply.chop(std::min<qsizetype>(cutShortBy_, reply.size()));
  }

  if (!PauseMs(replyAt - NowMs())) return;
  Send(reply, faults);
  ++repliesSent_;
}

QByteArray FakeTransmitter::Payload(std::uint8_t command, const QByteArray& data) {
  std::lock_guard lock(mutex_);
  QByteArray payload;
  // Bytes missing from a short request read as 0 instead of reaching past the data.
  auto dataByte = [&data](int i) { return i < data.size() ? At(data, i) : std::uint8_t{0}; };
  switch (command) {
    case kReadEEPROM:
    case kReadEEPROM2: {
      // High byte first: 0x04 and 0x60 give address 1120.
      const int address = (dataByte(0) << 8) | dataByte(1);
      // At most 253, because the two status bytes share the one-byte count with its limit of 255.
      const int count = std::min<int>(dataByte(2), 253);
      for (int i = 0; i < count; ++i) payload.append(static_cast<char>(eeprom_[(address + i) % kEepromSize]));
      break;
    }
    case kWriteEEPROM:
    case kWriteEEPROM2: {
      const int address = (dataByte(0) << 8) | dataByte(1);
      // Limited to the bytes that really came after address and count; with fewer than three data
      // bytes the limit is negative and the loop writes nothing.
      const int count = std::min<int>(dataByte(2), static_cast<int>(data.size()) - 3);
      for (int i = 0; i < count; ++i) eeprom_[(address + i) % kEepromSize] = dataByte(3 + i);
      break;
    }
    case kReadRAM:
    case kReadRTCC: {
      // One address byte covers the 256 cells, and the RTCC commands work on the same array as the
      // RAM ones.
      const int address = dataByte(0);
      const int count = std::min<int>(dataByte(1), 253);
      for (int i = 0; i < count; ++i) payload.append(static_cast<char>(ram_[(address + i) % 256]));
      break;
    }
    case kWriteRAM:
    case kWriteRTCC: {
      const int address = dataByte(0);
      const int count = std::min<int>(dataByte(1), static_cast<int>(data.size()) - 2);
      for (int i = 0; i < count; ++i) ram_[(address + i) % 256] = dataByte(2 + i);
      break;
    }
    case kReadPV:
      payload.append(static_cast<char>(pvUnit_));
      for (std::uint8_t b : pvValue_) payload.append(static_cast<char>(b));
      break;
    // An unknown command is answered with the two status bytes alone.
    default:
      break;
  }
  return payload;
}

unsigned FakeTransmitter::NextFaults() {
  std::lock_guard lock(mutex_);
  if (faults_.empty()) return 0;
  QueuedFault& next = faults_.front();
  const unsigned faults = next.faults;
  // Entries apply one after another, not combined. One queued with Always stays in front and holds
  // back those behind it until ClearFaults().
  if (next.remaining != Always && --next.remaining == 0) faults_.pop_front();
  return faults;
}

void FakeTransmitter::Send(const QByteArray& bytes, unsigned faults) {
  bool pacing = false;
  int pieces = 1;
  int pauseMs = 0;
  {
    std::lock_guard lock(mutex_);
    pacing = pacing_;
    if (faults & InPieces) {
      // No more pieces than bytes, so none is empty.
      pieces = std::min<int>(pieces_, std::max<int>(1, static_cast<int>(bytes.size())));
      pauseMs = piecePauseMs_;
    }
  }
  const int size = static_cast<int>(bytes.size());
  for (int piece = 0; piece < pieces; ++piece) {
    if (piece > 0 && !PauseMs(pauseMs)) return;
    // Multiplying before dividing spreads the remainder and leaves no gaps: 10 bytes in 3 pieces
    // are split as 0..3, 3..6 and 6..10, each end exclusive.
    const int begin = size * piece / pieces;
    const int end = size * (piece + 1) / pieces;
    if (!pacing) {
      WriteAll(bytes.constData() + begin, end - begin);
      continue;
    }
    // One byte at a time at line speed, each when its last bit would have
    // arrived, on a fixed schedule so that the pauses do not add up.
    const double start = NowMs();
    for (int i = begin; i < end; ++i) {
      // When a byte is already late the difference is negative and PauseMs() returns at once, so
      // the schedule catches up.
      if (!PauseMs(start + (i - begin + 1) * kPacedByteMs - NowMs())) return;
      WriteAll(bytes.constData() + i, 1);
    }
  }
}

void FakeTransmitter::WriteAll(const char* data, int count) {
  while (count > 0 && !stopping_) {
    // A write may accept only part of the data; the loop continues with the rest and gives up on
    // an error.
    const ssize_t n = ::write(master_, data, static_cast<size_t>(count));
    if (n <= 0) return;
    data += n;
    count -= static_cast<int>(n);
  }
}

// Waits on the wake pipe instead of sleeping, so destruction does not have to sit out a long
// delay. False tells the caller to abandon the reply; a time of zero or less counts as already
// elapsed.
bool FakeTransmitter::PauseMs(double ms) {
  if (stopping_) return false;
  if (ms <= 0) return true;
  pollfd wake{wakeRead_, POLLIN, 0};
  const int polled = poll(&wake, 1, static_cast<int>(ms + 0.5));
  return polled <= 0 && !stopping_;  // readable only once the fake stops
}
