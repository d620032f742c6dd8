/*
 * Turns whatever escapes a handler into an error box, catching Exception before its base
 * std::exception so that its own Message is shown.
 */
#include "exceptions.h"

#include "dialogs.h"

EInOutError::EInOutError(int code) : Exception(QStringLiteral("I/O error %1").arg(code)), ErrorCode(code) {}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowErrorBox(e.Message);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown error"));
  }
}
