#pragma once
// The command numbers the fake transmitter answers, written once for the
// emulation and for the tests that read back what it heard. They are the
// transmitter's own numbers, kept apart from the program's command table so
// that a wrong number there shows as a request the fake does not know.

#include <cstdint>

namespace FakeCommand {
enum : std::uint8_t {
  ReadPV = 0x01,
  ReadRAM = 0x6F,
  WriteRAM = 0x70,
  ReadEEPROM = 0x71,
  WriteEEPROM = 0x72,
  Stop = 0x73,
  Continue = 0x74,
  Reset = 0x76,
  ReadRTCC = 0x78,
  WriteRTCC = 0x79,
  ReadEEPROM2 = 0x7C,
  WriteEEPROM2 = 0x7D,
};
}  // namespace FakeCommand
