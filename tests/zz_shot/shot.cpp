/*
 * Saves pictures of Form1 and, after a click on Mereni, of Form3 under /tmp; it asserts nothing.
 */
#include <QtTest>
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/program.h"
class Shot : public QObject { Q_OBJECT
 private slots:
  void shot() {
    CreateWindows();
    Form1->Show();
    QTest::qWait(200);
    Form1->grab().save("/tmp/main.png");
    Form1->Mereni->click();
    QTest::qWait(200); Form3->grab().save("/tmp/form3.png");
    DestroyWindows();
  }
};
QTEST_MAIN(Shot)
#include "shot.moc"
