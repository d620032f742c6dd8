/*
 * Bytes enter at WriteIdx and leave at ReadIdx until a clear returns both to 0.
 */
#include "ringbuffer.h"

void TCircleCharBuffer::Clear() {
  ReadIdx = 0;
  WriteIdx = 0;
  if (OnClear) OnClear();
}

std::uint8_t TCircleCharBuffer::GetChar() {
  if (IsEmpty()) return 0;
  const std::uint8_t b = Data[ReadIdx];
  ++ReadIdx;  // 255 + 1 wraps to 0
  return b;
}

void TCircleCharBuffer::PutChar(std::uint8_t b) {
  Data[WriteIdx] = b;
  if (WriteIdx == 255)
    Clear();
  else
    ++WriteIdx;
}

void TCircleCharBuffer::PutBlock(const std::uint8_t* p, unsigned n) {
  // A clear can fall inside the block; the remaining bytes then start at position 0.
  for (unsigned i = 0; i < n; ++i) PutChar(p[i]);
}
