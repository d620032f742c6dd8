#include "lin/pointfile.h"

#include <cmath>

#include "lin/methoddialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/numtext.h"

namespace {
constexpr int kMaxPoints = 100;

int t(long double value) { return static_cast<int>(std::trunc(value)); }

void showIoError(const EInOutError& error) {
  ShowInfo(QStringLiteral("Chyba c. ") + IntToStr(error.ErrorCode));
}

// Closes the point file; a failure is reported like every input/output error.
bool closePointFile() {
  try {
    PointFile.Close();
    return true;
  } catch (const EInOutError& error) {
    showIoError(error);
    return false;
  }
}

// Closes the file after an operation that has already failed, without a
// second message.
void closePointFileQuietly() {
  try {
    if (PointFile.IsOpen()) PointFile.Close();
  } catch (const EInOutError&) {
  }
}

void emptyGrid(TStringGrid& grid) {
  const int rowHeight = t(static_cast<long double>(grid.Height()) / 20);
  for (int row = 1; row <= kMaxPoints; ++row) {
    grid.SetRowHeight(row, rowHeight);
    grid.SetCell(0, row, QString());
    grid.SetCell(1, row, QString());
  }
  grid.SetCell(0, 0, QStringLiteral("Naměřená vstupní hodnota"));
  grid.SetCell(1, 0, QStringLiteral("Požadovaná hodnota po linearizaci"));
  grid.SelectCell(1, 99);
}

const QString kUnreadable = QStringLiteral("Špatně zadaná hodnota k linearizaci.");

// The n-th point into the tables and the grid.
void acceptPoint(TForm4& form, int n, long double x, long double y) {
  LinPointsMeasured[n] = x;
  LinPointsDesired[n] = y;
  form.StringGrid1->SetCell(0, n, FloatToStr(x));
  form.StringGrid1->SetCell(1, n, FloatToStr(y));
}

// A file that was read but cannot serve the fits: refused like an unreadable
// one, so that the caller sees FileOperationOk 0 and restores its choice.
void refuse(const QString& message, TForm& mainWindow) {
  ShowInfo(message);
  FileOperationOk = 0;
  closePointFileQuietly();
  Form4->Close();
  mainWindow.Show();
}

// The straight line through (y_1, x_1) and (y_n, x_n): measured value per
// desired value.
InverseLineT lineThroughEnds(int n) {
  InverseLineT line;
  line.Slope =
      (LinPointsMeasured[n] - LinPointsMeasured[1]) / (LinPointsDesired[n] - LinPointsDesired[1]);
  line.Intercept = LinPointsMeasured[1] - line.Slope * LinPointsDesired[1];
  return line;
}

// Why the n points just read cannot serve the fits and the line through the
// first and the last point, or an empty text when they can.
QString unusableReason(int n) {
  if (n < 2) return QStringLiteral("Linearizační soubor musí obsahovat alespoň 2 body.");
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(LinPointsMeasured[i]) || !std::isfinite(LinPointsDesired[i]))
      return QStringLiteral("Hodnoty linearizačního souboru jsou mimo rozsah.");
  }
  if (LinPointsDesired[n] == LinPointsDesired[1])
    return QStringLiteral(
        "První a poslední požadovaná hodnota linearizačního souboru se nesmějí rovnat.");
  const InverseLineT line = lineThroughEnds(n);
  if (!std::isfinite(line.Slope) || !std::isfinite(line.Intercept))
    return QStringLiteral("Hodnoty linearizačního souboru jsou mimo rozsah.");
  return {};
}
}  // namespace

bool PointFileReady() { return PointTablesReady; }

void SetUpPointFileDialog(TOpenDialog& dialog) {
  dialog.Title = QStringLiteral("Linearizační soubor");
  dialog.Filter = kTextFileFilter;
  dialog.InitialDir = QStringLiteral("\\zorvan_VKT\\linearizace");
}

void ChoosePointFile(TOpenDialog& dialog, TForm& mainWindow) {
  SetUpPointFileDialog(dialog);
  if (!dialog.Execute()) return;

  // The dialog is made at start-up; one made here for a caller that skipped
  // that still works, its Jiny rerunning this chooser.
  if (Form4 == nullptr) {
    Form4 = new TForm4();
    Form4->BindMainWindow(&mainWindow, &dialog);
  }
  TForm4& form = *Form4;
  form.ArrangeControls();
  emptyGrid(*form.StringGrid1);

  try {
    PointFile.Assign(dialog.FileName);
    PointFile.Reset();
  } catch (const EInOutError& error) {
    showIoError(error);
    return;
  }

  // From here on the tables are being replaced.
  PointTablesReady = false;
  form.Show();
  // The selected cell lies far down; the points being read are at the top,
  // and the user is to see them.
  form.StringGrid1->SetTopRow(1);
  int n = 0;
  LinPointCount = 0;

  QStringList lines;
  try {
    lines = PointFile.ReadLines();
  } catch (const EInOutError& error) {
    showIoError(error);
    closePointFileQuietly();
    return;
  }
  // Empty lines after the last point are what editors leave; they are no point.
  qsizetype lineCount = lines.size();
  while (lineCount > 0 && NumberTokens(lines.at(lineCount - 1)).isEmpty()) --lineCount;

  // A point is two numbers, the measured value first; the rest of the line
  // behind them is a comment. A line of one number takes the second from the
  // next line.
  bool measuredPending = false;
  long double x = 0;
  for (qsizetype index = 0; index < lineCount; ++index) {
    const int lineNumber = static_cast<int>(index + 1);
    const QStringList tokens = NumberTokens(lines.at(index));
    if (tokens.isEmpty()) {
      refuse(kUnreadable + QStringLiteral("\nŘádek %1 je prázdný; prázdné řádky smějí být jen na konci souboru.")
                               .arg(lineNumber),
             mainWindow);
      return;
    }
    qsizetype next = 0;
    while (next < tokens.size() && next < 2) {
      if (!measuredPending) {
        // A 101st point: the first hundred without the rest are not the file
        // the user chose, so it is refused like an unreadable one.
        if (n == kMaxPoints) {
          closePointFile();
          refuse(QStringLiteral("Maximální počet bodů pro linearizaci je 100."), mainWindow);
          return;
        }
        LinPointCount = static_cast<std::uint8_t>(LinPointCount + 1);
      }
      long double value = 0;
      if (!TryStrToFloatWith(tokens.at(next), QLatin1Char('.'), value)) {
        refuse(kUnreadable + QStringLiteral("\nŘádek %1: „%2“ není číslo.").arg(QString::number(lineNumber), tokens.at(next)),
               mainWindow);
        return;
      }
      ++next;
      if (!measuredPending) {
        x = value;
        measuredPending = true;
        continue;
      }
      acceptPoint(form, ++n, x, value);
      measuredPending = false;
      break;  // the rest of the line is skipped
    }
  }
  // A last point without its desired value reads it as 0, as at the end of
  // any text file.
  if (measuredPending) acceptPoint(form, ++n, x, 0);
  if (!closePointFile()) return;

  // The straight line through the first and the last point divides by the
  // difference of their desired values; a file that cannot give it is refused
  // before anything of it is taken as read.
  const QString reason = unusableReason(n);
  if (!reason.isEmpty()) {
    refuse(reason, mainWindow);
    return;
  }

  FileOperationOk = 1;
  GridPointCount = n;
  InverseLine = lineThroughEnds(n);
  PointTablesReady = true;

  form.Zpus_linChange(&form);
}
