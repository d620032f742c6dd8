// Timing of a complete "&Přečíst z převodníku" of a Pt100 configuration (every
// read but the sense resistor's and the point file's line) against the fake
// transmitter behind a pseudo-terminal, paced at 1200 Bd, through the real
// main window: wall time against the floor of the protocol
// (bench/protocol_floor.h; the read-all has no pauses of its own), and the
// CPU time the program used.
// Run: build/tests/bench/bench_readall [repetitions]
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/protocol_floor.h"
#include "fake/fake_transmitter.h"
#include "ui/readall_fixture.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

  WindowFixture w;
  w.Open();
  w.F->RadioGroup1->SetItemIndex(0);
  FakeTransmitter fake;
  fake.AttachToPorts(1, 1);
  fake.SetPacing(true);
  Load(fake, TransmitterImage{});

  std::vector<double> wall, thread, process;
  ProtocolFloor floor;
  bool complete = true;
  for (int i = 0; i < repetitions; ++i) {
    fake.ClearRequests();
    QElapsedTimer timer;
    const double threadBefore = ThreadCpuMs();
    const double processBefore = ProcessCpuMs();
    timer.start();
    w.F->Precist->click();
    wall.push_back(timer.nsecsElapsed() / 1e6);
    thread.push_back(ThreadCpuMs() - threadBefore);
    process.push_back(ProcessCpuMs() - processBefore);
    floor = FloorOf(fake);
    complete = complete && w.F->Prenos->Position() == 100 && w.Boxes->Texts().isEmpty();
  }
  w.Close();

  std::sort(wall.begin(), wall.end());
  std::sort(thread.begin(), thread.end());
  std::sort(process.begin(), process.end());
  const double median = wall[wall.size() / 2];
  std::printf("read-all of a Pt100 configuration: %d transfers%s\n", floor.Transfers,
              complete ? "" : " (NOT COMPLETE)");
  std::printf("  floor %.0f ms (request during the pauses: %.0f ms)\n", floor.Serial, floor.Overlapped);
  std::printf("  wall min %.0f, median %.0f, max %.0f ms (median %.2f x floor, %.2f x the overlapped one)\n",
              wall.front(), median, wall.back(), median / floor.Serial, median / floor.Overlapped);
  std::printf("  CPU median: program thread %.0f ms (%.1f %% of the wall time), whole process %.0f ms\n",
              thread[thread.size() / 2], 100.0 * thread[thread.size() / 2] / median, process[process.size() / 2]);
  return 0;
}
