#pragma once
// The line's own schedule for the transfers a fake transmitter heard: what a
// sequence cannot take less than on a real line at 1200 Bd, 11 bits per byte.
// One transfer is the pause before the connect, the request's line time, and
// then the longer of the transport's pauses after the send and the
// transmitter's turnaround followed by the reply's line time (the reply may
// start while the program still pauses; the program sees it when it is
// complete). A sequence's own pauses come on top.
//
// The program's time beyond the schedule is what the serial component, the
// connects and the program's own work add.

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fake/heard.h"
#include "fake/transmitter_emulation.h"

inline constexpr double kPauseBeforeConnectMs = 20;
inline constexpr double kPausesAfterSendMs = 25 + 40;  // before RTS drops, before the wait
inline constexpr int kReplyOverhead = 5 + 1 + 5 + 1 + 1 + 2 + 1;  // preamble .. status, checksum

// Between the end of a request and the start of its reply, as a transmitter
// takes to decode the request and key its own modem. It varies from request
// to request; one fixed turnaround would meet the program's timing at one
// phase only, so a benchmark runs at each of these (50 ms on average) unless
// turnarounds are given on its command line.
inline const std::vector<int> kTurnaroundsMs{20, 35, 50, 65, 80};

// The turnarounds given from argument `first` on, else kTurnaroundsMs.
inline std::vector<int> TurnaroundsFrom(int argc, char** argv, int first) {
  std::vector<int> given;
  for (int i = first; i < argc; ++i) given.push_back(std::max(0, std::atoi(argv[i])));
  return given.empty() ? kTurnaroundsMs : given;
}

struct LineSchedule {
  double Ms = 0;
  int Transfers = 0;
};

inline LineSchedule ScheduleOf(const TransmitterEmulation& fake, double turnaroundMs, double sequencePausesMs = 0) {
  LineSchedule schedule{sequencePausesMs, 0};
  for (const QByteArray& frame : fake.Requests()) {
    const HeardRequest r = Heard(frame);
    const double requestMs = frame.size() * TransmitterEmulation::kPacedByteMs;
    const double replyMs =
        (kReplyOverhead + (r.Command == kReadEeprom ? r.Count : 0)) * TransmitterEmulation::kPacedByteMs;
    schedule.Ms += kPauseBeforeConnectMs + requestMs + std::max(kPausesAfterSendMs, turnaroundMs + replyMs);
    ++schedule.Transfers;
  }
  return schedule;
}

// The wall times of a sequence at several turnarounds against their
// schedules: one line per turnaround, then the whole.
class ScheduleReport {
 public:
  void Add(int turnaroundMs, const LineSchedule& schedule, double wallMedianMs) {
    std::printf("  turnaround %2d ms: %d transfers, schedule %.0f ms, wall median %.0f ms, %.3f x schedule\n",
                turnaroundMs, schedule.Transfers, schedule.Ms, wallMedianMs, wallMedianMs / schedule.Ms);
    scheduleMs_ += schedule.Ms;
    wallMs_ += wallMedianMs;
  }
  void PrintTotal() const {
    std::printf("  all turnarounds: wall %.0f ms against a schedule of %.0f ms, %.3f x schedule\n", wallMs_,
                scheduleMs_, wallMs_ / scheduleMs_);
  }

 private:
  double scheduleMs_ = 0;
  double wallMs_ = 0;
};

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}
