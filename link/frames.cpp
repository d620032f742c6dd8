#include "frames.h"

#include <algorithm>


#ifndef VKT_DEVICE_ADDRESS
#define VKT_DEVICE_ADDRESS 0x80, 0x00, 0x00, 0x00, 0x00
#endif

namespace {

constexpr Array1<std::uint8_t, 5> MakeDeviceAddress() {
  constexpr std::uint8_t bytes[] = {VKT_DEVICE_ADDRESS};
  static_assert(sizeof bytes == 5, "VKT_DEVICE_ADDRESS must list exactly five bytes");
  Array1<std::uint8_t, 5> address;
  for (int k = 1; k <= 5; ++k) address[k] = bytes[k - 1];
  return address;
}

std::uint8_t HighByte(std::uint16_t value) { return static_cast<std::uint8_t>(value >> 8); }
std::uint8_t LowByte(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// How many data bytes a command carries, before they are written.
int DataLength(FrameData data, std::uint8_t count) {
  switch (data) {
    case FrameData::None: return 0;
    case FrameData::CasKonst: return 4;
    case FrameData::Lo: return 1;
    case FrameData::LoCount: return 2;
    case FrameData::LoCountSend: return 2 + count;
    case FrameData::HiLoCount: return 3;
    case FrameData::HiLoCountSend: return 3 + count;
  }
  return 0;
}

bool CopiesPayload(FrameData data) {
  return data == FrameData::LoCountSend || data == FrameData::HiLoCountSend;
}

// The reads of the table name the count of bytes they ask for.
bool ReadsCount(const FrameCommand& command) {
  return command.Name.starts_with("Read") &&
         (command.Data == FrameData::LoCount || command.Data == FrameData::HiLoCount);
}

// "ReadPV" answers with the unit code and the value as a HART float.
constexpr std::string_view kReadPvName = "ReadPV";
constexpr int kReadPvDataBytes = 5;

// The least byte count of a reply that carries what the request asked for:
// response code and status, then the data.
std::uint8_t ExpectedReplyCount(const FrameCommand& command, std::uint8_t count) {
  if (ReadsCount(command)) return static_cast<std::uint8_t>(std::min(count + 2, 255));
  if (command.Name == kReadPvName) return 2 + kReadPvDataBytes;
  return 0;
}

}  // namespace

const Array1<std::uint8_t, 5> DeviceAddress = MakeDeviceAddress();

const FrameCommand* FindCommand(std::string_view name) {
  for (const FrameCommand& command : CommandTable)
    if (command.Name == name) return &command;
  return nullptr;
}

Request BuildRequest(std::string_view name, std::uint16_t addr, std::uint8_t count,
                     std::span<const std::uint8_t> payload, const Array1<std::uint8_t, 5>& address) {
  Request request;
  // Preamble, delimiter, address.
  int pos = 0;
  auto append = [&request, &pos](std::uint8_t b) { request.Bytes[++pos] = b; };
  for (int i = 1; i <= kRequestPreambleLength; ++i) append(kPreambleByte);
  append(kRequestDelimiter);
  for (int k = 1; k <= 5; ++k) append(address[k]);

  // Command number, byte count and data of the named command.
  if (const FrameCommand* command = FindCommand(name)) {
    // Data that the payload cannot supply build no frame at all rather than
    // reading past it.
    const std::size_t fromPayload =
        command->Data == FrameData::CasKonst ? 4 : CopiesPayload(command->Data) ? count : 0;
    if (fromPayload > payload.size()) return Request{};
    request.ExpectedCount = ExpectedReplyCount(*command, count);
    append(command->Number);
    append(static_cast<std::uint8_t>(DataLength(command->Data, count)));
    switch (command->Data) {
      case FrameData::None:
      case FrameData::CasKonst:
        break;
      case FrameData::Lo:
        append(LowByte(addr));
        break;
      case FrameData::LoCount:
      case FrameData::LoCountSend:
        append(LowByte(addr));
        append(count);
        break;
      case FrameData::HiLoCount:
      case FrameData::HiLoCountSend:
        append(HighByte(addr));
        append(LowByte(addr));
        append(count);
        break;
    }
    for (std::size_t i = 0; i < fromPayload; ++i) append(payload[i]);
  }

  // Length and checksum.
  request.Length = static_cast<std::uint8_t>(pos + 1);
  std::uint8_t checksum = 0;
  for (int i = kRequestPreambleLength + 1; i < request.Length; ++i) checksum ^= request.Bytes[i];
  request.Bytes[request.Length] = checksum;
  return request;
}

ReplyByteVerdict ReplyParser::Feed(std::uint8_t b, const Array1<std::uint8_t, 5>& address) {
  ReplyByteVerdict verdict;
  // Bytes beyond Raw are dropped; so many bytes are no reply of ours.
  if (Pos >= Raw.last) {
    Overflow = true;
    verdict.Bad = true;
    return verdict;
  }
  ++Pos;
  Raw[Pos] = b;
  verdict.Stored = true;

  // The first byte counts as preamble whatever its value.
  if (Pos == 1) {
    Stages = ReplyStageMarks{};
    Overflow = false;
    return verdict;
  }

  // Preamble.
  if (!Stages.DelimiterFound) {
    if (b == kPreambleByte) return verdict;
    PreambleLen = static_cast<std::uint8_t>(Pos - 1);
    Stages.DelimiterFound = true;
  }

  // Delimiter; parsing goes on after a bad one.
  if (!Stages.DelimiterTested) {
    if (b == 0x06 || b == 0x01)
      ShortFrame = true;
    else if (b == 0x86 || b == 0x81)
      ShortFrame = false;
    else
      verdict.Bad = true;
    Stages.DelimiterTested = true;
    return verdict;
  }

  // Address.
  if (!Stages.AddressDone) {
    if (ShortFrame) {
      Stages.AddressDone = true;
      return verdict;
    }
    const int k = Pos - PreambleLen - 1;
    if (b != address[k]) verdict.Bad = true;
    if (k == 5) Stages.AddressDone = true;
    return verdict;
  }

  // Command: not compared with the request's.
  if (!Stages.CommandDone) {
    Stages.CommandDone = true;
    return verdict;
  }

  // Byte count. More data than a reply holds is no reply of ours; the
  // excess is not handed on and the reply counts as bad.
  if (!Stages.CountDone) {
    ByteCount = b;
    CountPos = Pos;
    Stages.CountDone = true;
    if (ByteCount > kReplyCapacity) verdict.Bad = true;
    return verdict;
  }

  // Data. With a byte count of 0 the data are never done.
  if (!Stages.DataDone) {
    const int k = Pos - CountPos;
    if (k <= ByteCount) {
      if (k <= kReplyCapacity) verdict.DataIndex = k;
      if (k == ByteCount) Stages.DataDone = true;
    }
    return verdict;
  }

  // Checksum; any later byte is judged again as the checksum. The data
  // bytes are taken from Raw, where they lie behind the count byte.
  std::uint8_t checksum = 0;
  for (int i = PreambleLen + 1; i <= CountPos + ByteCount; ++i) checksum ^= Raw[i];
  verdict.ChecksumBad = checksum != b;
  verdict.Complete = true;
  return verdict;
}
