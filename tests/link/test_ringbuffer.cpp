// The receive ring buffer: 255 bytes between two clears, the 256th clears it
// and, wired like the transport's own buffer, restarts the reply parser.
#include <QtTest>

#include "link/frames.h"
#include "link/ringbuffer.h"
#include "link/transport.h"

class RingBufferTest : public QObject {
  Q_OBJECT

 private slots:
  void startsEmpty() {
    TCircleCharBuffer buffer;
    buffer.Clear();
    QVERIFY(buffer.IsEmpty());
  }

  void getCharOnAnEmptyBufferGivesZeroAndChangesNothing() {
    TCircleCharBuffer buffer;
    buffer.Clear();
    buffer.PutChar(7);
    QCOMPARE(buffer.GetChar(), 7);
    // A 0 from GetChar may be a received byte or mean that nothing is there, so readers have to
    // ask IsEmpty first.
    QCOMPARE(buffer.GetChar(), 0);
    QCOMPARE(buffer.ReadIdx, 1);
    QCOMPARE(buffer.WriteIdx, 1);
    QVERIFY(buffer.IsEmpty());
  }

  void holds255BytesInOrder() {
    TCircleCharBuffer buffer;
    buffer.Clear();
    for (int i = 0; i < 255; ++i) buffer.PutChar(static_cast<std::uint8_t>(i + 1));
    QVERIFY(!buffer.IsEmpty());
    // All 255 bytes are unread and the write index has not come round to the read index, so a full
    // buffer cannot look like an empty one.
    QCOMPARE(buffer.WriteIdx, 255);
    for (int i = 0; i < 255; ++i) QCOMPARE(buffer.GetChar(), static_cast<std::uint8_t>(i + 1));
    QVERIFY(buffer.IsEmpty());
  }

  void the256thPutClearsItAndRestartsTheParser() {
    TCircleCharBuffer buffer;
    buffer.OnClear = ReceiveBuffer().OnClear;  // wired to the parser as the transport wires its own
    buffer.Clear();
    for (int i = 0; i < 255; ++i) buffer.PutChar(0x11);
    RxParser.Pos = 9;
    buffer.PutChar(0x22);
    QVERIFY(buffer.IsEmpty());
    QCOMPARE(buffer.ReadIdx, 0);
    QCOMPARE(buffer.WriteIdx, 0);
    QCOMPARE(RxParser.Pos, 0);
    // It is usable again from the start.
    buffer.PutChar(0x33);
    QCOMPARE(buffer.GetChar(), 0x33);
  }

  void countsBytesSinceTheLastClearNotBytesHeld() {
    // Reading does not make room: the limit is on writes between clears.
    TCircleCharBuffer buffer;
    buffer.OnClear = ReceiveBuffer().OnClear;  // wired to the parser as the transport wires its own
    buffer.Clear();
    for (int i = 0; i < 255; ++i) {
      buffer.PutChar(0x44);
      QCOMPARE(buffer.GetChar(), 0x44);
    }
    RxParser.Pos = 3;
    buffer.PutChar(0x55);
    QVERIFY(buffer.IsEmpty());
    QCOMPARE(RxParser.Pos, 0);
  }

  void clearResetsTheParserPosition() {
    TCircleCharBuffer buffer;
    buffer.OnClear = ReceiveBuffer().OnClear;  // wired to the parser as the transport wires its own
    buffer.PutBlock(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    RxParser.Pos = 17;
    buffer.Clear();
    QVERIFY(buffer.IsEmpty());
    QCOMPARE(RxParser.Pos, 0);
  }

  void putBlockPutsEachByteInOrder() {
    TCircleCharBuffer buffer;
    buffer.Clear();
    // Includes 0, which GetChar also gives when empty. The final IsEmpty check shows that all four
    // bytes were really stored and no more.
    const std::uint8_t block[] = {1, 2, 0, 255};
    buffer.PutBlock(block, 4);
    for (std::uint8_t b : block) QCOMPARE(buffer.GetChar(), b);
    QVERIFY(buffer.IsEmpty());
  }
};

QTEST_MAIN(RingBufferTest)
#include "test_ringbuffer.moc"
