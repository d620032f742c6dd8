#pragma once
// The receive ring buffer between the serial component and the reply parser.
// It holds at most 255 bytes between two clears: the write at position 255
// clears it instead of wrapping, which drops what it held and restarts the
// parser. Clearing it before each send is what starts the parser afresh.

#include <cstdint>

#include "platform/indexed_array.h"

class TCircleCharBuffer {
 public:
  IndexedArray<std::uint8_t, 0, 255> Data;
  std::uint8_t ReadIdx = 0;   // next position to read
  std::uint8_t WriteIdx = 0;  // next position to write

  // Empties the buffer and sets the parser's RxPos to 0.
  void Clear();
  bool IsEmpty() const { return ReadIdx == WriteIdx; }
  // The next byte, or 0 (and no change) when the buffer is empty.
  std::uint8_t GetChar();
  void PutChar(std::uint8_t b);
  void PutBlock(const std::uint8_t* p, unsigned n);
};

// The one receive buffer. ReceiveBuffer creates it, empty, at its first call
// (the main window's start-up, or the first transfer of a transport used
// without the window) and returns it; it lives to the end of the program.
extern TCircleCharBuffer* RxBuffer;
TCircleCharBuffer& ReceiveBuffer();
// Empties the receive buffer, if there is one (which restarts the parser).
void ResetReceiveBuffer();
