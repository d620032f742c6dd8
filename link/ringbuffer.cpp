#include "ringbuffer.h"

#include "frames.h"

TCircleCharBuffer* RxBuffer = nullptr;

TCircleCharBuffer& ReceiveBuffer() {
  if (RxBuffer == nullptr) {
    RxBuffer = new TCircleCharBuffer;
    RxBuffer->Clear();
  }
  return *RxBuffer;
}

void ResetReceiveBuffer() {
  if (RxBuffer != nullptr) RxBuffer->Clear();
}

void TCircleCharBuffer::Clear() {
  ReadIdx = 0;
  WriteIdx = 0;
  RxPos = 0;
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
  for (unsigned i = 0; i < n; ++i) PutChar(p[i]);
}
