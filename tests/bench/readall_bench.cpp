// Timing of a complete "&Přečíst z převodníku" against the fake transmitter
// paced at 1200 Bd, through the real main window, against the floor of the
// protocol: for every transfer the line time of request and reply and the
// transport's fixed pauses (20, 25 and 40 ms), counted as for one read in
// bench_link; and the floor with the request on the line during the pauses.
// Run: build/tests/bench/bench_readall [repetitions]
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fake/fake_transmitter.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "readall/readall_fixture.h"
#include "ui/form1.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

  DialogRecorder boxes;
  CreateWindows();
  Form1->RadioGroup1->SetItemIndex(0);
  FakeTransmitter fake;
  fake.AttachToPorts(1, 1);
  fake.SetPacing(true);
  Load(fake, TransmitterImage{});  // a Pt100: every read but the sense resistor's

  // The reads of a Pt100 configuration, by data bytes.
  const std::vector<int> reads{2, 4, 4, 4, 8, 4, 4, 15, 15, 15, 15};
  const int preamble = 5;
  const int requestBytes = 15 + 3;
  double lineMs = 0;
  for (int n : reads) {
    const int replyBytes = preamble + 1 + 5 + 1 + 1 + (2 + n) + 1;
    lineMs += (requestBytes + replyBytes) * FakeTransmitter::kPacedByteMs;
  }
  const double transfers = static_cast<double>(reads.size());
  const double pausesMs = transfers * (20 + 25 + 40);
  const double overlappedMs = transfers * 20 + lineMs;

  std::vector<double> wall;
  int failures = 0;
  for (int i = 0; i < repetitions; ++i) {
    fake.ClearRequests();
    QElapsedTimer timer;
    timer.start();
    Form1->Precist->click();
    wall.push_back(timer.nsecsElapsed() / 1e6);
    if (CommError != 0 || fake.RequestCount() != static_cast<int>(reads.size())) ++failures;
  }
  std::sort(wall.begin(), wall.end());

  std::printf("read-all of a Pt100 configuration, paced at 1200 Bd (%d runs, %d failed, %lld messages)\n",
              repetitions, failures, static_cast<long long>(boxes.Texts().size()));
  std::printf("  %zu transfers, %.1f ms line time\n", reads.size(), lineMs);
  std::printf("  floor: line %.1f + pauses %.0f = %.1f ms, + one poll each = %.1f ms\n", lineMs, pausesMs,
              lineMs + pausesMs, lineMs + pausesMs + transfers * 50);
  std::printf("  with each request on the line during the 25 + 40 ms pauses: %.1f ms\n", overlappedMs);
  std::printf("  wall time: min %.1f, median %.1f, max %.1f ms\n", wall.front(), wall[wall.size() / 2],
              wall.back());

  DestroyWindows();
  return 0;
}
