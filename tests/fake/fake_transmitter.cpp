/*
 * Serves the emulated transmitter over the master side of a pseudo-terminal. A thread in Serve
 * waits for bytes, lets Take turn them into replies and passes these to Send, which keeps the
 * timing. Line settings are shared with the test's thread and read under mutex_. A pipe wakes the
 * thread from any wait when the object is destroyed.
 */
#include "fake/fake_transmitter.h"

#include <QtGlobal>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

FakeTransmitter::FakeTransmitter() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal for the fake transmitter");
  char name[256] = {};
  if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("pseudo-terminal without a name");
  slavePath_ = QString::fromLocal8Bit(name);

  // Without an open slave descriptor the master would report a hang-up each time the program
  // closes its port, and poll would return at once instead of waiting.
  slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY);
  if (slaveKeeper_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave side");
  termios settings{};
  tcgetattr(slaveKeeper_, &settings);
  // Raw mode stops the terminal layer from echoing replies back to the master or altering bytes.
  cfmakeraw(&settings);
  cfsetispeed(&settings, B1200);
  cfsetospeed(&settings, B1200);
  tcsetattr(slaveKeeper_, TCSANOW, &settings);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe for the fake transmitter");
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  // Started last, because Serve uses the master and the pipe at once.
  thread_ = std::thread([this] { Serve(); });
}

// The flag is set before the wake byte, so a woken thread sees it. Nobody reads that byte, so the
// pipe stays readable and every later wait ends too. Descriptors are closed only after the join,
// when the thread no longer uses them.
FakeTransmitter::~FakeTransmitter() {
  stopping_ = true;
  const char wake = 1;
  [[maybe_unused]] auto written = ::write(wakeWrite_, &wake, 1);
  if (thread_.joinable()) thread_.join();
  for (int fd : {master_, slaveKeeper_, wakeRead_, wakeWrite_})
    if (fd >= 0) ::close(fd);
}

void FakeTransmitter::AttachToPorts(int first, int last) const {
  for (int n = first; n <= last; ++n)
    qputenv(("VKT_COM" + QByteArray::number(n)).constData(), slavePath_.toLocal8Bit());
}

void MoveToPseudoTerminal(std::unique_ptr<TransmitterEmulation>& fake, int port) {
  // Copied before the reset destroys its source. A null pointer gives a value-initialised EEPROM.
  const TransmitterEmulation::Eeprom stored = fake ? fake->GetEeprom() : TransmitterEmulation::Eeprom{};
  fake.reset();  // a fast transmitter gives the ports back
  auto pty = std::make_unique<FakeTransmitter>();
  pty->AttachToPorts(port, port);
  pty->SetEeprom(stored);
  fake = std::move(pty);
}

void FakeTransmitter::Serve() {
  char chunk[512];
  std::vector<Reply> replies;
  while (!stopping_) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (stopping_ || (fds[1].revents & POLLIN)) break;
    if (!(fds[0].revents & POLLIN)) continue;
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) continue;
    replies.clear();
    Take(chunk, static_cast<int>(n), replies);
    for (const Reply& reply : replies) {
      if (stopping_) break;
      Send(reply);
    }
  }
}

void FakeTransmitter::Send(const Reply& reply) {
  bool pacing = false;
  int pieces = 1;
  int pauseMs = 0;
  double replyAt = 0;
  {
    // The lock covers only the copying of settings, so a test can change them during the pauses
    // below.
    std::lock_guard lock(mutex_);
    pacing = pacing_;
    if (reply.faults & InPieces) {
      // There are never more pieces than bytes, and an empty reply still counts as one piece.
      pieces = std::min<int>(pieces_, std::max<int>(1, static_cast<int>(reply.bytes.size())));
      pauseMs = piecePauseMs_;
    }
    replyAt = reply.requestStartMs + replyDelayMs_ + (pacing ? reply.requestLength * kPacedByteMs : 0.0);
  }
  if (!PauseMs(replyAt - NowMs())) return;

  const QByteArray& bytes = reply.bytes;
  const int size = static_cast<int>(bytes.size());
  for (int piece = 0; piece < pieces; ++piece) {
    if (piece > 0 && !PauseMs(pauseMs)) return;
    // The integer division spreads the remainder without gap or overlap: 10 bytes in 3 pieces go
    // as 0-3, 3-6 and 6-10, ends excluded.
    const int begin = size * piece / pieces;
    const int end = size * (piece + 1) / pieces;
    if (!pacing) {
      WriteAll(bytes.constData() + begin, end - begin);
      continue;
    }
    // One byte at a time at line speed, each when its last bit would have
    // arrived, on a fixed schedule so that the pauses do not add up.
    const double start = NowMs();
    for (int i = begin; i < end; ++i) {
      if (!PauseMs(start + (i - begin + 1) * kPacedByteMs - NowMs())) return;
      WriteAll(bytes.constData() + i, 1);
    }
  }
  CountReplySent();
}

// A write may take fewer bytes than asked, so the rest is offered again.
void FakeTransmitter::WriteAll(const char* data, int count) {
  while (count > 0 && !stopping_) {
    const ssize_t n = ::write(master_, data, static_cast<size_t>(count));
    if (n <= 0) return;
    data += n;
    count -= static_cast<int>(n);
  }
}

bool FakeTransmitter::PauseMs(double ms) {
  if (stopping_) return false;
  if (ms <= 0) return true;
  pollfd wake{wakeRead_, POLLIN, 0};
  // Serves as a sleep that the wake byte can cut short. The time is rounded to whole milliseconds,
  // so 0.3 becomes 0 and does not wait.
  const int polled = poll(&wake, 1, static_cast<int>(ms + 0.5));
  return polled <= 0 && !stopping_;  // readable only once the fake stops
}
