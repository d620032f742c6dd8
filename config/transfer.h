#pragma once
// The one way the program talks to the transmitter. Every device operation
// calls these instead of filling the frame and running the transaction itself:
// each call fills SendBuf, builds the frame on Form2, runs the transaction and
// tests CommError, and says whether the transfer succeeded. On a failure the
// transport has already told the user; the caller only stops its sequence.
// After a successful read the data lie in RecvBuf from byte 3 on; ReplyByte
// and ReplySingle read them by their place in the block.
//
// One transaction at a time: a call made while another transaction waits for
// its reply is refused by the transport and returns false.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "config/memory_map.h"
#include "link/frames.h"

// ---- command names
// A command of the frame table, named by a constant below; a name that is not
// in the table does not compile.
class DeviceCommand {
 public:
  consteval DeviceCommand(std::string_view name) : name_(name) {
    bool known = false;
    for (const FrameCommand& command : CommandTable) known = known || command.Name == name;
    if (!known) throw "not a command of the frame table";
  }
  constexpr std::string_view Name() const { return name_; }

 private:
  std::string_view name_;
};

namespace Command {
inline constexpr DeviceCommand ReadPV{"ReadPV"};
inline constexpr DeviceCommand NastFS{"NastFS"};
inline constexpr DeviceCommand NastOfs{"NastOfs"};
inline constexpr DeviceCommand ReadEEPROM{"ReadEEPROM"};
inline constexpr DeviceCommand WriteEEPROM{"WriteEEPROM"};
inline constexpr DeviceCommand Stop{"Stop"};
inline constexpr DeviceCommand Continue{"Continue"};
inline constexpr DeviceCommand Reset{"Reset"};
}  // namespace Command

namespace Device {

// ---- writes ("WriteEEPROM")
// Writes SendBuf[1..block.Count] as the caller has filled it.
bool Write(const EepromBlock& block);
// Writes the bytes (exactly block.Count of them) at block.
bool WriteBytes(const EepromBlock& block, std::span<const std::uint8_t> bytes);
bool WriteBytes(const EepromBlock& block, std::initializer_list<std::uint8_t> bytes);
// Writes the singles as DeviceFloat back to back from SendBuf[firstPos] on
// (1, 5, 9, ...; 2, 6, 10, ... after a leading byte the caller has put into
// SendBuf[1]). The block's count says how many bytes go.
bool WriteSingles(const EepromBlock& block, std::initializer_list<float> values, int firstPos = 1);
// The bytes (codes) from SendBuf[1] on, then the singles as DeviceFloat behind
// them; false, with nothing sent, when they do not fit or the block's count
// differs from their length.
bool WriteBytesThenSingles(const EepromBlock& block, std::span<const std::uint8_t> bytes,
                           std::initializer_list<float> values);
// Puts the DeviceFloat of x into SendBuf[pos..pos+3].
void PutSingle(int pos, float x);

// ---- reads ("ReadEEPROM")
// Reads block.Count bytes from block.Address.
bool Read(const EepromBlock& block);
// Byte k (0 the first) of the data just read: RecvBuf[3 + k].
std::uint8_t ReplyByte(int k);
// The DeviceFloat at data offset `offset` (0, 4, 8, ...) of the data just read.
float ReplySingle(int offset = 0);
// The HART float at data offset `offset` of the reply.
float ReplyHartFloat(int offset);
// The response code of the last reply: RecvBuf[1].
std::uint8_t ResponseCode();

// ---- commands without data
bool Send(DeviceCommand command);

// ---- progress of a sequence
// The sequences report how far they are (0..100) through ShowProgress; the
// main window points it at its progress bar. Unset, nothing is shown.
extern std::function<void(int position)> ShowProgress;
void Progress(int position);

// Whether a transaction is waiting for its reply now.
bool Busy();

// Whether the last transfer of the program, whichever operation made it,
// succeeded (CommError 0); also true before the first one.
bool LastTransferSucceeded();

// ---- device operations as a whole
// A handler that moves data to or from the transmitter holds an Operation for
// as long as it runs (DisabledWhileRunning in ui/busy.h holds one for its
// button), so that the program can tell an operation is under way between its
// transfers as well as during them.
class Operation {
 public:
  Operation();
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
};
// How many Operations are held now.
extern int OperationsUnderWay;
// Holding the window still: called with true before the first transfer made
// while an Operation is held, and with false when the last Operation ends
// after that, however it ends. From the first transfer on the operation waits
// for replies and the user's input is processed meanwhile; the window puts
// what could change the operation's data out of reach for that time. The
// checks before the first transfer run without a wait and keep the window
// (and its focus) as they are. Unset, nothing is held.
extern std::function<void(bool hold)> HoldWindow;
// Whether HoldWindow(true) has been called for the Operations under way.
extern bool WindowHeld;
void ResetOperations();
// Whether a device operation is under way or a transaction waits for its reply.
bool Running();

}  // namespace Device
