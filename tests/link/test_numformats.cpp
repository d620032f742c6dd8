// The transmitter's number formats: DeviceFloat both ways, the HART float of
// the primary value, and the placing of converted reals into the payload.

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "link/numformats.h"
#include "link/payload.h"
#include "link/transport.h"

namespace {

using Bytes = std::array<std::uint8_t, 4>;

// The tests compare bit patterns because QCOMPARE on two floats allows a small relative difference
// and takes -0.0 as equal to 0.0. Bits also tell one NaN from another.
std::uint32_t BitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }
float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Converts x to DeviceFloat and back, the way a writer and a later reader do.
float RoundTrip(float x) {
  const Bytes b = DeviceFloatBytes(x);
  return DeviceFloatToSingle(PackDeviceFloat(b[0], b[1], b[2], b[3]));
}

// The four bytes of a HART float, most significant first.
Bytes MsbFirst(std::uint32_t bits) {
  Bytes b{};
  // i = 0 shifts by 24 and i = 3 by 0, so 0x42C80000 becomes 42 C8 00 00 whatever the byte order
  // of the machine running the test.
  for (int i = 0; i <= 3; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * (3 - i)));
  return b;
}

// Gives QCOMPARE text to compare, so a failure prints both byte sequences; QtTest has no printer
// of its own for std::array.
QString Hex(const Bytes& b) {
  return QString::asprintf("%02X %02X %02X %02X", b[0], b[1], b[2], b[3]);
}

}  // namespace

// Lets a data table column carry Bytes and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand at global scope, outside the unnamed namespace that holds the
// alias.
Q_DECLARE_METATYPE(Bytes)

class TestNumFormats : public QObject {
  Q_OBJECT

 private slots:
  void deviceFloatWorkedExamples_data();
  void deviceFloatWorkedExamples();
  void roundTripIsExactForExponentsUpTo252();
  void exponentsFrom253ComeBackQuartered_data();
  void exponentsFrom253ComeBackQuartered();
  void negativeZeroKeepsItsSign();
  void subnormalKeepsExponentByteZero();
  void lowExponentBytesAreTakenAsTheyAre_data();
  void lowExponentBytesAreTakenAsTheyAre();
  void hartFloatWorkedExamples_data();
  void hartFloatWorkedExamples();
  void hartFloatTopByteSevenFAlwaysClamps();
  void putDeviceFloatPlacesFourBytes_data();
  void putDeviceFloatPlacesFourBytes();
  void putDeviceFloatOutsideSendBufWritesNothing_data();
  void putDeviceFloatOutsideSendBufWritesNothing();
  void bytesThenRealsLieBackToBack_data();
  void bytesThenRealsLieBackToBack();
};

void TestNumFormats::deviceFloatWorkedExamples_data() {
  QTest::addColumn<std::uint32_t>("singleBits");
  QTest::addColumn<Bytes>("deviceFloat");
  QTest::addColumn<std::uint32_t>("backBits");

  // Byte 0 is the single's exponent plus two, byte 1 has the sign in bit 7 above the top seven
  // mantissa bits, and bytes 2 and 3 hold the rest. 1.0 has exponent 127, stored as 129 = 0x81.
  QTest::newRow("1.0") << 0x3F800000u << Bytes{0x81, 0x00, 0x00, 0x00} << 0x3F800000u;
  QTest::newRow("-1.0") << 0xBF800000u << Bytes{0x81, 0x80, 0x00, 0x00} << 0xBF800000u;
  // Exponent 0 is not raised by two, so zero is four zero bytes and not 02 00 00 00.
  QTest::newRow("0.0") << 0x00000000u << Bytes{0x00, 0x00, 0x00, 0x00} << 0x00000000u;
  QTest::newRow("0.5") << 0x3F000000u << Bytes{0x80, 0x00, 0x00, 0x00} << 0x3F000000u;
  QTest::newRow("100.0") << 0x42C80000u << Bytes{0x87, 0x48, 0x00, 0x00} << 0x42C80000u;
  // Sign 1, exponent 0x87 and mantissa 0x089333: the exponent becomes 0x89, and the sign bit over
  // 0x08 gives 0x88.
  QTest::newRow("-273.15") << 0xC3889333u << Bytes{0x89, 0x88, 0x93, 0x33} << 0xC3889333u;
  QTest::newRow("0.001") << 0x3A83126Fu << Bytes{0x77, 0x03, 0x12, 0x6F} << 0x3A83126Fu;
  QTest::newRow("1000000.0") << 0x49742400u << Bytes{0x94, 0x74, 0x24, 0x00} << 0x49742400u;
  // Exponent 253 is copied unchanged and read back lowered by two: 2^124.
  QTest::newRow("2^126 comes back as 2^124")
      << 0x7E800000u << Bytes{0xFD, 0x00, 0x00, 0x00} << 0x7D800000u;
}

void TestNumFormats::deviceFloatWorkedExamples() {
  QFETCH(std::uint32_t, singleBits);
  QFETCH(Bytes, deviceFloat);
  QFETCH(std::uint32_t, backBits);

  QCOMPARE(Hex(DeviceFloatBytes(FromBits(singleBits))), Hex(deviceFloat));

  // The way back starts from the table's bytes, not from the result just checked, so an error in
  // one direction cannot be cancelled by the matching error in the other.
  const float back = DeviceFloatToSingle(
      PackDeviceFloat(deviceFloat[0], deviceFloat[1], deviceFloat[2], deviceFloat[3]));
  QCOMPARE(BitsOf(back), backBits);
}

void TestNumFormats::roundTripIsExactForExponentsUpTo252() {
  // Every exponent 0..252 with both signs and a few mantissas, the extremes of
  // the mantissa included.
  const std::uint32_t mantissas[] = {0x000000, 0x000001, 0x400000, 0x7FFFFF, 0x123456, 0x5A5A5A};
  // 253 exponents, two signs and six mantissas give 3036 patterns. Exponent 0 brings in both zeros
  // and some subnormals; 252 is the last exponent for which the raise and the lowering by two
  // cancel out.
  for (std::uint32_t exponent = 0; exponent <= 252; ++exponent) {
    for (std::uint32_t sign : {0u, 1u}) {
      for (std::uint32_t mantissa : mantissas) {
        const std::uint32_t bits = (sign << 31) | (exponent << 23) | mantissa;
        const float back = RoundTrip(FromBits(bits));
        if (BitsOf(back) != bits)
          QFAIL(qPrintable(QString::asprintf("single %08X came back as %08X", bits, BitsOf(back))));
      }
    }
  }
}

void TestNumFormats::exponentsFrom253ComeBackQuartered_data() {
  QTest::addColumn<std::uint32_t>("singleBits");
  QTest::addColumn<std::uint32_t>("backBits");
  QTest::newRow("8.507059e37 (exponent 253)") << 0x7E800000u << 0x7D800000u;
  QTest::newRow("negative, exponent 253, mantissa") << 0xFEC00001u << 0xFDC00001u;
  QTest::newRow("largest single (exponent 254)") << 0x7F7FFFFFu << 0x7E7FFFFFu;
  // Exponent 255 comes back as 253, which is an ordinary exponent, so a reader cannot recognise
  // infinity or NaN from the value it gets: infinity turns into 2^126.
  QTest::newRow("plus infinity comes back finite") << 0x7F800000u << 0x7E800000u;
  QTest::newRow("minus infinity comes back finite") << 0xFF800000u << 0xFE800000u;
  QTest::newRow("NaN comes back finite") << 0x7FC00000u << 0x7EC00000u;
}

void TestNumFormats::exponentsFrom253ComeBackQuartered() {
  QFETCH(std::uint32_t, singleBits);
  QFETCH(std::uint32_t, backBits);
  const float back = RoundTrip(FromBits(singleBits));
  QCOMPARE(BitsOf(back), backBits);
  QVERIFY(std::isfinite(back));
  // Two less in the exponent is a division by four, exact here because the results are still
  // normal numbers. Infinity and NaN are left out, since a quarter of either is not finite.
  if (std::isfinite(FromBits(singleBits))) QCOMPARE(back, FromBits(singleBits) / 4);
}

void TestNumFormats::negativeZeroKeepsItsSign() {
  QCOMPARE(Hex(DeviceFloatBytes(-0.0f)), Hex(Bytes{0x00, 0x80, 0x00, 0x00}));
  const float back = DeviceFloatToSingle(PackDeviceFloat(0x00, 0x80, 0x00, 0x00));
  QCOMPARE(back, 0.0f);
  // The comparison above passes for either zero, so the sign has to be asked for separately.
  QVERIFY(std::signbit(back));
}

void TestNumFormats::subnormalKeepsExponentByteZero() {
  const float tiny = 1e-39f;  // the nearest single is subnormal
  // Confirms the premise of the test: 1e-39 lies below 2^-126, the smallest normal single, and
  // must not have been flushed to zero.
  QCOMPARE(std::fpclassify(tiny), FP_SUBNORMAL);
  const Bytes b = DeviceFloatBytes(tiny);
  QCOMPARE(b[0], std::uint8_t{0});
  const std::uint32_t bits = BitsOf(tiny);
  // Bit 7 of this byte is the sign, clear for a positive number. The single 000AE398 therefore
  // gives the bytes 00 0A E3 98.
  QCOMPARE(b[1], static_cast<std::uint8_t>((bits >> 16) & 0x7F));
  QCOMPARE(b[2], static_cast<std::uint8_t>(bits >> 8));
  QCOMPARE(b[3], static_cast<std::uint8_t>(bits));
  QCOMPARE(BitsOf(RoundTrip(tiny)), bits);
}

void TestNumFormats::lowExponentBytesAreTakenAsTheyAre_data() {
  QTest::addColumn<Bytes>("deviceFloat");
  QTest::addColumn<float>("value");
  // Reading lowers the exponent byte by two from 3 upwards and leaves 0, 1 and 2 alone. So 02
  // stays exponent 2, which is 2^(2-127) = 2^-125, while 03 becomes 1 and gives the same value as
  // 01.
  QTest::newRow("02 00 00 00 is 2^-125") << Bytes{0x02, 0x00, 0x00, 0x00} << std::ldexp(1.0f, -125);
  QTest::newRow("01 00 00 00 is 2^-126") << Bytes{0x01, 0x00, 0x00, 0x00} << std::ldexp(1.0f, -126);
  QTest::newRow("03 00 00 00 is 2^-126") << Bytes{0x03, 0x00, 0x00, 0x00} << std::ldexp(1.0f, -126);
  QTest::newRow("00 40 00 00 is the subnormal 2^-127")
      << Bytes{0x00, 0x40, 0x00, 0x00} << std::ldexp(1.0f, -127);
}

void TestNumFormats::lowExponentBytesAreTakenAsTheyAre() {
  QFETCH(Bytes, deviceFloat);
  QFETCH(float, value);
  QCOMPARE(DeviceFloatToSingle(
               PackDeviceFloat(deviceFloat[0], deviceFloat[1], deviceFloat[2], deviceFloat[3])),
           value);
}

void TestNumFormats::hartFloatWorkedExamples_data() {
  QTest::addColumn<std::uint32_t>("bytes");
  QTest::addColumn<std::uint32_t>("resultBits");
  const std::uint32_t plus1e30 = 0x7149F2CAu;
  const std::uint32_t minus1e30 = 0xF149F2CAu;
  QTest::newRow("1.0") << 0x3F800000u << 0x3F800000u;
  QTest::newRow("100.0") << 0x42C80000u << 0x42C80000u;
  QTest::newRow("-123.456") << 0xC2F6E979u << 0xC2F6E979u;
  // Whatever lies beyond 1e30 in size is replaced by the single nearest 1e30 with its sign kept,
  // infinities included. A NaN with a clear sign bit becomes the positive limit.
  QTest::newRow("plus infinity") << 0x7F800000u << plus1e30;
  QTest::newRow("minus infinity") << 0xFF800000u << minus1e30;
  QTest::newRow("NaN") << 0x7FC00000u << plus1e30;
  QTest::newRow("largest single") << 0x7F7FFFFFu << plus1e30;
  QTest::newRow("about 1.69e30") << 0x71AAAAAAu << plus1e30;
  QTest::newRow("about -1.69e30") << 0xF1AAAAAAu << minus1e30;
  QTest::newRow("zero") << 0x00000000u << 0x00000000u;
  // The single nearest 1e30 lies just above it and is stored as itself.
  QTest::newRow("the single nearest 1e30") << plus1e30 << plus1e30;
  QTest::newRow("just below 1e30 stays") << 0x7149F2C9u << 0x7149F2C9u;
}

void TestNumFormats::hartFloatWorkedExamples() {
  QFETCH(std::uint32_t, bytes);
  QFETCH(std::uint32_t, resultBits);
  const float x = HartFloatToSingle(MsbFirst(bytes));
  QCOMPARE(QString::asprintf("%08X", BitsOf(x)), QString::asprintf("%08X", resultBits));
}

void TestNumFormats::hartFloatTopByteSevenFAlwaysClamps() {
  // The step repeats one byte three times, from 000000 to FFFFFF, in 256 rounds. Low parts below
  // 800000 give finite numbers from 2^127 up, and those from 808080 on give NaNs, so both kinds
  // are clamped.
  for (std::uint32_t low = 0; low <= 0xFFFFFFu; low += 0x010101u) {
    for (std::uint32_t top : {0x7Fu, 0xFFu}) {
      const float x = HartFloatToSingle(MsbFirst((top << 24) | low));
      QCOMPARE(x, top == 0x7F ? static_cast<float>(1e30L) : static_cast<float>(-1e30L));
    }
  }
}

void TestNumFormats::putDeviceFloatPlacesFourBytes_data() {
  QTest::addColumn<int>("pos");
  // Positions count from 1, and 25 is the last that fits, since its four bytes end at 28.
  for (int pos : {1, 2, 5, 6, 9, 10, 13, 17, 25}) QTest::newRow(qPrintable(QString::number(pos))) << pos;
}

void TestNumFormats::putDeviceFloatPlacesFourBytes() {
  QFETCH(int, pos);
  // 0xEE does not occur among the bytes of -273.15 (89 88 93 33), so a byte that is missing or
  // written outside its place shows up.
  SendBuf.fill(0xEE);
  PutDeviceFloat(SendBuf, pos, -273.15f);
  const Bytes placed = DeviceFloatBytes(-273.15f);
  for (int i = 1; i <= 28; ++i) {
    const bool inside = i >= pos && i <= pos + 3;
    const std::uint8_t expected = inside ? placed[static_cast<std::size_t>(i - pos)] : 0xEE;
    if (SendBuf[i] != expected) QFAIL(qPrintable(QString("SendBuf[%1] is %2").arg(i).arg(SendBuf[i])));
  }
}

void TestNumFormats::putDeviceFloatOutsideSendBufWritesNothing_data() {
  QTest::addColumn<int>("pos");
  // 253 and above were never copied; 26..252 would run past the 28 bytes.
  for (int pos : {0, 26, 28, 252, 253, 255}) QTest::newRow(qPrintable(QString::number(pos))) << pos;
}

void TestNumFormats::putDeviceFloatOutsideSendBufWritesNothing() {
  QFETCH(int, pos);
  SendBuf.fill(0xEE);
  PutDeviceFloat(SendBuf, pos, 1.0f);
  for (int i = 1; i <= 28; ++i) QCOMPARE(SendBuf[i], std::uint8_t{0xEE});
}

void TestNumFormats::bytesThenRealsLieBackToBack_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("reals");
  QTest::addColumn<bool>("fits");
  QTest::newRow("four codes and a real") << QByteArray("\x01\x02\x03\x04", 4) << 1 << true;
  QTest::newRow("one code and three reals") << QByteArray("\x20", 1) << 3 << true;
  // Seven reals of four bytes are exactly the 28 bytes of the payload. One code in front makes 29,
  // and then not even the code may be written.
  QTest::newRow("reals alone fill the payload") << QByteArray() << 7 << true;
  QTest::newRow("one byte too many writes nothing") << QByteArray("\x20", 1) << 7 << false;
}

void TestNumFormats::bytesThenRealsLieBackToBack() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, reals);
  QFETCH(bool, fits);
  std::vector<std::uint8_t> codes(bytes.begin(), bytes.end());
  std::vector<float> values;
  // Gives -1.5, -3.0, -4.5 and so on, all different, so reals placed in the wrong order would be
  // noticed.
  for (int k = 0; k < reals; ++k) values.push_back(-1.5f * static_cast<float>(k + 1));

  Payload payload;
  payload.fill(0xEE);
  QCOMPARE(PutBytesThenReals(payload, codes, values), fits);

  // What the payload should hold: the codes, the reals behind them, the rest untouched.
  Payload expected;
  expected.fill(0xEE);
  if (fits) {
    // The expected payload is built with one running position from 1, so a gap or an overlap
    // between codes and reals would differ from it. When nothing fits, it stays all 0xEE.
    int pos = 1;
    for (std::uint8_t code : codes) expected[pos++] = code;
    for (float x : values)
      for (std::uint8_t b : DeviceFloatBytes(x)) expected[pos++] = b;
  }
  for (int i = 1; i <= 28; ++i) QCOMPARE(payload[i], expected[i]);
}

QTEST_APPLESS_MAIN(TestNumFormats)
#include "test_numformats.moc"
