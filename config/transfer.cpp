/*
 * Turns EEPROM reads, writes and bare commands into single transactions on Form2 and reports each
 * as a bool taken from CommError. A write puts its payload into SendBuf first, then Build makes
 * the frame and Run transacts it. Replies are picked out of RecvBuf afterwards, so they must be
 * read before another transfer. The Operation count and WindowHeld decide when the window is held
 * and let go.
 */
#include "config/transfer.h"

#include <algorithm>

#include "link/numformats.h"
#include "link/payload.h"
#include "link/transport.h"

static_assert(kWriteCapacity == kPayloadCapacity && kReplyDataCapacity + 2 == kReplyCapacity,
              "the memory map's transfer capacities are the link's");

namespace Device {

std::function<void(int position)> ShowProgress;
int OperationsUnderWay = 0;
std::function<void(bool hold)> HoldWindow;
bool WindowHeld = false;

namespace {

// Every transfer starts here.
void HoldWindowForTheOperation() {
  // A transfer made with no Operation held never holds the window, and later transfers of a held
  // one don't call HoldWindow again.
  if (OperationsUnderWay == 0 || WindowHeld) return;
  WindowHeld = true;
  if (HoldWindow) HoldWindow(true);
}

// Runs the frame just built; false when there is no communication window.
bool Run() {
  if (Form2 == nullptr) return false;
  HoldWindowForTheOperation();
  Form2->Transact();
  return CommError == 0;
}

bool Build(DeviceCommand command, std::uint16_t address, int count) {
  if (Form2 == nullptr) return false;
  Form2->BuildFrame(command.Name(), address, static_cast<std::uint8_t>(count));
  return true;
}

}  // namespace

bool Write(const EepromBlock& block) {
  return Build(Command::WriteEEPROM, block.Address, block.Count) && Run();
}

bool WriteBytes(const EepromBlock& block, std::span<const std::uint8_t> bytes) {
  // A block and its data that disagree would write something else than meant.
  if (static_cast<int>(bytes.size()) != block.Count) return false;
  return PutPayloadBytes(SendBuf, 1, bytes) && Write(block);
}

bool WriteBytes(const EepromBlock& block, std::initializer_list<std::uint8_t> bytes) {
  return WriteBytes(block, std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
}

void PutSingle(int pos, float x) { PutDeviceFloat(SendBuf, pos, x); }

bool WriteBytesThenSingles(const EepromBlock& block, std::span<const std::uint8_t> bytes,
                           std::initializer_list<float> values) {
  // Each single takes 4 bytes: 2 leading bytes and 3 singles need a block of 14.
  if (static_cast<int>(bytes.size() + 4 * values.size()) != block.Count) return false;
  return PutBytesThenReals(SendBuf, bytes, std::span<const float>(values.begin(), values.size())) && Write(block);
}

bool WriteSingles(const EepromBlock& block, std::initializer_list<float> values, int firstPos) {
  int pos = firstPos;
  // With firstPos 2, three values fill SendBuf[2..13]; the length isn't compared with block.Count
  // here.
  for (float x : values) {
    PutSingle(pos, x);
    pos += 4;
  }
  return Write(block);
}

bool Read(const EepromBlock& block) {
  if (Form2 == nullptr) return false;
  HoldWindowForTheOperation();
  // ReadKonst takes the place of Build and Run, so the null test and the hold are repeated in this
  // function.
  Form2->ReadKonst(block.Address, static_cast<std::uint8_t>(block.Count));
  return CommError == 0;
}

std::uint8_t ReplyByte(int k) { return RecvBuf[3 + k]; }

float ReplySingle(int offset) {
  return DeviceFloatToSingle(PackDeviceFloat(ReplyByte(offset), ReplyByte(offset + 1), ReplyByte(offset + 2),
                                             ReplyByte(offset + 3)));
}

float ReplyHartFloat(int offset) {
  return HartFloatToSingle({ReplyByte(offset), ReplyByte(offset + 1), ReplyByte(offset + 2), ReplyByte(offset + 3)});
}

std::uint8_t ResponseCode() { return RecvBuf[1]; }

bool Send(DeviceCommand command) { return Build(command, 0, 0) && Run(); }

void Progress(int position) {
  if (ShowProgress) ShowProgress(position);
}

bool Busy() { return Form2 != nullptr && Form2->TransactionInProgress(); }

// A call refused for a null Form2 or a count mismatch leaves CommError untouched, so this can
// still be true after it.
bool LastTransferSucceeded() { return CommError == 0; }

Operation::Operation() { ++OperationsUnderWay; }
Operation::~Operation() {
  // ResetOperations may zero the count while an Operation is alive; the clamp keeps its destructor
  // from reaching -1.
  OperationsUnderWay = std::max(0, OperationsUnderWay - 1);
  // With nested Operations only the outermost end, count 1 to 0, releases the window.
  if (OperationsUnderWay > 0 || !WindowHeld) return;
  WindowHeld = false;
  if (HoldWindow) HoldWindow(false);
}
void ResetOperations() {
  // Only the bookkeeping is cleared; HoldWindow(false) isn't called.
  OperationsUnderWay = 0;
  WindowHeld = false;
}
bool Running() { return OperationsUnderWay > 0 || Busy(); }

}  // namespace Device
