/*
 * Answers requests within the caller's own Write: Take turns the bytes into replies, which collect
 * in the inbox until Read removes them from the front. The object registers itself as the port
 * driver's simulated device for its lifetime.
 */
#include "fake/fast_transmitter.h"

#include <vector>

#include "platform/application.h"

FastTransmitter::FastTransmitter(double timeScale) : savedTimeScale_(TimeScale) {
  TimeScale = timeScale;
  TCommPortDriver::SetSimulatedDevice(this);
}

FastTransmitter::~FastTransmitter() {
  TCommPortDriver::SetSimulatedDevice(nullptr);
  TimeScale = savedTimeScale_;
}

bool FastTransmitter::Open(const QString& devicePath, QString& reason) {
  if (!openFailure_.isEmpty()) {
    reason = openFailure_;
    return false;
  }
  open_ = true;
  ++openCount_;
  openedPath_ = devicePath;
  // Replies left from an earlier connection must not reach the new one.
  inbox_.clear();
  return true;
}

void FastTransmitter::Close() {
  open_ = false;
  inbox_.clear();
}

int FastTransmitter::Write(const QByteArray& bytes) {
  // Returning 0 leaves the emulation unaware of the request.
  if (!open_ || writeRefused_) return 0;
  std::vector<Reply> replies;
  Take(bytes.constData(), static_cast<int>(bytes.size()), replies);
  for (const Reply& reply : replies) {
    inbox_ += reply.bytes;
    CountReplySent();
  }
  return static_cast<int>(bytes.size());
}

QByteArray FastTransmitter::Read(int maxBytes) {
  const QByteArray chunk = inbox_.left(maxBytes);
  inbox_.remove(0, chunk.size());
  return chunk;
}
