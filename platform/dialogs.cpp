#include "dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "application.h"

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList qtParts;
  // Descriptions and patterns are read in pairs, and a last part without a partner is dropped:
  // "Text|*.txt|All" gives just "Text (*.txt)". An empty filter splits into a single part and
  // gives an empty string.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      // To Qt "*.*" means a name with a dot in it, so files without an extension would be hidden;
      // "*" shows them too.
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    const QString list = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
    // "Texty (*.txt)|*.txt" already names its pattern the way Qt reads it.
    const QString description = parts.at(i).trimmed();
    qtParts.append(description.endsWith(list) ? description : description + QLatin1Char(' ') + list);
  }
  return qtParts.join(QStringLiteral(";;"));
}

namespace {

// Where the dialog opens: the proposed file in the initial folder.
QString StartPath(const FileDialogRequest& request) {
  if (request.FileName.isEmpty()) return request.InitialDir;
  const QFileInfo proposed(request.FileName);
  // An absolute proposed name wins over the folder. A relative one is joined to it: "a.txt" in
  // "/data" opens at "/data/a.txt".
  if (proposed.isAbsolute() || request.InitialDir.isEmpty()) return request.FileName;
  return QDir(request.InitialDir).filePath(request.FileName);
}

QWidget* DialogParent() { return QApplication::activeWindow(); }

// A box opened while a mouse button was held on a button of the window (an
// exit handler that reports a bad value when the user clicks a button) takes
// the release for itself. That button would stay drawn pressed; once the
// press it came from has been delivered, it is let go without a click.
void ReleaseButtonsLeftDown() {
  // The zero delay puts this off until control is back in the event loop. With qApp as context the
  // call is dropped if the application goes first.
  QTimer::singleShot(0, qApp, [] {
    // While a mouse button is still held its release is yet to come, and that release ends the
    // press in the normal way.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isDown())
        button->setDown(false);
  });
}

int ShowBox(QMessageBox& box) {
  const int answer = box.exec();
  ReleaseButtonsLeftDown();
  return answer;
}

// Boxes need a widget application; a program without one (a command-line
// tool, a test without a recorder) gets the text on standard error and the
// cautious answer.
bool CanShowWindows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void WithoutWindows(const char* kind, const QString& text) {
  // The text is passed as an argument, not as the format, so a percent sign in it is printed as it
  // stands.
  qWarning("%s: %s", kind, qUtf8Printable(text));
}

class ScreenDialogs : public DialogBackend {
 public:
  void Information(const QString& text) override {
    if (!CanShowWindows()) return WithoutWindows("information", text);
    QMessageBox box(QMessageBox::Information, BoxCaption(), text, QMessageBox::Ok, DialogParent());
    ShowBox(box);
  }
  bool Confirmation(const QString& text) override {
    if (!CanShowWindows()) {
      WithoutWindows("confirmation (answered No)", text);
      return false;
    }
    QMessageBox box(QMessageBox::Question, BoxCaption(), text, QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return ShowBox(box) == QMessageBox::Yes;
  }
  void Error(const QString& text) override {
    if (!CanShowWindows()) return WithoutWindows("error", text);
    QMessageBox box(QMessageBox::Critical, BoxCaption(), text, QMessageBox::Ok, DialogParent());
    ShowBox(box);
  }
  std::optional<QString> OpenFileName(const FileDialogRequest& request) override {
    if (!CanShowWindows()) return std::nullopt;
    const QString name =
        QFileDialog::getOpenFileName(DialogParent(), request.Title, StartPath(request), QtFileFilter(request.Filter));
    if (name.isEmpty()) return std::nullopt;
    return name;
  }
  std::optional<QString> SaveFileName(const FileDialogRequest& request) override {
    if (!CanShowWindows()) return std::nullopt;
    const QFileDialog::Options options =
        request.ConfirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString name = QFileDialog::getSaveFileName(DialogParent(), request.Title, StartPath(request),
                                                      QtFileFilter(request.Filter), nullptr, options);
    if (name.isEmpty()) return std::nullopt;
    return name;
  }
};

ScreenDialogs& Screen() {
  // Built on first use, so a run in which a recorder is always installed never creates it.
  static ScreenDialogs screen;
  return screen;
}

DialogBackend* g_backend = nullptr;  // nullptr: the on-screen dialogs

FileDialogRequest Request(const QString& title, const QString& filter, const QString& initialDir,
                          const QString& defaultExt, const QString& fileName) {
  // The fields are filled by position and are all strings, so a changed order would still compile.
  // The folder is mapped here, which means every backend, a recorder included, sees the local
  // path.
  return FileDialogRequest{title, filter, LocalInitialDir(initialDir), defaultExt, fileName};
}

// The next scripted answer of a file dialog; none left is a cancel.
std::optional<QString> NextFileAnswer(std::deque<std::optional<QString>>& answers, int& unanswered) {
  if (answers.empty()) {
    ++unanswered;
    return std::nullopt;
  }
  // The front element may itself be nullopt, a scripted cancel that does not count as unanswered.
  // Its text is copied before pop_front destroys it.
  const QString* chosen = answers.front() ? &*answers.front() : nullptr;
  std::optional<QString> answer;
  if (chosen != nullptr) answer.emplace(*chosen);
  answers.pop_front();
  return answer;
}

// Whatever follows the last dot counts as an extension: "report.v2" has one, so no default is
// added to it.
bool HasExtension(const QString& path) { return !QFileInfo(path).suffix().isEmpty(); }

}  // namespace

void ShowInfo(const QString& text) { CurrentDialogBackend().Information(text); }
bool Confirm(const QString& text) { return CurrentDialogBackend().Confirmation(text); }
void ShowErrorBox(const QString& text) { CurrentDialogBackend().Error(text); }

QString BoxCaption() {
  if (!Application::Title().isEmpty()) return Application::Title();
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void SetDialogBackend(DialogBackend* backend) { g_backend = backend; }

DialogBackend& CurrentDialogBackend() { return g_backend != nullptr ? *g_backend : Screen(); }

QString LocalInitialDir(const QString& windowsPath) {
#ifdef Q_OS_WIN
  return windowsPath;
#else
  // An empty folder stays empty, which lets StartPath hand over the proposed name unchanged.
  if (windowsPath.isEmpty()) return windowsPath;
  // "C:\Data\Files" is reduced to "Data/Files" in the steps below. The leading slashes have to go,
  // because QDir::filePath returns an absolute path as it is and the lookup would leave the home
  // folder.
  QString relative = windowsPath;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // A drive ("C:") means nothing here; the folder is looked for under home.
  if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':') && relative.at(0).isLetter())
    relative.remove(0, 2);
  while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
  const QDir home = QDir::home();
  if (relative.isEmpty()) return home.path();
  const QString candidate = QDir::cleanPath(home.filePath(relative));
  // A plain file of that name does not count as a folder and leads to home as well.
  if (QFileInfo(candidate).isDir()) return candidate;
  return home.path();
#endif
}

bool TOpenDialog::Execute() {
  const std::optional<QString> chosen =
      CurrentDialogBackend().OpenFileName(Request(Title, Filter, InitialDir, DefaultExt, FileName));
  // FileName is still untouched here, and since it is also the proposed name, the next Execute
  // starts from the last choice.
  if (!chosen) return false;
  QString name = *chosen;
  // A name typed without its extension means the file that has the default one.
  if (!DefaultExt.isEmpty() && !HasExtension(name) && !QFileInfo::exists(name) &&
      QFileInfo::exists(name + QLatin1Char('.') + DefaultExt))
    name += QLatin1Char('.') + DefaultExt;
  FileName = name;
  return true;
}

bool TSaveDialog::Execute() {
  FileDialogRequest request = Request(Title, Filter, InitialDir, DefaultExt, FileName);
  request.ConfirmOverwrite = OverwritePrompt;
  const std::optional<QString> chosen = CurrentDialogBackend().SaveFileName(request);
  if (!chosen) return false;
  QString name = *chosen;
  if (!DefaultExt.isEmpty() && !HasExtension(name)) name += QLatin1Char('.') + DefaultExt;
  FileName = name;
  return true;
}

// ---------------------------------------------------------------- DialogRecorder

DialogRecorder::DialogRecorder() : previous_(g_backend) { SetDialogBackend(this); }

DialogRecorder::~DialogRecorder() {
  // Restores only while this recorder is still the current one, so a backend installed after it is
  // not pushed out.
  if (g_backend == this) SetDialogBackend(previous_);
}

void DialogRecorder::Information(const QString& text) { Entries.push_back({Kind::Information, text}); }

bool DialogRecorder::Confirmation(const QString& text) {
  // Recorded before the answer is looked up, so a box without a scripted answer still shows in
  // Entries.
  Entries.push_back({Kind::Confirmation, text});
  if (ConfirmAnswers.empty()) {
    ++Unanswered;
    return false;
  }
  const bool answer = ConfirmAnswers.front();
  ConfirmAnswers.pop_front();
  return answer;
}

void DialogRecorder::Error(const QString& text) { Entries.push_back({Kind::Error, text}); }

std::optional<QString> DialogRecorder::OpenFileName(const FileDialogRequest& request) {
  Entries.push_back({Kind::OpenFile, request.Title});
  // Entries keeps just the title; the whole request is stored here. Open and save dialogs draw on
  // the same answer queue, so answers must be scripted in the order the dialogs appear.
  FileRequests.push_back(request);
  return NextFileAnswer(FileAnswers, Unanswered);
}

std::optional<QString> DialogRecorder::SaveFileName(const FileDialogRequest& request) {
  Entries.push_back({Kind::SaveFile, request.Title});
  FileRequests.push_back(request);
  return NextFileAnswer(FileAnswers, Unanswered);
}

QStringList DialogRecorder::Texts() const {
  QStringList texts;
  for (const Entry& entry : Entries)
    if (entry.kind == Kind::Information || entry.kind == Kind::Confirmation || entry.kind == Kind::Error)
      texts.append(entry.text);
  return texts;
}

QStringList DialogRecorder::Take() {
  QStringList texts = Texts();
  Clear();
  return texts;
}

// The answer queues and Unanswered are left alone, so a script carries on across Take.
void DialogRecorder::Clear() {
  Entries.clear();
  FileRequests.clear();
}
