#include "exceptions.h"

#include "dialogs.h"

EInOutError::EInOutError(int code) : Exception(QStringLiteral("I/O error %1").arg(code)), ErrorCode(code) {}

UnexpectedErrorTextFn UnexpectedErrorText;

void ResetUnexpectedErrorText() { UnexpectedErrorText = nullptr; }

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    ShowErrorBox(e.Message);
  } catch (const std::exception& e) {
    ShowErrorBox(UnexpectedErrorText ? UnexpectedErrorText(&e) : QString::fromUtf8(e.what()));
  } catch (...) {
    ShowErrorBox(UnexpectedErrorText ? UnexpectedErrorText(nullptr) : QStringLiteral("Unknown error"));
  }
}
