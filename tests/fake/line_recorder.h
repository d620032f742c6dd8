#pragma once
// Records what the serial component does to the line while it exists, each
// call with the time it came, and writes it out as a short trace:
//
//   LineRecorder line;
//   ... one transaction ...
//   QCOMPARE(line.Trace(), "open DTR+ RTS- RTS+ sent:18 out:18 RTS- close");
//
// open/close the port, DTR+/DTR- and RTS+/RTS- the lines, sent:n the bytes
// handed to the system, out:n the end of the send (stalled:n when only n went
// out in time).

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/commport.h"

class LineRecorder {
 public:
  struct Entry {
    TLineEvent event;
    double atMs;  // since the recorder was made
  };

  LineRecorder() {
    clock_.start();
    TCommPortDriver::SetLineMonitor([this](const TLineEvent& event) {
      entries_.push_back({event, static_cast<double>(clock_.nsecsElapsed()) / 1e6});
    });
  }
  ~LineRecorder() { TCommPortDriver::SetLineMonitor(nullptr); }
  LineRecorder(const LineRecorder&) = delete;
  LineRecorder& operator=(const LineRecorder&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

  QString Trace() const {
    QStringList words;
    for (const Entry& entry : entries_) words << Word(entry.event);
    return words.join(QLatin1Char(' '));
  }

  // The time of the n-th (0 the first) event of a kind, or -1.
  double At(TLineEvent::Kind kind, int n = 0) const {
    for (const Entry& entry : entries_)
      if (entry.event.Event == kind && n-- == 0) return entry.atMs;
    return -1;
  }

 private:
  static QString Word(const TLineEvent& event) {
    const QString sign = event.On ? QStringLiteral("+") : QStringLiteral("-");
    switch (event.Event) {
      case TLineEvent::Kind::Opened: return QStringLiteral("open");
      case TLineEvent::Kind::Closed: return QStringLiteral("close");
      case TLineEvent::Kind::Dtr: return QStringLiteral("DTR") + sign;
      case TLineEvent::Kind::Rts: return QStringLiteral("RTS") + sign;
      case TLineEvent::Kind::Written: return QStringLiteral("sent:%1").arg(event.Bytes);
      case TLineEvent::Kind::Drained:
        return (event.On ? QStringLiteral("out:%1") : QStringLiteral("stalled:%1")).arg(event.Bytes);
    }
    return QStringLiteral("?");
  }

  QElapsedTimer clock_;
  std::vector<Entry> entries_;
};
