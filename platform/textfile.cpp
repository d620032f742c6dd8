/*
 * Handles code page 1250 text over two separate data paths: reading loads the whole file into
 * data_ and moves pos_ through it, while writing sends converted bytes to the QFile held in file_.
 * mode_ decides which calls are allowed, and the require functions check it before either path is
 * touched. A caller binds a name with Assign, opens with Reset or Rewrite and ends with Close,
 * after which the same object can be opened again.
 */
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "codepage.h"
#include "exceptions.h"
#include "numtext.h"

namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kWriteFailed = 101;
constexpr int kFileNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr int kInvalidNumber = 106;

constexpr char kCtrlZ = 0x1A;

// Why a file could not be opened, in the run-time library's numbering.
int OpenFailure(const QString& name, bool forReading) {
  if (name.isEmpty()) return kFileNotFound;
  const QFileInfo info(name);
  // A missing directory is reported before the file itself is looked at; whatever passes these
  // checks, such as a directory given as the name, counts as access denied.
  if (!info.absoluteDir().exists()) return kPathNotFound;
  if (forReading && !info.exists()) return kFileNotFound;
  return kAccessDenied;
}

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A number is at most 64 characters; what follows is the next token.
constexpr qsizetype kLongestNumber = 64;

}  // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() {
  if (file_) file_->close();
}

void TextFile::Assign(const QString& fileName) { name_ = fileName; }

bool TextFile::IsOpen() const { return mode_ != Mode::Closed; }

void TextFile::Rewrite() {
  if (IsOpen()) Close();
  auto file = std::make_unique<QFile>(name_);
  if (name_.isEmpty() || QFileInfo(name_).isDir() ||
      !file->open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EInOutError(OpenFailure(name_, false));
  // The object takes the file over only once it is open, so a failed Rewrite leaves it closed with
  // file_ empty.
  file_ = std::move(file);
  data_.clear();
  pos_ = 0;
  mode_ = Mode::Output;
}

void TextFile::Reset() {
  if (IsOpen()) Close();
  // This handle is local and closes on return; in input mode file_ stays null and later changes on
  // disk are not seen.
  QFile file(name_);
  if (name_.isEmpty() || QFileInfo(name_).isDir() || !file.open(QIODevice::ReadOnly))
    throw EInOutError(OpenFailure(name_, true));
  data_ = file.readAll();
  // Ctrl-Z ends a text file.
  const qsizetype end = data_.indexOf(kCtrlZ);
  // For the bytes A, B, Ctrl-Z, C the index is 2 and only AB stays, so the readers can take
  // data_.size() as the end.
  if (end >= 0) data_.truncate(end);
  pos_ = 0;
  mode_ = Mode::Input;
}

void TextFile::Close() {
  if (!IsOpen()) throw EInOutError(kFileNotOpen);
  // The flush result is kept and thrown last, so even a failing Close leaves the object closed and
  // reusable.
  bool flushed = true;
  if (file_) {
    flushed = file_->flush();
    file_->close();
    file_.reset();
  }
  data_.clear();
  pos_ = 0;
  mode_ = Mode::Closed;
  if (!flushed) throw EInOutError(kWriteFailed);
}

void TextFile::requireInput() {
  if (mode_ == Mode::Closed) throw EInOutError(kFileNotOpen);
  if (mode_ != Mode::Input) throw EInOutError(kNotOpenForInput);
}

void TextFile::requireOutput() {
  if (mode_ == Mode::Closed) throw EInOutError(kFileNotOpen);
  if (mode_ != Mode::Output) throw EInOutError(kNotOpenForOutput);
}

void TextFile::Write(const QString& text) {
  requireOutput();
  const QByteArray bytes = ToCp1250(text);
  if (file_->write(bytes) != bytes.size()) throw EInOutError(kWriteFailed);
}

void TextFile::WriteLn(const QString& line) {
  requireOutput();
  const QByteArray bytes = ToCp1250(line) + QByteArrayLiteral("\r\n");
  if (file_->write(bytes) != bytes.size()) throw EInOutError(kWriteFailed);
}

// Without the cast, byte 0xFF would be -1 where char is signed and pass for the end of the data.
int TextFile::peek() { return pos_ < data_.size() ? static_cast<unsigned char>(data_.at(pos_)) : -1; }

int TextFile::get() {
  const int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

QString TextFile::ReadLn() {
  requireInput();
  const qsizetype start = pos_;
  while (peek() >= 0 && !IsLineEnd(peek())) ++pos_;
  const QString line = FromCp1250(data_.mid(start, pos_ - start));
  // After "A" CR LF, get takes the CR and the LF is stepped over, leaving pos_ at 3. At the end of
  // the data get moves nothing.
  if (get() == '\r' && peek() == '\n') ++pos_;
  return line;
}

void TextFile::SkipLine() { ReadLn(); }

QString TextFile::Read(int count) {
  requireInput();
  const qsizetype start = pos_;
  while (pos_ - start < count && peek() >= 0 && !IsLineEnd(peek())) ++pos_;
  // The line end stays unread, so further calls return empty text until ReadLn or another reader
  // passes it.
  return FromCp1250(data_.mid(start, pos_ - start));
}

QString TextFile::ReadChars(int count) {
  requireInput();
  // A negative length would make mid return everything up to the end, hence the lower bound of 0.
  const QByteArray chars = data_.mid(pos_, std::max(0, count));
  pos_ += chars.size();
  return FromCp1250(chars);
}

long double TextFile::ReadReal(QChar alsoPoint) {
  requireInput();
  while (peek() >= 0 && peek() <= ' ') ++pos_;
  if (peek() < 0) return 0;
  const qsizetype start = pos_;
  while (peek() > ' ' && pos_ - start < kLongestNumber) ++pos_;
  const QString token = FromCp1250(data_.mid(start, pos_ - start));
  long double value = 0;
  // The token is already consumed here, so after a 106 the next read starts behind it.
  if (!TryStrToFloatWith(token, QLatin1Char('.'), value) &&
      (alsoPoint.isNull() || !TryStrToFloatWith(token, alsoPoint, value)))
    throw EInOutError(kInvalidNumber);
  return value;
}

bool TextFile::Eof() {
  requireInput();
  return pos_ >= data_.size();
}

QStringList TextFile::ReadLines() {
  requireInput();
  const QStringList lines = TextLines(data_.mid(pos_));
  pos_ = data_.size();
  return lines;
}

QStringList TextLines(const QByteArray& bytes) {
  qsizetype end = bytes.indexOf(kCtrlZ);
  if (end < 0) end = bytes.size();
  QStringList lines;
  qsizetype pos = 0;
  while (pos < end) {
    const qsizetype start = pos;
    while (pos < end && !IsLineEnd(bytes.at(pos))) ++pos;
    lines.append(FromCp1250(bytes.mid(start, pos - start)));
    // For CR LF this steps onto the LF and the next line steps past it; a lone CR or LF needs just
    // the second step.
    if (pos < end && bytes.at(pos) == '\r' && pos + 1 < end && bytes.at(pos + 1) == '\n') ++pos;
    if (pos < end) ++pos;
  }
  return lines;
}

QStringList NumberTokens(const QString& line) {
  QStringList tokens;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    while (i < n && line.at(i).unicode() <= ' ') ++i;
    const qsizetype start = i;
    while (i < n && line.at(i).unicode() > ' ' && i - start < kLongestNumber) ++i;
    if (i > start) tokens.append(line.mid(start, i - start));
  }
  return tokens;
}
