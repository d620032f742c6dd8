// The method dialog as the user sees it at its creation size: every text
// fits the space its control gives it, the points just read are in view, and
// the header stays in view however far the rows scroll.

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include "lin/methoddialog.h"
#include "lin/pointfile.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

namespace {

// Points with measured values of several digits, so that a cut first digit
// would show: x = 80 + 1.25 i, y = 10 i.
QByteArray points(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i)
    text += QByteArray::number(80 + 1.25 * i) + ' ' + QByteArray::number(10 * i) + '\n';
  return text;
}

// Whether `text` fits into `space`, broken into lines at word boundaries
// where `wrap` allows, else on one line.
bool Fits(const QFontMetrics& metrics, const QString& text, const QRect& space, bool wrap) {
  const int flags = Qt::TextShowMnemonic | (wrap ? Qt::TextWordWrap : 0);
  const QRect needed = metrics.boundingRect(QRect(0, 0, space.width(), QWIDGETSIZE_MAX), flags, text);
  return needed.width() <= space.width() && needed.height() <= space.height();
}

QString Describe(const QString& text, const QRect& space) {
  return QStringLiteral("'%1' in %2 x %3").arg(text).arg(space.width()).arg(space.height());
}

}  // namespace

class MethodDialogLayoutTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  TForm* main_ = nullptr;
  TOpenDialog dialog_;

  // Reads a file of `count` points through the chooser; the dialog opens.
  void open(int count) {
    const QString path = dir_.filePath(QStringLiteral("points%1.txt").arg(count));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(points(count));
    file.close();
    DialogRecorder recorder;
    recorder.FileAnswers.push_back(path);
    ChoosePointFile(dialog_, *main_);
    QCOMPARE(recorder.Take(), QStringList{});
    QCOMPARE(GridPointCount, count);
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    SetDecimalSeparator(QLatin1Char('.'));
    main_ = new TForm();
    main_->SetCaption(QStringLiteral("main"));
    Form4 = new TForm4();
    Form4->BindMainWindow(main_, &dialog_);
  }
  void cleanupTestCase() {
    delete Form4;
    Form4 = nullptr;
    delete main_;
  }
  void cleanup() { Form4->Close(); }

  void textsFitAtTheCreationSize_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("3 points") << 3;
    QTest::newRow("100 points") << 100;
  }
  void textsFitAtTheCreationSize() {
    QFETCH(int, count);
    open(count);
    QCOMPARE(Form4->size(), QSize(716, 559));
    QStringList cut;

    // The grid: no sideways scrolling, and each text within its cell.
    TStringGrid* grid = Form4->StringGrid1;
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(grid->columnViewportPosition(0), 0);
    QCOMPARE(grid->ColWidth(0) + grid->ColWidth(1), grid->viewport()->width());
    const int headerMargin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int col = 0; col < 2; ++col) {
      const QRect header = grid->CellRect(col, 0).adjusted(headerMargin, 0, -headerMargin, 0);
      const QString caption = grid->Cell(col, 0);
      if (!Fits(grid->horizontalHeader()->fontMetrics(), caption, header, true)) cut << Describe(caption, header);
      for (int row = 1; row <= count; ++row) {
        const QRect cell(0, 0, grid->ColWidth(col) - 2 * cellMargin, grid->RowHeight(row));
        const QString text = grid->Cell(col, row);
        QVERIFY(!text.isEmpty());
        if (!Fits(grid->fontMetrics(), text, cell, false)) cut << Describe(text, cell);
      }
    }

    // The method box: its caption, and each item whole inside the frame.
    TRadioGroup* method = Form4->Zpus_lin;
    if (!Fits(method->fontMetrics(), method->Caption(), method->rect(), false))
      cut << Describe(method->Caption(), method->rect());
    for (int i = 0; i < method->Count(); ++i) {
      TRadioItem* item = method->Button(i);
      if (!method->contentsRect().contains(item->geometry()))
        cut << QStringLiteral("item %1 leaves the frame").arg(i);
      if (!Fits(item->fontMetrics(), item->text(), item->TextSpace(), item->WordWrap()))
        cut << Describe(item->text(), item->TextSpace());
    }

    // The degree and the buttons.
    if (!Fits(Form4->pstup->fontMetrics(), Form4->pstup->Caption(), Form4->pstup->rect(), false))
      cut << Describe(Form4->pstup->Caption(), Form4->pstup->rect());
    for (TButton* button : {Form4->OK, Form4->Jiny}) {
      if (!Fits(button->fontMetrics(), button->Caption(), button->CaptionSpace(), button->WordWrap()))
        cut << Describe(button->Caption(), button->CaptionSpace());
    }

    // Nothing leaves the window or covers another control.
    const QList<QWidget*> controls = {grid, method, Form4->pstup, Form4->stup_p, Form4->OK, Form4->Jiny};
    for (int i = 0; i < controls.size(); ++i) {
      if (!Form4->rect().contains(controls[i]->geometry())) cut << QStringLiteral("control %1 leaves the window").arg(i);
      for (int j = i + 1; j < controls.size(); ++j)
        if (controls[i]->geometry().intersects(controls[j]->geometry()))
          cut << QStringLiteral("controls %1 and %2 overlap").arg(i).arg(j);
    }
    QCOMPARE(cut, QStringList{});
  }

  void pointsJustReadAreInViewWhenTheDialogOpens() {
    open(3);
    TStringGrid* grid = Form4->StringGrid1;
    QCOMPARE(grid->TopRow(), 1);
    // The first point directly below the header, and the others as whole.
    QCOMPARE(grid->CellRect(0, 1).top(), grid->CellRect(0, 0).bottom() + 1);
    const int height = grid->CellRect(0, 1).height();
    QVERIFY(height > 0);
    for (int row = 2; row <= 3; ++row) QCOMPARE(grid->CellRect(0, row).height(), height);
    // The selected cell stays where it is, out of view below.
    QCOMPARE(grid->Row(), 99);
    QVERIFY(grid->CellRect(1, 99).isEmpty());
  }

  void headerStaysInViewAtTheLastRow() {
    open(100);
    TStringGrid* grid = Form4->StringGrid1;
    grid->SetTopRow(100);
    QVERIFY(!grid->CellRect(1, 100).isEmpty());
    QVERIFY(grid->CellRect(0, 1).isEmpty());
    for (int col = 0; col < 2; ++col) {
      const QRect header = grid->CellRect(col, 0);
      QCOMPARE(header.height(), grid->RowHeight(0));
      QCOMPARE(header.top(), grid->frameWidth());
    }
    QCOMPARE(grid->Cell(1, 0), QStringLiteral("Požadovaná hodnota po linearizaci"));
  }
};

QTEST_MAIN(MethodDialogLayoutTest)
#include "tst_methoddialog_layout.moc"
