/*
 * Holds back the answers of a transmitter that replies at once, so that its reader sees them come
 * at line speed. Write works out when the request ends and the reply starts, and takes the whole
 * answer into reply_. Drain sleeps until that end, and Read hands out what has arrived since the
 * start. A new Write replaces any unread rest.
 */
#include "fake/paced_line.h"

#include <QThread>

#include <algorithm>
#include <cmath>

#include "platform/application.h"

double PacedLineTransmitter::LineMs(double lineMs) const { return lineMs * TimeScale; }

int PacedLineTransmitter::Write(const QByteArray& bytes) {
  const double now = NowMs();
  const int taken = FastTransmitter::Write(bytes);
  if (taken <= 0) return taken;
  // The fast transmitter has answered at once; the line holds that answer
  // back until the request is over and the transmitter's delay has passed.
  int delayMs = 0;
  {
    std::lock_guard lock(mutex_);
    delayMs = replyDelayMs_;
  }
  requestEndMs_ = now + LineMs(taken * kPacedByteMs);
  replyStartMs_ = requestEndMs_ + LineMs(delayMs);
  reply_ = FastTransmitter::Read(1 << 16);
  delivered_ = 0;
  return taken;
}

int PacedLineTransmitter::Drain(int timeoutMs) {
  ++drains_;
  const double waitMs = requestEndMs_ - NowMs();
  if (waitMs > 0) QThread::usleep(static_cast<unsigned long>(std::min<double>(waitMs, timeoutMs) * 1000));
  return 0;
}

QByteArray PacedLineTransmitter::Read(int maxBytes) {
  const double sinceStart = NowMs() - replyStartMs_;
  if (sinceStart < 0 || reply_.isEmpty()) return {};
  // At TimeScale 0.25 a byte takes about 2.29 ms, so 10 ms after the start floor(4.36) = 4 bytes
  // have arrived.
  const int arrived = std::min(static_cast<int>(reply_.size()),
                               static_cast<int>(std::floor(sinceStart / LineMs(kPacedByteMs))));
  const int n = std::clamp(arrived - delivered_, 0, maxBytes);
  const QByteArray chunk = reply_.mid(delivered_, n);
  delivered_ += n;
  return chunk;
}

void PacedLineTransmitter::Close() {
  FastTransmitter::Close();
  reply_.clear();
  delivered_ = 0;
}
