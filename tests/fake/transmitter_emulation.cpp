/*
 * Turns received bytes into request frames and builds the reply to each one that deserves an
 * answer. Take feeds TakeByte, which collects bytes in pending_ and records each complete request;
 * Answer then checks it, draws the next fault, lets Payload act on the memories and puts the reply
 * together. mutex_ guards the settings and memories and is not recursive, so Answer must not hold
 * it while it calls Payload or NextFaults, which lock it themselves. The assembly state is used
 * without the lock and belongs to one thread at a time.
 */
#include "fake/transmitter_emulation.h"

#include <algorithm>
#include <chrono>

#include "fake/commands.h"
#include "link/frames.h"

namespace {

std::uint8_t At(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes.at(i)); }

std::uint8_t Xor(const QByteArray& bytes) {
  std::uint8_t sum = 0;
  for (char c : bytes) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

// Delimiter, five address bytes, command, byte count.
constexpr int kHeaderAfterPreamble = 8;

}  // namespace

// A steady clock never jumps back, but its epoch is arbitrary: only differences between two of
// these times mean anything.
double TransmitterEmulation::NowMs() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// ---- settings

TransmitterEmulation::Eeprom TransmitterEmulation::GetEeprom() const {
  std::lock_guard lock(mutex_);
  return eeprom_;
}

void TransmitterEmulation::SetEeprom(const Eeprom& contents) {
  std::lock_guard lock(mutex_);
  eeprom_ = contents;
}

// Addresses wrap at the end of the memory: 4 bytes from 2046 come from 2046, 2047, 0 and 1. The
// address must not be negative, since % would keep the sign.
QByteArray TransmitterEmulation::EepromBytes(int address, int count) const {
  std::lock_guard lock(mutex_);
  QByteArray bytes;
  for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(eeprom_[(address + i) % kEepromSize]));
  return bytes;
}

void TransmitterEmulation::SetEepromBytes(int address, const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < bytes.size(); ++i) eeprom_[(address + i) % kEepromSize] = At(bytes, i);
}

std::uint8_t TransmitterEmulation::EepromByte(int address) const {
  std::lock_guard lock(mutex_);
  return eeprom_[address % kEepromSize];
}

void TransmitterEmulation::SetEepromByte(int address, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  eeprom_[address % kEepromSize] = value;
}

void TransmitterEmulation::SetResponseCode(std::uint8_t command, std::uint8_t code) {
  std::lock_guard lock(mutex_);
  responseCodes_[command] = code;
}

void TransmitterEmulation::SetDeviceStatus(std::uint8_t status) {
  std::lock_guard lock(mutex_);
  deviceStatus_ = status;
}

void TransmitterEmulation::SetPrimaryValue(std::uint8_t unit, std::array<std::uint8_t, 4> hartFloat) {
  std::lock_guard lock(mutex_);
  pvUnit_ = unit;
  pvValue_ = hartFloat;
}

void TransmitterEmulation::SetPreambleLength(int count) {
  std::lock_guard lock(mutex_);
  preambleLength_ = std::max(0, count);
}

void TransmitterEmulation::SetReplyDelayMs(int ms) {
  std::lock_guard lock(mutex_);
  replyDelayMs_ = std::max(0, ms);
}

void TransmitterEmulation::SetPacing(bool on) {
  std::lock_guard lock(mutex_);
  pacing_ = on;
}

// Zero replies must queue nothing: NextFaults would count such an entry down to -1, which is
// Always, and it would never leave the queue. An entry with no fault bits is useful as a gap, as
// InjectFault(0, 2) lets two good replies pass before the next entry.
void TransmitterEmulation::InjectFault(unsigned faults, int replies) {
  std::lock_guard lock(mutex_);
  if (replies == 0) return;
  faults_.emplace_back(faults, replies);
}

void TransmitterEmulation::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void TransmitterEmulation::SetNoise(const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  noise_ = bytes;
}

void TransmitterEmulation::SetCutShortBy(int bytes) {
  std::lock_guard lock(mutex_);
  cutShortBy_ = std::max(0, bytes);
}

void TransmitterEmulation::SetOverlongCount(std::uint8_t count) {
  std::lock_guard lock(mutex_);
  overlongCount_ = count;
}

void TransmitterEmulation::SetPieces(int pieces, int pauseMs) {
  std::lock_guard lock(mutex_);
  pieces_ = std::max(1, pieces);
  piecePauseMs_ = std::max(0, pauseMs);
}

void TransmitterEmulation::ScriptReply(const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  scripted_.push_back(bytes);
}

std::vector<QByteArray> TransmitterEmulation::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int TransmitterEmulation::RequestCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requests_.size());
}

void TransmitterEmulation::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

// ---- answering

void TransmitterEmulation::Take(const char* data, int count, std::vector<Reply>& replies) {
  for (int i = 0; i < count; ++i) TakeByte(static_cast<std::uint8_t>(data[i]), replies);
}

// Assembles request frames: preamble bytes, then a frame from the delimiter
// 0x82 on; a stray byte before a delimiter is dropped.
void TransmitterEmulation::TakeByte(std::uint8_t b, std::vector<Reply>& replies) {
  if (pending_.isEmpty()) requestStartMs_ = NowMs();
  pending_.append(static_cast<char>(b));

  const int delimiter = static_cast<int>(pending_.indexOf(static_cast<char>(kRequestDelimiter)));
  if (delimiter < 0) {
    // The preamble bytes collected before the noise go with it, so the assembly starts again from
    // nothing.
    if (b != kPreambleByte) pending_.clear();  // noise, not a preamble
    return;
  }
  for (int i = 0; i < delimiter; ++i) {
    if (At(pending_, i) != kPreambleByte) {
      pending_.remove(0, i + 1);
      return;
    }
  }
  // The byte count is the eighth byte from the delimiter on, and the frame's length is unknown
  // until it is here.
  if (pending_.size() < delimiter + kHeaderAfterPreamble) return;
  const int count = At(pending_, delimiter + 7);
  // With 5 preamble bytes and 3 data bytes this is 5 + 8 + 3 + 1 = 17, the last being the
  // checksum.
  const int total = delimiter + kHeaderAfterPreamble + count + 1;
  if (pending_.size() < total) return;

  const QByteArray request = pending_.left(total);
  pending_.remove(0, total);
  {
    std::lock_guard lock(mutex_);
    // Recorded before Answer judges it, so garbled requests and those for another device are
    // counted too.
    requests_.push_back(request);
  }
  Reply reply;
  reply.requestLength = static_cast<int>(request.size());
  reply.requestStartMs = requestStartMs_;
  if (Answer(request.mid(delimiter), reply)) replies.push_back(reply);
}

// frame: from the delimiter to the checksum. False when nothing is said.
bool TransmitterEmulation::Answer(const QByteArray& frame, Reply& reply) {
  const int last = static_cast<int>(frame.size()) - 1;
  // TakeByte passes on at least nine bytes, so the header and checksum can be indexed without a
  // check.
  if (Xor(frame.left(last)) != At(frame, last)) return false;  // the device ignores a garbled request
  for (int k = 1; k <= 5; ++k)
    if (At(frame, k) != DeviceAddress[k]) return false;  // addressed to another device

  const std::uint8_t command = At(frame, 6);
  const QByteArray data = frame.mid(kHeaderAfterPreamble, At(frame, 7));
  // Drawn only after the checksum and address have passed, so an ignored request uses up no fault.
  const unsigned faults = NextFaults();

  QByteArray payload;
  {
    std::lock_guard lock(mutex_);
    const auto code = responseCodes_.find(command);
    payload.append(static_cast<char>(code == responseCodes_.end() ? 0 : code->second));
    payload.append(static_cast<char>(deviceStatus_));
  }
  // Runs before the NoReply test: a write whose reply is lost has still changed the memory, and a
  // repeat of it stores the same bytes again.
  payload += Payload(command, data);
  if (faults & NoReply) return false;

  std::lock_guard lock(mutex_);
  // A scripted reply goes out as it is: the fault drawn above is used up, but reply.faults stays
  // 0. Under NoReply this point is not reached and the script waits for the next answered request.
  if (!scripted_.empty()) {
    reply.bytes = scripted_.front();
    scripted_.pop_front();
    return true;
  }
  QByteArray body;
  body.append(static_cast<char>((faults & BadDelimiter) ? 0x83 : 0x86));
  for (int k = 1; k <= 5; ++k) {
    std::uint8_t b = DeviceAddress[k];
    if (k == 3 && (faults & WrongAddress)) b ^= 0x5A;
    body.append(static_cast<char>(b));
  }
  body.append(static_cast<char>(command));
  // This empties the response code and device status as well, and wins when OverlongByteCount is
  // set too.
  if (faults & ByteCountZero) {
    payload.clear();
  } else if (faults & OverlongByteCount) {
    // The last argument also truncates: with a count of 40, a 6-byte payload is padded to 40 and a
    // 66-byte one is cut to 40.
    payload = payload.leftJustified(overlongCount_, '\0', true);
  }
  body.append(static_cast<char>(std::min<qsizetype>(payload.size(), 255)));
  body += payload.left(255);
  // Computed over the altered bytes, so a wrong address, delimiter or count still carries a
  // matching checksum and a test meets just the fault it asked for.
  std::uint8_t checksum = Xor(body);
  if (faults & WrongChecksum) checksum ^= 0x01;
  body.append(static_cast<char>(checksum));

  if (faults & NoiseBeforePreamble) reply.bytes += noise_;
  reply.bytes += QByteArray(preambleLength_, static_cast<char>(kPreambleByte));
  reply.bytes += body;
  // Cuts from the end, so the checksum goes first; a cut longer than the reply leaves it empty.
  if (faults & CutShort) reply.bytes.chop(std::min<qsizetype>(cutShortBy_, reply.bytes.size()));
  reply.faults = faults;
  return true;
}

QByteArray TransmitterEmulation::Payload(std::uint8_t command, const QByteArray& data) {
  std::lock_guard lock(mutex_);
  QByteArray payload;
  auto dataByte = [&data](int i) { return i < data.size() ? At(data, i) : std::uint8_t{0}; };
  switch (command) {
    case FakeCommand::ReadEEPROM:
    case FakeCommand::ReadEEPROM2: {
      const int address = (dataByte(0) << 8) | dataByte(1);
      // The response code and device status take two of the 255 bytes that the one-byte count can
      // express, which leaves 253.
      const int count = std::min<int>(dataByte(2), 253);
      for (int i = 0; i < count; ++i) payload.append(static_cast<char>(eeprom_[(address + i) % kEepromSize]));
      break;
    }
    case FakeCommand::WriteEEPROM:
    case FakeCommand::WriteEEPROM2: {
      const int address = (dataByte(0) << 8) | dataByte(1);
      // Limited to the data that really came: a count of 8 with 5 data bytes stores 2. With fewer
      // than 3 data bytes the limit is negative and the loop stores nothing.
      const int count = std::min<int>(dataByte(2), static_cast<int>(data.size()) - 3);
      for (int i = 0; i < count; ++i) eeprom_[(address + i) % kEepromSize] = dataByte(3 + i);
      break;
    }
    case FakeCommand::ReadRAM:
    case FakeCommand::ReadRTCC: {
      const int address = dataByte(0);
      const int count = std::min<int>(dataByte(1), 253);
      for (int i = 0; i < count; ++i) payload.append(static_cast<char>(ram_[(address + i) % 256]));
      break;
    }
    case FakeCommand::WriteRAM:
    case FakeCommand::WriteRTCC: {
      const int address = dataByte(0);
      const int count = std::min<int>(dataByte(1), static_cast<int>(data.size()) - 2);
      for (int i = 0; i < count; ++i) ram_[(address + i) % 256] = dataByte(2 + i);
      break;
    }
    case FakeCommand::ReadPV:
      payload.append(static_cast<char>(pvUnit_));
      for (std::uint8_t b : pvValue_) payload.append(static_cast<char>(b));
      break;
    default:
      break;
  }
  return payload;
}

unsigned TransmitterEmulation::NextFaults() {
  std::lock_guard lock(mutex_);
  if (faults_.empty()) return 0;
  auto& [faults, remaining] = faults_.front();
  // Copied first, because faults refers into the queue's front entry, which pop_front may destroy.
  const unsigned now = faults;
  if (remaining != Always && --remaining == 0) faults_.pop_front();
  return now;
}
