#pragma once
// Message boxes and file dialogs. They all go through one backend: on screen
// the Qt one; in tests a DialogRecorder that keeps every box in order and
// answers confirmations and file dialogs from a script.

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// The information box: the text and one OK button; modal.
void ShowInfo(const QString& text);
// The confirmation box: Yes and No; true only for Yes.
bool Confirm(const QString& text);
// The box in which an error that escaped an event handler is shown.
void ShowErrorBox(const QString& text);

// The caption of every box: the program's title (Application::SetTitle), else
// the program file's name without its extension.
QString BoxCaption();

struct FileDialogRequest {
  QString Title;
  QString Filter;      // "Description|pattern|Description|pattern"
  QString InitialDir;  // already mapped to a local folder
  QString DefaultExt;  // without the dot
  QString FileName;    // the name proposed
  bool ConfirmOverwrite = true;  // save: ask before an existing file is replaced
};

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  virtual void Information(const QString& text) = 0;
  virtual bool Confirmation(const QString& text) = 0;
  virtual void Error(const QString& text) = 0;
  // The chosen file's path, or nothing when the user cancelled.
  virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
};

// Qt's form of a filter written the Windows way:
// "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*)".
QString QtFileFilter(const QString& filter);

// Installs a backend (not owned); nullptr goes back to the on-screen one.
void SetDialogBackend(DialogBackend* backend);
DialogBackend& CurrentDialogBackend();

// Maps a folder written the Windows way ("\Data\Files") to a local
// one: on Windows as it stands, elsewhere the same path under the user's home
// folder when it exists there, else the home folder.
QString LocalInitialDir(const QString& windowsPath);

// The file-open and file-save dialogs.
class TOpenDialog {
 public:
  QString Title;
  QString Filter;
  QString InitialDir;
  QString DefaultExt;
  QString FileName;  // the last chosen file; kept when the user cancels
  bool Execute();
};

class TSaveDialog {
 public:
  QString Title;
  QString Filter;
  QString InitialDir;
  QString DefaultExt;  // appended when the chosen name has no extension
  QString FileName;
  bool OverwritePrompt = true;  // false: an existing file is replaced without a question
  bool Execute();
};

// For tests: records every box and answers from queues.
class DialogRecorder : public DialogBackend {
 public:
  enum class Kind { Information, Confirmation, Error, OpenFile, SaveFile };
  struct Entry {
    Kind kind;
    QString text;  // the box's text, or the file dialog's title
  };

  DialogRecorder();  // installs itself
  ~DialogRecorder() override;  // puts back the backend it replaced

  void Information(const QString& text) override;
  bool Confirmation(const QString& text) override;
  void Error(const QString& text) override;
  std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
  std::optional<QString> SaveFileName(const FileDialogRequest& request) override;

  // Answers used in order; when a queue is empty a confirmation is answered No
  // and a file dialog is cancelled (and Unanswered is counted).
  std::deque<bool> ConfirmAnswers;
  std::deque<std::optional<QString>> FileAnswers;

  std::vector<Entry> Entries;
  std::vector<FileDialogRequest> FileRequests;
  int Unanswered = 0;

  // The texts of the boxes (information, confirmation and error) in order.
  QStringList Texts() const;
  // The same, and forgets them.
  QStringList Take();
  void Clear();

 private:
  DialogBackend* previous_;
};
