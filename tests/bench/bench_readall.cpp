// Timing of a complete "&Přečíst z převodníku" of a Pt100 configuration (every
// read but the sense resistor's and the point file's line) against the fake
// transmitter behind a pseudo-terminal, paced at 1200 Bd, through the real
// main window, at several turnarounds of the transmitter: wall time against
// the line's own schedule (bench/protocol_floor.h; the read-all has no pauses
// of its own), and the CPU time the program used.
// Run: build/tests/bench/bench_readall [repetitions [turnaround ms ...]]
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
  const std::vector<int> turnaroundsMs = TurnaroundsFrom(argc, argv, 2);

  WindowFixture w;
  w.Open();
  w.F->RadioGroup1->SetItemIndex(0);
  FakeTransmitter fake;
  fake.AttachToPorts(1, 1);
  fake.SetPacing(true);
  Load(fake, TransmitterImage{});

  std::printf("read-all of a Pt100 configuration\n");
  ScheduleReport report;
  std::vector<double> wall, thread, process;
  bool complete = true;
  for (int turnaroundMs : turnaroundsMs) {
    fake.SetReplyDelayMs(turnaroundMs);
    std::vector<double> wallHere;
    LineSchedule schedule;
    for (int i = 0; i < repetitions; ++i) {
      fake.ClearRequests();
      QElapsedTimer timer;
      const double threadBefore = ThreadCpuMs();
      const double processBefore = ProcessCpuMs();
      timer.start();
      w.F->Precist->click();
      wallHere.push_back(timer.nsecsElapsed() / 1e6);
      wall.push_back(wallHere.back());
      thread.push_back(ThreadCpuMs() - threadBefore);
      process.push_back(ProcessCpuMs() - processBefore);
      schedule = ScheduleOf(fake, turnaroundMs);
      complete = complete && w.F->Prenos->Position() == 100 && w.Boxes->Texts().isEmpty();
    }
    report.Add(turnaroundMs, schedule, Median(wallHere));
  }
  w.Close();

  report.PrintTotal();
  if (!complete) std::printf("  NOT COMPLETE\n");
  std::printf("  CPU median: program thread %.0f ms (%.1f %% of the wall time), whole process %.0f ms\n",
              Median(thread), 100.0 * Median(thread) / Median(wall), Median(process));
  return 0;
}
