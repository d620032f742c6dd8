#pragma once
// Errors of the platform layer. Every event handler runs inside RunGuarded, so
// an error that escapes a handler ends up in the error box and the program goes
// on with the next event.

#include <QString>

#include <functional>
#include <stdexcept>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const QString& message)
      : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

// A text that is no number, an integer out of range.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A failed operation on a text file; ErrorCode follows the run-time library's
// numbering (2 file not found, 3 path not found, 5 access denied, 100 read past
// the end, 101 write failed, 103 file not open, 104 not open for input,
// 105 not open for output, 106 invalid numeric input).
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode;
};

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// Runs an event handler; any error it lets escape is shown in the error box
// and swallowed. An Exception shows its own message; any other error (a
// bounds check, a failed allocation, an error of no known type) the text
// that UnexpectedErrorText gives it.
void RunGuarded(const std::function<void()>& handler);

// ---- process-wide state: the words for errors that are none of ours
// Called with the error, or with nullptr for one that is no std::exception.
// The program sets its own words; unset, the error's own text is shown.
using UnexpectedErrorTextFn = std::function<QString(const std::exception* error)>;
extern UnexpectedErrorTextFn UnexpectedErrorText;
void ResetUnexpectedErrorText();
