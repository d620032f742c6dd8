#pragma once
// Request and reply frames of the link to the transmitter (HART long-frame
// layout): the command table, the request built as a value and the reply
// parser. Plain values and functions; the transport (transport.h) holds the
// request of the transaction and the one parser.
//
// Request: 6 x 0xFF, delimiter 0x82, the five address bytes, command number,
// byte count n, n data bytes, checksum (exclusive-or of the delimiter up to the
// last data byte): 15 + n bytes.
//
// Reply as accepted: the first byte whatever its value, any number of 0xFF,
// delimiter (0x86/0x81 long frame, 0x06/0x01 short frame), the address (five
// bytes that must equal DeviceAddress, or one unchecked byte), command, byte
// count m, m data bytes (response code, device status, payload), checksum.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/indexed_array.h"

// ---- build setting: the transmitter's long-frame address
// Every request carries it and every long-frame reply must repeat it. It is
// fixed at build time: configure with
//   cmake -DVKT_DEVICE_ADDRESS="0x80,0x00,0x00,0x00,0x00" ...
// (five byte values, byte 1 first); the default is the one below.
extern const Array1<std::uint8_t, 5> DeviceAddress;

// ---- command table
// How the data of a request are made from the arguments Addr and Count (hi and
// lo: high and low byte of Addr) and from the payload.
enum class FrameData {
  None,           // no data
  CasKonst,       // the payload's first 4 bytes; Addr and Count are ignored
  Lo,             // lo
  LoCount,        // lo, Count
  LoCountSend,    // lo, Count, the payload's first Count bytes
  HiLoCount,      // hi, lo, Count
  HiLoCountSend,  // hi, lo, Count, the payload's first Count bytes
};

struct FrameCommand {
  std::string_view Name;  // compared exactly, case-sensitive
  std::uint8_t Number;
  FrameData Data;
};

inline constexpr std::array<FrameCommand, 18> CommandTable{{
    {"ReadUniqIdent", 0x00, FrameData::None},
    {"ReadPV", 0x01, FrameData::None},
    {"WriteCasKonst", 0x22, FrameData::CasKonst},
    {"NastFS", 0x24, FrameData::None},
    {"NastOfs", 0x25, FrameData::None},
    {"ReadRAM", 0x6F, FrameData::LoCount},
    {"WriteRAM", 0x70, FrameData::LoCountSend},
    {"ReadEEPROM", 0x71, FrameData::HiLoCount},
    {"WriteEEPROM", 0x72, FrameData::HiLoCountSend},
    {"Stop", 0x73, FrameData::None},
    {"Continue", 0x74, FrameData::None},
    {"WriteDA", 0x75, FrameData::HiLoCount},
    {"Reset", 0x76, FrameData::None},
    {"ReadRTCC", 0x78, FrameData::LoCount},
    {"WriteRTCC", 0x79, FrameData::LoCountSend},
    {"STOPFAZ", 0x7B, FrameData::Lo},
    {"ReadEEPROM2", 0x7C, FrameData::HiLoCount},
    {"WriteEEPROM2", 0x7D, FrameData::HiLoCountSend},
}};

// The table entry of a name, or nullptr.
const FrameCommand* FindCommand(std::string_view name);

inline constexpr std::uint8_t kPreambleByte = 0xFF;
inline constexpr std::uint8_t kRequestDelimiter = 0x82;
inline constexpr int kRequestPreambleLength = 6;

// ---- request
// What one request carries: command number, byte count n and the n data
// bytes that the command table says, made from the address, the count and the
// payload (the data bytes of a write).
inline constexpr int kRequestCapacity = 50;
inline constexpr int kPayloadCapacity = 28;   // data bytes one write carries at most
inline constexpr int kReplyCapacity = 25;  // response code, status and data of one reply

struct Request {
  // Bytes[1..Length] the frame, Length also the position of its checksum
  // byte; the rest 0. Length 0 means no frame: a command whose data would not
  // fit into the payload is not built.
  Array1<std::uint8_t, kRequestCapacity> Bytes{};
  std::uint8_t Length = 0;
  // The least byte count of a reply that answers the request: a read of n
  // bytes needs response code, status and the n bytes (n + 2), "ReadPV"
  // response code, status, unit and value (7); 0 where any count will do. A
  // shorter complete reply is a refusal, not the data asked for.
  std::uint8_t ExpectedCount = 0;
};

// The request for the named command, for the device at `address` (five
// bytes, byte 1 first). A name outside the table gives the bare frame of
// preamble, delimiter and address; a count beyond the payload gives no frame.
Request BuildRequest(std::string_view name, std::uint16_t addr, std::uint8_t count,
                     std::span<const std::uint8_t> payload, const Array1<std::uint8_t, 5>& address = DeviceAddress);

// ---- reply parser
// The six stage marks, in the order the parser passes them.
struct ReplyStageMarks {
  bool DelimiterFound = false;
  bool DelimiterTested = false;
  bool AddressDone = false;
  bool CommandDone = false;
  bool CountDone = false;
  bool DataDone = false;
};

// What one byte told about the reply.
struct ReplyByteVerdict {
  bool Stored = false;       // kept; false for a byte beyond the parser's room
  bool Bad = false;          // a bad delimiter, address byte or byte count, or too many bytes
  int DataIndex = 0;         // 1..kReplyCapacity: the byte is that data byte; 0 otherwise
  bool Complete = false;     // the byte was judged as the checksum
  bool ChecksumBad = false;  // ... and it disagreed
};

// The reply parser, fed one byte at a time. Restart makes the next byte the
// first of a reply; the stage marks are set back when that byte arrives.
struct ReplyParser {
  std::uint8_t Pos = 0;                 // position of the last byte stored into Raw
  Array1<std::uint8_t, 50> Raw{};
  std::uint8_t PreambleLen = 0;         // bytes before the delimiter
  bool ShortFrame = false;              // kept from one reply to the next
  std::uint8_t CountPos = 0;            // position of the byte-count byte
  std::uint8_t ByteCount = 0;           // the reply's byte count
  ReplyStageMarks Stages;
  // Set when more bytes arrived since the restart than Raw holds; the excess
  // is dropped and the reply counts as bad.
  bool Overflow = false;

  void Restart() { Pos = 0; }
  // Takes the next byte; a long-frame reply must carry `address`.
  ReplyByteVerdict Feed(std::uint8_t b, const Array1<std::uint8_t, 5>& address = DeviceAddress);
};
