#pragma once
// Request and reply frames of the link to the transmitter (HART long-frame
// layout): the command table, the request frame that TForm2::BuildFrame fills
// and the state of the reply parser TForm2::ProcessReplyByte. Both routines
// are methods of the communication window (transport.h).
//
// Request: 6 x 0xFF, delimiter 0x82, the five address bytes, command number,
// byte count n, n data bytes, checksum (exclusive-or of the delimiter up to the
// last data byte): 15 + n bytes.
//
// Reply as accepted: the first byte whatever its value, any number of 0xFF,
// delimiter (0x86/0x81 long frame, 0x06/0x01 short frame), the address (five
// bytes that must equal DeviceAddress, or one unchecked byte), command, byte
// count m, m data bytes into RecvBuf[1..m] (response code, device status,
// payload), checksum.

#include <array>
#include <cstdint>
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
// lo: high and low byte of Addr) and from SendBuf.
enum class FrameData {
  None,           // no data
  CasKonst,       // SendBuf[1..4]; Addr and Count are ignored
  Lo,             // lo
  LoCount,        // lo, Count
  LoCountSend,    // lo, Count, SendBuf[1..Count]
  HiLoCount,      // hi, lo, Count
  HiLoCountSend,  // hi, lo, Count, SendBuf[1..Count]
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

// ---- request frame
// The frame last built; TxFrameLen is its length and the position of its
// checksum byte. 0 means no frame: a command whose data would not fit into
// SendBuf is not built.
extern Array1<std::uint8_t, 50> TxFrame;
extern std::uint8_t TxFrameLen;

// ---- reply parser
// RxPos is the position of the last byte stored into RxRaw; clearing the
// receive ring buffer sets it to 0 and so restarts the parser.
extern std::uint8_t RxPos;
extern Array1<std::uint8_t, 50> RxRaw;
extern std::uint8_t RxPreambleLen;  // bytes before the delimiter
extern bool RxShortFrame;           // kept from one reply to the next
extern std::uint8_t RxCountPos;     // position of the byte-count byte
extern std::uint8_t RxByteCount;    // the reply's byte count
// The least byte count that answers the frame last built: a read of n bytes
// needs response code, status and the n bytes (n + 2), "ReadPV" response
// code, status, unit and value (7); 0 where any count will do. A shorter
// complete reply is a refusal, not the data asked for.
extern std::uint8_t RxExpectedCount;

// The six stage marks, in the order the parser passes them.
struct ReplyStageMarks {
  bool DelimiterFound = false;
  bool DelimiterTested = false;
  bool AddressDone = false;
  bool CommandDone = false;
  bool CountDone = false;
  bool DataDone = false;
};
extern ReplyStageMarks RxStages;

// Set when more bytes arrived since the parser's restart than RxRaw holds; the
// excess is dropped and the reply counts as bad (CommError).
extern bool RxOverflow;

// The frame and the parser back to their start values: no frame, 0 and false.
void ResetFrameState();
