// The linearisation pieces of the write-all that need no transmitter: the
// straight-segment table with its reversal, warning and failures, the spline
// as segment table, the degree for "ze souboru", the decimals code, the
// option byte and which linearisation writes which data.

#include <QtTest>

#include <vector>

#include "config/devicecodes.h"
#include "config/linearisation.h"
#include "config/state.h"
#include "config/write_all.h"
#include "lin/fitvars.h"
#include "lin/pointfile.h"
#include "lin/spline.h"
#include "platform/dialogs.h"
#include "platform/numtext.h"

using Points = std::vector<std::pair<double, double>>;
using Records = std::vector<std::array<float, 5>>;
// The aliases are needed here because the macro splits its argument at commas, and a bare
// std::pair<double, double> contains one. The declaration lets these types be stored in a test
// table column and fetched again.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(LinearisationPlan)

namespace {

// Each failing point list must give exactly this text, once, whatever the cause of the failure.
const QString kSegmentFailure =
    QString::fromUtf8("Nelze provést výpočet linearizace proložením lineárních úseků.");

// Fills the global point lists the way the computation reads them: numbered from 1, measured value
// first, desired value second. Entries past the new count are not cleared. The count is a byte, so
// more than 255 points would wrap.
void SetPoints(const Points& points) {
  LinPointCount = static_cast<std::uint8_t>(points.size());
  // The copy stops after 100 pairs although the count does not; the longest list used here has 22.
  for (std::size_t i = 0; i < points.size() && i < 100; ++i) {
    LinPointsMeasured[static_cast<int>(i) + 1] = points[i].first;
    LinPointsDesired[static_cast<int>(i) + 1] = points[i].second;
  }
}

// Puts the highest power first, after the start. Arrays are compared with ==, so coefficients must
// match exactly, whereas QCOMPARE on two single floats allows a small relative difference.
std::array<float, 5> AsArray(const SegmentRecordT& r) { return {r.Start, r.K3, r.K2, r.K1, r.K0}; }

// A table that no computation here produces, to see whether one changed it.
SegmentTableT Marked() {
  SegmentTableT table;
  // K0 carries the record's own number, so a record copied or moved to another place shows up as
  // well as an overwritten one.
  for (int r = 1; r <= kSegmentCount; ++r) table.Records[r] = {-1, -2, -3, -4, float(r)};
  table.EndKnot = -99;
  return table;
}

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// _data. The tests work on globals, so none may rely on what another left behind.
class TestLinearisation : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function and again before every data row, so points, table and FitError
  // from one row do not reach the next.
  void init() {
    ResetLinearisationState();
    SetDecimalSeparator(QChar('.'));
  }

  void straightSegments_data();
  void straightSegments();
  void reversalStaysInThePointLists();
  void failingPointListsLeaveTheTable_data();
  void failingPointListsLeaveTheTable();
  void anEarlierFitErrorDoesNotStopAGoodTable();
  void splineBecomesTheSegmentTable();
  void splineWithoutIntervalsLeavesTheTable();
  void firmwareByte_data();
  void firmwareByte();
  void degreeForThePointFile_data();
  void degreeForThePointFile();
  void displayDecimalsCode_data();
  void displayDecimalsCode();
  void optionByte_data();
  void optionByte();
  void linearisationPlan_data();
  void linearisationPlan();
};

void TestLinearisation::straightSegments_data() {
  QTest::addColumn<Points>("points");
  QTest::addColumn<Records>("records");  // the distinct leading records; the rest repeat the last
  QTest::addColumn<float>("endKnot");
  QTest::addColumn<QStringList>("boxes");

  // The slopes are (20 - 10) / (2 - 1) = 10 and (30 - 20) / (4 - 2) = 5. K0 is the desired value
  // at the start of the segment, and the end knot is the last measured value.
  const Records three{{1, 0, 0, 10, 10}, {2, 0, 0, 5, 20}};
  QTest::newRow("three points: two records, the rest copies of the second")
      << Points{{1, 10}, {2, 20}, {4, 30}} << three << 4.0f << QStringList{};
  QTest::newRow("the same points falling are reversed first")
      << Points{{4, 30}, {2, 20}, {1, 10}} << three << 4.0f << QStringList{};
  // Point 3 lies at 2, behind point 2 at 3, so the second slope is (3 - 2) / (2 - 3) = -1. The
  // message counts points from 1.
  QTest::newRow("a backward step is named and still built")
      << Points{{1, 0}, {3, 2}, {2, 3}, {4, 5}}
      << Records{{1, 0, 0, 1, 0}, {3, 0, 0, -1, 2}, {2, 0, 0, 1, 3}} << 4.0f
      << QStringList{QString::fromUtf8("Průběh vstupní křivky není prostý v bodě 3.   Vstupní křivka musí mít "
                                       "stále rostoucí charakteristiku !!!")};
  // Both point 3 (2 after 3) and point 5 (4.5 after 5) step back, yet a single box appears and
  // names 5.
  QTest::newRow("the last backward step is the one named")
      << Points{{1, 0}, {3, 0}, {2, 0}, {5, 0}, {4.5, 0}}
      << Records{{1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {5, 0, 0, 0, 0}} << 4.5f
      << QStringList{QString::fromUtf8("Průběh vstupní křivky není prostý v bodě 5.   Vstupní křivka musí mít "
                                       "stále rostoucí charakteristiku !!!")};
  QTest::newRow("two points: one real record") << Points{{0, 0}, {10, 100}} << Records{{0, 0, 0, 10, 0}} << 10.0f
                                               << QStringList{};
  Points twentyOne;
  Records twenty;
  // On squares, the slope from i to i + 1 is 2i + 1, for example 16 - 9 = 7 from 3 to 4. So each
  // record differs from the others and a shifted one is noticed.
  for (int i = 0; i <= 20; ++i) twentyOne.push_back({i, i * i});
  for (int i = 0; i < 20; ++i) twenty.push_back({float(i), 0, 0, float(2 * i + 1), float(i * i)});
  // The longest list accepted in these tests; one point more is among the failing lists.
  QTest::newRow("21 points: twenty real records") << twentyOne << twenty << 20.0f << QStringList{};
  // The expected slope, about 3.3333, is worked out in long double and cast to float once at the
  // end. Rounding the points first could change its last bit and fail the exact comparison.
  QTest::newRow("values are rounded to singles")
      << Points{{0.1, 1.0 / 3}, {0.3, 1}} << Records{{0.1f, 0, 0, float((1 - 1.0L / 3) / (0.3L - 0.1L)), 1.0f / 3}}
      << 0.3f << QStringList{};
}

void TestLinearisation::straightSegments() {
  QFETCH(Points, points);
  QFETCH(Records, records);
  QFETCH(float, endKnot);
  QFETCH(QStringList, boxes);
  // Must exist before the computation starts, so that the boxes it shows are recorded.
  DialogRecorder recorder;
  SetPoints(points);
  BuildStraightSegmentTable();
  // Holds for the rows with a backward step too: that warning does not count as a fit error.
  QCOMPARE(FitError, 0);
  for (int r = 1; r <= kSegmentCount; ++r) {
    // Turns the record number into an index from 0 and stops at the last expected record. With two
    // expected records, r = 5 gives min(4, 1) = 1, the second one. An empty list would make size()
    // - 1 wrap, so each row needs at least one record.
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(r - 1), records.size() - 1);
    QCOMPARE(AsArray(SegmentTable.Records[r]), records[k]);
  }
  QCOMPARE(SegmentTable.EndKnot, endKnot);
  QCOMPARE(recorder.Texts(), boxes);
}

// The reversal is done in the global lists themselves, not in a copy, so later readers see the
// points rising.
void TestLinearisation::reversalStaysInThePointLists() {
  DialogRecorder recorder;
  SetPoints({{4, 30}, {2, 20}, {1, 10}});
  BuildStraightSegmentTable();
  QCOMPARE(LinPointsMeasured[1], 1.0L);
  QCOMPARE(LinPointsDesired[3], 30.0L);
  // A second computation finds them rising and leaves them so.
  BuildStraightSegmentTable();
  QCOMPARE(LinPointsMeasured[1], 1.0L);
  // 10 is the slope from 1 to 2. Lists turned round again would begin with (20 - 30) / (2 - 4) =
  // 5.
  QCOMPARE(SegmentTable.Records[1].K1, 10.0f);
}

void TestLinearisation::failingPointListsLeaveTheTable_data() {
  QTest::addColumn<Points>("points");
  QTest::newRow("one point") << Points{{1, 1}};
  QTest::newRow("no point") << Points{};
  Points twentyTwo;
  // 22 points would need 21 segments.
  for (int i = 0; i < 22; ++i) twentyTwo.push_back({i, i});
  QTest::newRow("22 points") << twentyTwo;
  // The segment from 2 to 2 has no width, so its slope would divide by zero. The segment before it
  // is good, which makes this the row that would reveal a table written record by record.
  QTest::newRow("two equal neighbours") << Points{{1, 1}, {2, 2}, {2, 3}, {4, 4}};
  // Both coordinates fit a float, but the slope 1e30 / 1e-30 = 1e60 is far above the float maximum
  // of about 3.4e38.
  QTest::newRow("a slope no single holds") << Points{{0, 0}, {1e-30, 1e30}};
}

void TestLinearisation::failingPointListsLeaveTheTable() {
  QFETCH(Points, points);
  DialogRecorder recorder;
  SetPoints(points);
  // Marked before the call, so that even a partial write can be told from an untouched table.
  SegmentTable = Marked();
  BuildStraightSegmentTable();
  QCOMPARE(FitError, 1);
  QCOMPARE(recorder.Texts(), QStringList{kSegmentFailure});
  QVERIFY(SegmentTable == Marked());
}

// FitError starts at 1 and must end at 0: the computation sets the flag from its own result and
// does not give up because of an old one.
void TestLinearisation::anEarlierFitErrorDoesNotStopAGoodTable() {
  DialogRecorder recorder;
  FitError = 1;
  SetPoints({{1, 10}, {2, 20}});
  BuildStraightSegmentTable();
  QCOMPARE(FitError, 0);
  QCOMPARE(SegmentTable.EndKnot, 2.0f);
}

// The spline arrays count from 0 and the records from 1, so record r comes from interval r - 1. A
// becomes K0, B K1, C K2 and D K3. Record 3, for example, starts at 105 with K3 = 2.3333, K2 =
// -0.25, K1 = 2.25 and K0 = 2.
void TestLinearisation::splineBecomesTheSegmentTable() {
  DialogRecorder recorder;
  SplineIntervalCount = 20;
  // Twenty intervals have 21 knots; the last, 100 + 2.5 * 20 = 150, starts no record and becomes
  // the end knot.
  for (int i = 0; i <= 20; ++i) SplineKnots[i] = 100 + 2.5L * i;
  for (int i = 0; i < 20; ++i) {
    SplineCoeffA[i] = i;
    SplineCoeffB[i] = 0.25L + i;
    SplineCoeffC[i] = -0.125L * i;
    SplineCoeffD[i] = 1.0L / 3 + i;
  }
  BuildSegmentTable();
  for (int r = 1; r <= 20; ++r) {
    const int i = r - 1;
    QCOMPARE(AsArray(SegmentTable.Records[r]),
             (std::array<float, 5>{float(100 + 2.5L * i), float(1.0L / 3 + i), float(-0.125L * i), float(0.25L + i),
                                   float(i)}));
  }
  QCOMPARE(SegmentTable.EndKnot, 150.0f);
  QCOMPARE(recorder.Texts(), QStringList{});
}

// With a count of zero the table keeps its earlier content and the user gets a message, here a
// different one from that of the straight segments.
void TestLinearisation::splineWithoutIntervalsLeavesTheTable() {
  DialogRecorder recorder;
  SplineIntervalCount = 0;
  SegmentTable = Marked();
  BuildSegmentTable();
  QVERIFY(SegmentTable == Marked());
  QCOMPARE(recorder.Texts(), QStringList{QString::fromUtf8("Nepřípustný počet intervalů pro linearizační funkci.")});
}

// Only the stored values 0 and 255 are replaced by 12; 254 shows that the upper exception is a
// single value and not a range.
void TestLinearisation::firmwareByte_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("firmware");
  QTest::newRow("0 is 12") << 0 << 12;
  QTest::newRow("255 is 12") << 255 << 12;
  QTest::newRow("12") << 12 << 12;
  QTest::newRow("13") << 13 << 13;
  QTest::newRow("254") << 254 << 254;
}

void TestLinearisation::firmwareByte() {
  QFETCH(int, stored);
  QFETCH(int, firmware);
  QCOMPARE(int(FirmwareFromByte(static_cast<std::uint8_t>(stored))), firmware);
}

void TestLinearisation::degreeForThePointFile_data() {
  QTest::addColumn<int>("selected");
  QTest::addColumn<int>("degree");
  QTest::newRow("2 stays 2") << 2 << 2;
  QTest::newRow("8 stays 8") << 8 << 8;
  QTest::newRow("0 becomes 6") << 0 << 6;
  QTest::newRow("9 becomes 6") << 9 << 6;
}

// The degree is checked through the whole computation, so firmware, points and both ranges must be
// set first.
void TestLinearisation::degreeForThePointFile() {
  QFETCH(int, selected);
  QFETCH(int, degree);
  DialogRecorder recorder;
  FirmwareNumber = 13;
  SelectedDegree = selected;
  // Points on y = x * x. Ten of them are enough even for degree 8, which has nine coefficients.
  // Their desired values run from 0 to 81, the same span as the ranges set below.
  SetPoints({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}, {6, 36}, {7, 49}, {8, 64}, {9, 81}});
  FitRangeBegin = 0;
  FitRangeEnd = 81;
  RangeStart = 0;
  RangeEnd = 81;
  ComputeLinearisation(QStringLiteral("ze souboru"), MethodPolynomial);
  QCOMPARE(int(FitDegree), degree);
  QCOMPARE(int(LinearisationMode), 4);
}

void TestLinearisation::displayDecimalsCode_data() {
  QTest::addColumn<double>("end");
  QTest::addColumn<int>("code");
  QTest::newRow("10 has three") << 10.0 << 3;
  QTest::newRow("negative end has three") << -500.0 << 3;
  QTest::newRow("99 has three, as the two-digit ends below it") << 99.0 << 3;
  QTest::newRow("99.5 has two") << 99.5 << 2;
  QTest::newRow("500 has two") << 500.0 << 2;
  QTest::newRow("999 has two, as the three-digit ends below it") << 999.0 << 2;
  QTest::newRow("5000 has one") << 5000.0 << 1;
  QTest::newRow("9999 has one, as the four-digit ends below it") << 9999.0 << 1;
  QTest::newRow("20000 has none") << 20000.0 << 0;
}

void TestLinearisation::displayDecimalsCode() {
  QFETCH(double, end);
  QFETCH(int, code);
  QCOMPARE(int(DisplayDecimalsCode(end)), code);
}

// Bits 2 and 3 (0x0C) are set for a U/I input and cleared otherwise; the other bits keep the value
// read. So 0x85 | 0x0C = 0x8D, and 0x8D without 0x0C is 0x81.
void TestLinearisation::optionByte_data() {
  QTest::addColumn<int>("read");
  QTest::addColumn<bool>("ui");
  QTest::addColumn<int>("written");
  QTest::newRow("0x85 for a U/I input becomes 0x8D") << 0x85 << true << 0x8D;
  QTest::newRow("0x8D for Pt100 becomes 0x81") << 0x8D << false << 0x81;
  QTest::newRow("0x04 for Pt100 becomes 0x00") << 0x04 << false << 0x00;
  QTest::newRow("0xF3 for a U/I input becomes 0xFF") << 0xF3 << true << 0xFF;
}

void TestLinearisation::optionByte() {
  QFETCH(int, read);
  QFETCH(bool, ui);
  QFETCH(int, written);
  QCOMPARE(int(OptionByteFor(static_cast<std::uint8_t>(read), ui)), written);
}

// A plan names the data to write, then the progress number and the kind, either of which may be
// absent. Kind 0 is a real value: "nelinearizováno" has it, while "druhá odmocnina" on 12 has no
// kind at all.
void TestLinearisation::linearisationPlan_data() {
  QTest::addColumn<QString>("linearisation");
  QTest::addColumn<int>("firmware");
  QTest::addColumn<int>("method");
  QTest::addColumn<LinearisationPlan>("plan");
  using P = LinearisationPlan;
  QTest::newRow("linearizováno on 12: polynomial, 33, kind 1")
      << "linearizováno" << 12 << 0 << P{P::Polynomial, 33, 1};
  QTest::newRow("linearizováno on 13: spline table, 42, kind 2")
      << "linearizováno" << 13 << 1 << P{P::SplineTable, 42, 2};
  QTest::newRow("ze souboru method 0: polynomial, 42, kind 1") << "ze souboru" << 12 << 0 << P{P::Polynomial, 42, 1};
  QTest::newRow("ze souboru method 1: its table, no progress, kind 2")
      << "ze souboru" << 13 << 1 << P{P::PointTable, std::nullopt, 2};
  QTest::newRow("nelinearizováno: kind 0 only") << "nelinearizováno" << 13 << 0 << P{P::NoData, std::nullopt, 0};
  QTest::newRow("druhá odmocnina on 13: its table, 42, kind 2")
      << QString::fromUtf8("druhá odmocnina") << 13 << 0 << P{P::SplineTable, 42, 2};
  QTest::newRow("druhá odmocnina on 12: nothing")
      << QString::fromUtf8("druhá odmocnina") << 12 << 0 << P{P::NoData, std::nullopt, std::nullopt};
}

void TestLinearisation::linearisationPlan() {
  QFETCH(QString, linearisation);
  QFETCH(int, firmware);
  QFETCH(int, method);
  QFETCH(LinearisationPlan, plan);
  QVERIFY(PlanLinearisation(linearisation, static_cast<std::uint8_t>(firmware), method) == plan);
}

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included below it; without it the program does not link.
QTEST_MAIN(TestLinearisation)
#include "test_linearisation.moc"
