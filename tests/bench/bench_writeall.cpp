// Timing of a complete "&Uložit vše do převodníku" against the fake
// transmitter behind a pseudo-terminal, paced at 1200 Bd, for a Pt100 with a
// polynomial (firmware 12) and a thermocouple with a segment table (firmware
// 13): wall time against the floor of the protocol (bench/protocol_floor.h,
// plus the base block's pause), and the CPU time the program used.
// Run: build/tests/bench/bench_writeall [repetitions]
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

void Measure(const char* name, const WindowConfig& config, int firmware, int repetitions) {
  std::vector<double> wall, thread, process;
  ProtocolFloor floor;
  bool complete = true;
  for (int i = 0; i < repetitions; ++i) {
    WriteAllFixture x;
    x.Open();
    FakeTransmitter fake;
    fake.AttachToPorts(1, 1);
    fake.SetPacing(true);
    WriteAllFixture::PrepareTransmitter(fake, firmware);
    x.Enter(config);
    fake.ClearRequests();
    ResetDefaultImage();  // the base block pauses as in the program

    QElapsedTimer timer;
    const double threadBefore = ThreadCpuMs();
    const double processBefore = ProcessCpuMs();
    timer.start();
    x.Click();
    wall.push_back(timer.nsecsElapsed() / 1e6);
    thread.push_back(ThreadCpuMs() - threadBefore);
    process.push_back(ProcessCpuMs() - processBefore);
    floor = FloorOf(fake, kBaseBlockPauseMs);
    complete = complete && x.w.F->Prenos->Position() == 100;
    x.Close();
  }
  std::sort(wall.begin(), wall.end());
  std::sort(thread.begin(), thread.end());
  std::sort(process.begin(), process.end());
  const double median = wall[wall.size() / 2];
  std::printf("%s: %d transfers%s\n", name, floor.Transfers, complete ? "" : " (NOT COMPLETE)");
  std::printf("  floor %.0f ms (request during the pauses: %.0f ms)\n", floor.Serial, floor.Overlapped);
  std::printf("  wall min %.0f, median %.0f, max %.0f ms (median %.2f x floor, %.2f x the overlapped one)\n",
              wall.front(), median, wall.back(), median / floor.Serial, median / floor.Overlapped);
  std::printf("  CPU median: program thread %.0f ms (%.1f %% of the wall time), whole process %.0f ms\n",
              thread[thread.size() / 2], 100.0 * thread[thread.size() / 2] / median, process[process.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  Measure("Pt100 polynomial, firmware 12", Pt100("0", "150"), 12, repetitions);
  Measure("thermocouple K segment table, firmware 13",
          Thermocouple(QStringLiteral("termočlánek K"), QStringLiteral("interní studený konec"),
                       QStringLiteral("linearizováno")),
          13, repetitions);
  return 0;
}
