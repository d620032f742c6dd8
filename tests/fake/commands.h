#pragma once
// The command numbers the fake transmitter answers, written once for the
// emulation and for the tests that read back what it heard. They are the
// transmitter's own numbers, kept apart from the program's command table so
// that a wrong number there shows as a request the fake does not know.

#include <cstdint>

namespace FakeCommand {
inline constexpr std::uint8_t ReadPV = 0x01;
inline constexpr std::uint8_t ReadRAM = 0x6F;
inline constexpr std::uint8_t WriteRAM = 0x70;
inline constexpr std::uint8_t ReadEEPROM = 0x71;
inline constexpr std::uint8_t WriteEEPROM = 0x72;
inline constexpr std::uint8_t Stop = 0x73;
inline constexpr std::uint8_t Continue = 0x74;
inline constexpr std::uint8_t Reset = 0x76;
inline constexpr std::uint8_t ReadRTCC = 0x78;
inline constexpr std::uint8_t WriteRTCC = 0x79;
inline constexpr std::uint8_t ReadEEPROM2 = 0x7C;
inline constexpr std::uint8_t WriteEEPROM2 = 0x7D;
}  // namespace FakeCommand
