// Timing of a complete "&Uložit vše do převodníku" against the fake
// transmitter behind a pseudo-terminal, paced at 1200 Bd, for a Pt100 with a
// polynomial (firmware 12) and a thermocouple with a segment table (firmware
// 13), at several turnarounds of the transmitter: wall time against the
// line's own schedule (bench/protocol_floor.h, plus the base block's pause),
// and the CPU time the program used.
// Run: build/tests/bench/bench_writeall [repetitions [turnaround ms ...]]
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/protocol_floor.h"
#include "fake/fake_transmitter.h"
#include "ui/writeall_fixture.h"

namespace {

constexpr double kBaseBlockPauseMs = 100;

void Measure(const char* name, const WindowConfig& config, int firmware, int repetitions,
             const std::vector<int>& turnaroundsMs) {
  std::printf("%s\n", name);
  ScheduleReport report;
  std::vector<double> thread, process, wall;
  bool complete = true;
  for (int turnaroundMs : turnaroundsMs) {
    std::vector<double> wallHere;
    LineSchedule schedule;
    for (int i = 0; i < repetitions; ++i) {
      WriteAllFixture x;
      x.Open();
      FakeTransmitter fake;
      fake.AttachToPorts(1, 1);
      fake.SetPacing(true);
      fake.SetReplyDelayMs(turnaroundMs);
      WriteAllFixture::PrepareTransmitter(fake, firmware);
      x.Enter(config);
      fake.ClearRequests();
      ResetDefaultImage();  // the base block pauses as in the program

      QElapsedTimer timer;
      const double threadBefore = ThreadCpuMs();
      const double processBefore = ProcessCpuMs();
      timer.start();
      x.Click();
      wallHere.push_back(timer.nsecsElapsed() / 1e6);
      wall.push_back(wallHere.back());
      thread.push_back(ThreadCpuMs() - threadBefore);
      process.push_back(ProcessCpuMs() - processBefore);
      schedule = ScheduleOf(fake, turnaroundMs, kBaseBlockPauseMs);
      complete = complete && x.w.F->Prenos->Position() == 100;
      x.Close();
    }
    report.Add(turnaroundMs, schedule, Median(wallHere));
  }
  report.PrintTotal();
  if (!complete) std::printf("  NOT COMPLETE\n");
  std::printf("  CPU median: program thread %.0f ms (%.1f %% of the wall time), whole process %.0f ms\n",
              Median(thread), 100.0 * Median(thread) / Median(wall), Median(process));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
  const std::vector<int> turnaroundsMs = TurnaroundsFrom(argc, argv, 2);
  Measure("Pt100 polynomial, firmware 12", Pt100("0", "150"), 12, repetitions, turnaroundsMs);
  Measure("thermocouple K segment table, firmware 13",
          Thermocouple(QStringLiteral("termočlánek K"), QStringLiteral("interní studený konec"),
                       QStringLiteral("linearizováno")),
          13, repetitions, turnaroundsMs);
  return 0;
}
