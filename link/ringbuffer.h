#pragma once
// The receive ring buffer between the serial component and the reply parser.
// It holds at most 255 bytes between two clears: the write at position 255
// clears it instead of wrapping, which drops what it held. Its owner learns of
// every clear through OnClear (the transport restarts the reply parser there),
// so clearing it before each send is what starts the parser afresh.

#include <cstdint>
#include <functional>

#include "platform/indexed_array.h"

class TCircleCharBuffer {
 public:
  IndexedArray<std::uint8_t, 0, 255> Data;
  std::uint8_t ReadIdx = 0;   // next position to read
  std::uint8_t WriteIdx = 0;  // next position to write
  // Called at every clear, the buffer's own at its 256th byte included.
  std::function<void()> OnClear;

  // Empties the buffer and calls OnClear.
  void Clear();
  bool IsEmpty() const { return ReadIdx == WriteIdx; }
  // The next byte, or 0 (and no change) when the buffer is empty.
  std::uint8_t GetChar();
  void PutChar(std::uint8_t b);
  void PutBlock(const std::uint8_t* p, unsigned n);
};
