#pragma once
// Text files in code page 1250, with the run-time library's behaviour that the
// point file and the configuration file rely on. Every failing operation throws
// EInOutError with its numeric code.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

// The tokens of one line as ReadReal takes them: runs of characters above 32,
// each cut after 64 characters.
QStringList NumberTokens(const QString& line);

// The lines of a text file's bytes as ReadLn reads them: ended by CR LF, LF or
// CR, the text ending at a Ctrl-Z; a last line without its end counts, an end
// at the very end starts no further line.
QStringList TextLines(const QByteArray& bytes);

class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void Assign(const QString& fileName);  // binds the name; opens nothing
  QString FileName() const { return name_; }

  void Rewrite();  // creates or empties the file and opens it for writing
  void Reset();    // opens the file for reading
  void Close();    // 103 when it is not open
  bool IsOpen() const;

  void WriteLn(const QString& line);  // the line and CR LF
  void Write(const QString& text);

  // The rest of the current line (ended by CR LF, LF or CR) and the line end.
  QString ReadLn();
  // Skips to the start of the next line.
  void SkipLine();
  // Up to `count` characters, stopping before a line end.
  QString Read(int count);
  // Exactly `count` characters, line-end characters counted like any other;
  // fewer at the end of the file.
  QString ReadChars(int count);
  // A number token with "." as the only point: line ends and characters below
  // 33 before it are skipped; the token ends at the next such character or
  // after 64 characters; at the end of the file the value is 0. A token that
  // is no number throws 106. With alsoPoint set, a token with that
  // character as its point reads too.
  long double ReadReal(QChar alsoPoint = QChar());
  // True at the end of the file (or at a Ctrl-Z).
  bool Eof();
  // Every line from here to the end of the file, as ReadLn reads them one by one.
  QStringList ReadLines();

 private:
  int peek();  // next byte or -1
  int get();
  void requireInput();
  void requireOutput();
  QString name_;
  std::unique_ptr<QFile> file_;
  QByteArray data_;  // the whole file when reading
  qsizetype pos_ = 0;
  enum class Mode { Closed, Input, Output } mode_ = Mode::Closed;
};
