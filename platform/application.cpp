#include "application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <cmath>

#include "numtext.h"

namespace {

// Qt's own texts (the standard buttons of the boxes, the file dialogs) in the
// user's language, as the system's own boxes would show them.
void LoadQtTranslations() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  auto* translator = new QTranslator(application);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace

namespace Application {

namespace {
QString title;
}  // namespace

void SetTitle(const QString& newTitle) { title = newTitle; }
QString Title() { return title; }

void Initialize() {
  InitNumberTexts();
  LoadQtTranslations();
}

int Run() { return QApplication::exec(); }

void ProcessMessages() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

void WaitForMessages(int boundMs) {
  if (boundMs < 0) boundMs = 0;
  if (QCoreApplication::instance() == nullptr) {
    QThread::msleep(static_cast<unsigned long>(boundMs));
    return;
  }
  // The timer is the bound: processEvents blocks until some event arrives,
  // the timer's own included, handles what is pending and returns.
  QTimer bound;
  bound.setSingleShot(true);
  bound.start(boundMs);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace Application

double TimeScale = 1.0;

int ScaledInterval(int milliseconds) {
  if (TimeScale == 1.0 || milliseconds <= 0) return milliseconds;
  return std::max(1, static_cast<int>(std::lround(milliseconds * TimeScale)));
}

unsigned ScaledPause(unsigned milliseconds) {
  if (TimeScale == 1.0) return milliseconds;
  return static_cast<unsigned>(std::lround(milliseconds * TimeScale));
}

void Sleep(unsigned milliseconds) {
  const unsigned pause = ScaledPause(milliseconds);
  if (pause > 0) QThread::msleep(pause);
}

TTimer::TTimer(QObject* parent, int intervalMs) : QObject(parent), interval_(intervalMs) {
  // A coarse timer may fire up to 5 % early: a 1000 ms time-out would end
  // after 950 ms. Like the system timer it stands for, this one never fires
  // before its interval has passed.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Fire(OnTimer, this); });
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  SetEnabled(enabled_);
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Like the system timer it stands for, a timer without an interval never fires.
  if (enabled_ && interval_ > 0)
    timer_.start(ScaledInterval(interval_));
  else
    timer_.stop();
}
