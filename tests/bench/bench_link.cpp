// Timing of the device link against the fake transmitter at line speed:
//  1. one 16-byte "ReadEEPROM" with the fake paced at 1200 Bd, against the
//     floor of the protocol (line time of request and reply, the fixed
//     pauses);
//  2. a transaction without a reply (three attempts): the CPU time the
//     program's thread uses while it waits;
//  3. the cost of one transfer in a sequence test: the unpaced fake behind
//     the pseudo-terminal against the fast transmitter inside the program;
//  4. the reply window on a line that takes its time to send (inside the
//     program, 1200 Bd): how long the send of a 38-byte write lasts, how long
//     the transmitter then has, and which reply delays still make it.
// Run: build/tests/bench/bench_link [repetitions]
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/cpu_time.h"
#include "fake/fake_transmitter.h"
#include "fake/fast_transmitter.h"
#include "fake/line_recorder.h"
#include "fake/paced_line.h"
#include "link/ringbuffer.h"
#include "link/transport.h"
#include "platform/dialogs.h"

namespace {

struct Stats {
  double min, median, max;
};

Stats Summary(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

  DialogRecorder boxes;
  ReceiveBuffer().Clear();
  Form2 = new TForm2;

  FakeTransmitter fake;
  fake.AttachToPorts();
  fake.SetPacing(true);
  QByteArray block;
  for (int i = 0; i < 16; ++i) block.append(static_cast<char>(i * 7));
  fake.SetEepromBytes(1120, block);

  // 1. One paced read of 16 bytes.
  const int preamble = 5;
  const int requestBytes = 15 + 3;
  const int replyBytes = preamble + 1 + 5 + 1 + 1 + (2 + 16) + 1;
  const double lineMs = (requestBytes + replyBytes) * FakeTransmitter::kPacedByteMs;
  const double pausesMs = 20 + 25 + 40;
  std::vector<double> wall;
  int failures = 0;
  for (int i = 0; i < repetitions; ++i) {
    QElapsedTimer timer;
    timer.start();
    Form2->ReadKonst(1120, 16);
    wall.push_back(timer.nsecsElapsed() / 1e6);
    if (CommError != 0) ++failures;
  }
  const Stats read = Summary(wall);
  std::printf("paced ReadEEPROM of 16 bytes (%d runs, %d failed)\n", repetitions, failures);
  std::printf("  request %d bytes + reply %d bytes at 1200 Bd, 11 bits: %.1f ms line time\n", requestBytes,
              replyBytes, lineMs);
  std::printf("  floor: line %.1f + pauses %.0f = %.1f ms\n", lineMs, pausesMs, lineMs + pausesMs);
  // A pseudo-terminal takes the request at once (its drain costs nothing) and
  // the fake only acts as if it had taken the line time, so here the request
  // overlaps the 25 + 40 ms pauses; on a real line the send returns when the
  // request has left and the floor above holds.
  const double overlappedMs = 20 + lineMs;
  std::printf("  on a pseudo-terminal, with the request overlapping the 25 + 40 ms pauses: %.1f ms\n",
              overlappedMs);
  std::printf("  wall time: min %.1f, median %.1f, max %.1f ms\n", read.min, read.median, read.max);

  // 2. No reply: three attempts.
  fake.SetPacing(false);
  fake.InjectFault(FakeTransmitter::NoReply, FakeTransmitter::Always);
  QElapsedTimer timer;
  timer.start();
  const double threadBefore = ThreadCpuMs();
  const double processBefore = ProcessCpuMs();
  Form2->ReadKonst(262, 2);
  const double wallMs = timer.nsecsElapsed() / 1e6;
  const double threadMs = ThreadCpuMs() - threadBefore;
  const double processMs = ProcessCpuMs() - processBefore;
  std::printf("no reply, %d attempts (CommError %d, messages: %lld)\n", kAttempts, int(CommError),
              static_cast<long long>(boxes.Texts().size()));
  std::printf("  wall time %.0f ms; CPU: program thread %.1f ms (%.2f %% of a core), whole process %.1f ms (%.2f %%)\n",
              wallMs, threadMs, 100.0 * threadMs / wallMs, processMs, 100.0 * processMs / wallMs);

  // 3. One transfer in a sequence test, both transports.
  fake.ClearFaults();
  auto transfers = [&](const char* name) {
    std::vector<double> times;
    int failed = 0;
    for (int i = 0; i < repetitions * 10; ++i) {
      QElapsedTimer t;
      t.start();
      Form2->ReadKonst(1120, 16);
      times.push_back(t.nsecsElapsed() / 1e6);
      if (CommError != 0) ++failed;
    }
    const Stats s = Summary(times);
    std::printf("  %s: min %.2f, median %.2f, max %.2f ms (%d failed)\n", name, s.min, s.median, s.max, failed);
  };
  std::printf("one 16-byte read in a sequence test (%d runs each)\n", repetitions * 10);
  transfers("pseudo-terminal fake, unpaced");
  {
    FastTransmitter fast;
    fast.SetEepromBytes(1120, block);
    transfers("fast transmitter");
  }

  // 4. A 38-byte write (20 data bytes) on a line that paces the send.
  {
    PacedLineTransmitter paced(1.0);
    std::printf("reply window after a 38-byte write on a paced line (reply 16 bytes, %.0f ms)\n",
                16 * FakeTransmitter::kPacedByteMs);
    auto write = [&] {
      for (int i = 1; i <= 20; ++i) SendBuf[i] = static_cast<std::uint8_t>(i);
      Form2->BuildFrame("WriteEEPROM", 36, 20);
      Form2->Transact();
    };
    {
      paced.InjectFault(TransmitterEmulation::NoReply, TransmitterEmulation::Always);
      LineRecorder line;
      write();
      const double sent = line.At(TLineEvent::Kind::Written);
      const double out = line.At(TLineEvent::Kind::Drained);
      // The second attempt closes the port 20 ms after the first wait ended.
      const double waitEnd = line.At(TLineEvent::Kind::Closed) - 20;
      std::printf("  send: %.0f ms from handing over to the end on the line (38 x %.2f = %.0f)\n", out - sent,
                  FakeTransmitter::kPacedByteMs, 38 * FakeTransmitter::kPacedByteMs);
      std::printf("  time the transmitter has from the end of the request: %.0f ms\n", waitEnd - out);
      paced.ClearFaults();
    }
    for (int delayMs : {0, 600, 700, 800, 850, 900, 950, 1000}) {
      paced.SetReplyDelayMs(delayMs);
      paced.ClearRequests();
      QElapsedTimer t;
      t.start();
      write();
      std::printf("  answer %4d ms after the request: %s, %d attempt(s), %.0f ms\n", delayMs,
                  CommError == 0 ? "ok    " : "failed", paced.RequestCount(), t.nsecsElapsed() / 1e6);
    }
  }

  delete Form2;
  return 0;
}
