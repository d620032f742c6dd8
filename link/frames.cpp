#include "frames.h"

#include <algorithm>

#include "transport.h"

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

bool CopiesSendBuf(FrameData data) {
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

Array1<std::uint8_t, 50> TxFrame;
std::uint8_t TxFrameLen = 0;

std::uint8_t RxPos = 0;
Array1<std::uint8_t, 50> RxRaw;
std::uint8_t RxPreambleLen = 0;
bool RxShortFrame = false;
std::uint8_t RxCountPos = 0;
std::uint8_t RxByteCount = 0;
std::uint8_t RxExpectedCount = 0;
ReplyStageMarks RxStages;
bool RxOverflow = false;

void ResetFrameState() {
  TxFrame = {};
  TxFrameLen = 0;
  RxPos = 0;
  RxRaw = {};
  RxPreambleLen = 0;
  RxShortFrame = false;
  RxCountPos = 0;
  RxByteCount = 0;
  RxExpectedCount = 0;
  RxStages = {};
  RxOverflow = false;
}

const FrameCommand* FindCommand(std::string_view name) {
  for (const FrameCommand& command : CommandTable)
    if (command.Name == name) return &command;
  return nullptr;
}

void TForm2::BuildFrame(std::string_view Name, std::uint16_t Addr, std::uint8_t Count) {
  // The transaction in progress keeps its frame; the nested Transact that
  // would follow is refused.
  if (TransactionInProgress()) return;

  TxFrame.fill(0);
  RxExpectedCount = 0;
  // Preamble, delimiter, address.
  int pos = 0;
  auto append = [&pos](std::uint8_t b) { TxFrame[++pos] = b; };
  for (int i = 1; i <= kRequestPreambleLength; ++i) append(kPreambleByte);
  append(kRequestDelimiter);
  for (int k = 1; k <= 5; ++k) append(DeviceAddress[k]);

  // Command number, byte count and data of the named command.
  if (const FrameCommand* command = FindCommand(Name)) {
    // A count that SendBuf cannot supply builds no frame at all rather than
    // reading past the buffer.
    if (CopiesSendBuf(command->Data) && Count > SendBuf.last) {
      TxFrame.fill(0);
      TxFrameLen = 0;
      return;
    }
    RxExpectedCount = ExpectedReplyCount(*command, Count);
    append(command->Number);
    append(static_cast<std::uint8_t>(DataLength(command->Data, Count)));
    switch (command->Data) {
      case FrameData::None:
        break;
      case FrameData::CasKonst:
        for (int i = 1; i <= 4; ++i) append(SendBuf[i]);
        break;
      case FrameData::Lo:
        append(LowByte(Addr));
        break;
      case FrameData::LoCount:
      case FrameData::LoCountSend:
        append(LowByte(Addr));
        append(Count);
        break;
      case FrameData::HiLoCount:
      case FrameData::HiLoCountSend:
        append(HighByte(Addr));
        append(LowByte(Addr));
        append(Count);
        break;
    }
    if (CopiesSendBuf(command->Data))
      for (int i = 1; i <= Count; ++i) append(SendBuf[i]);
  }

  // Length and checksum.
  TxFrameLen = static_cast<std::uint8_t>(pos + 1);
  std::uint8_t checksum = 0;
  for (int i = kRequestPreambleLength + 1; i < TxFrameLen; ++i) checksum ^= TxFrame[i];
  TxFrame[TxFrameLen] = checksum;
}

void TForm2::MarkBadReply() {
  CommError = 1;
  badReply_ = true;
}

void TForm2::ProcessReplyByte(std::uint8_t b) {
  // Bytes beyond RxRaw are dropped; so many bytes are no reply of ours.
  if (RxPos >= RxRaw.last) {
    RxOverflow = true;
    MarkBadReply();
    return;
  }
  ++RxPos;
  RxRaw[RxPos] = b;
  if (ByteActivity) ByteActivity->SetPosition(100);

  // The first byte counts as preamble whatever its value.
  if (RxPos == 1) {
    RxStages = ReplyStageMarks{};
    RxOverflow = false;
    return;
  }

  // Preamble.
  if (!RxStages.DelimiterFound) {
    if (b == kPreambleByte) return;
    RxPreambleLen = static_cast<std::uint8_t>(RxPos - 1);
    RxStages.DelimiterFound = true;
  }

  // Delimiter; parsing goes on after a bad one.
  if (!RxStages.DelimiterTested) {
    if (b == 0x06 || b == 0x01)
      RxShortFrame = true;
    else if (b == 0x86 || b == 0x81)
      RxShortFrame = false;
    else
      MarkBadReply();
    RxStages.DelimiterTested = true;
    return;
  }

  // Address.
  if (!RxStages.AddressDone) {
    if (RxShortFrame) {
      RxStages.AddressDone = true;
      return;
    }
    const int k = RxPos - RxPreambleLen - 1;
    if (b != DeviceAddress[k]) MarkBadReply();
    if (k == 5) RxStages.AddressDone = true;
    return;
  }

  // Command: not compared with the request's.
  if (!RxStages.CommandDone) {
    RxStages.CommandDone = true;
    return;
  }

  // Byte count. More data than RecvBuf holds is no reply of ours; the
  // excess is not stored and the reply counts as bad.
  if (!RxStages.CountDone) {
    RxByteCount = b;
    RxCountPos = RxPos;
    RxStages.CountDone = true;
    if (RxByteCount > RecvBuf.last) MarkBadReply();
    return;
  }

  // Data. With a byte count of 0 the data are never done.
  if (!RxStages.DataDone) {
    const int k = RxPos - RxCountPos;
    if (k <= RxByteCount) {
      if (k <= RecvBuf.last) RecvBuf[k] = b;
      if (k == RxByteCount) RxStages.DataDone = true;
    }
    return;
  }

  // Checksum; any later byte is judged again as the checksum. The data
  // bytes are taken from RxRaw, where they lie behind the count byte just
  // as they went into RecvBuf.
  std::uint8_t checksum = 0;
  for (int i = RxPreambleLen + 1; i <= RxCountPos + RxByteCount; ++i) checksum ^= RxRaw[i];
  ChecksumError = checksum != b ? 1 : 0;
  ReplyComplete = 1;
}
