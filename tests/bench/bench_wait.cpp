// How the message wait behaves: the processor time it takes while nothing
// happens (it must sleep, not spin) and how soon it wakes for an event.
// Built with the tests but not run by ctest; prints its figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

#include "platform/application.h"
#include "platform/numtext.h"

namespace {

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void IdleWait(const char* label, int calls, int boundMs) {
  QElapsedTimer wall;
  const double cpu0 = CpuMs();
  wall.start();
  for (int i = 0; i < calls; ++i) Application::WaitForMessages(boundMs);
  std::printf("%-44s %4d x %2d ms: wall %7.1f ms, cpu %6.1f ms\n", label, calls, boundMs,
              double(wall.nsecsElapsed()) / 1e6, CpuMs() - cpu0);
}

void WakeLatency() {
  // An event from another thread (as a serial port's data would come) while
  // the wait is bounded far beyond it.
  double worst = 0;
  double total = 0;
  const int rounds = 50;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer wall;
    bool arrived = false;
    QThread* sender = QThread::create([&] {
      QThread::msleep(2);
      QMetaObject::invokeMethod(qApp, [&] { arrived = true; }, Qt::QueuedConnection);
    });
    sender->start();
    wall.start();
    while (!arrived) Application::WaitForMessages(200);
    const double ms = double(wall.nsecsElapsed()) / 1e6 - 2.0;
    total += ms;
    if (ms > worst) worst = ms;
    sender->wait();
    delete sender;
  }
  std::printf("%-44s mean %.2f ms, worst %.2f ms after the event\n", "wake for a cross-thread event", total / rounds,
              worst);
}

void NumberTexts() {
  QElapsedTimer wall;
  wall.start();
  const int n = 200000;
  long double sum = 0;
  for (int i = 0; i < n; ++i) sum += StrToFloat(FloatToStr(i * 0.37L));
  std::printf("%-44s %.2f us per pair (checksum %.1f)\n\n", "FloatToStr + StrToFloat",
              double(wall.nsecsElapsed()) / 1e3 / n, double(sum));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Application::Initialize();
  IdleWait("idle wait, top level", 50, 10);
  IdleWait("idle wait, bound 1 ms", 200, 1);
  QTimer::singleShot(0, [] {
    // Inside an event handler, with a deferred deletion pending that this
    // nested level may not deliver.
    (new QObject)->deleteLater();
    IdleWait("idle wait, in a handler with deleteLater", 50, 10);
    WakeLatency();
    NumberTexts();
    QCoreApplication::quit();
  });
  return app.exec();
}
