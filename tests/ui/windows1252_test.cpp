// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions between the calculator's Windows-1252 bytes and the
// widgets' text, checked against the code page written out by hand.

#include <QtTest>

#include <string>

#include "ui/platform/windows1252.h"

using namespace ovalith;

class Windows1252Test : public QObject {
  Q_OBJECT

 private slots:
  void everyByteDecodesAndComesBack() {
    // 0x80-0x9F as Windows-1252 assigns them; the five unassigned codes
    // stand for the C1 controls of the same number.
    const QString high = QString::fromUtf16(
        u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
    QCOMPARE(high.size(), 32);
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString decoded = FromWindows1252(all);
    QCOMPARE(decoded.size(), 256);
    for (int b = 0; b < 256; ++b) {
      const char16_t expected = (b >= 0x80 && b < 0xA0) ? high[b - 0x80].unicode() : char16_t(b);
      QVERIFY2(decoded[b].unicode() == expected, qPrintable(QStringLiteral("byte %1").arg(b, 2, 16)));
    }
    QCOMPARE(ToWindows1252(decoded), all);
    QCOMPARE(FromWindows1252(std::string("\0A", 2)), QString(QChar(0)) + QLatin1Char('A'));
  }

  void charactersWithoutAByteBecomeQuestionMarks() {
    const struct {
      QString text;
      std::string bytes;
    } cases[] = {
        {QString::fromUtf16(u"\u0100"), "?"},                   // just past Latin-1
        {QString::fromUtf16(u"\u20AD\u2122"), "?\x99"},         // next to the euro sign
        {QString::fromUtf16(u"\u0080"), "?"},                   // C1 control with an assigned byte
        {QString::fromUtf16(u"\u00D7x\U0001F600"), "\xD7x??"},  // a pair is two units
        {QString(QChar(char16_t(0xD800))), "?"},                // a lone half
        {QString(), ""},
    };
    for (const auto& c : cases) QCOMPARE(ToWindows1252(c.text), c.bytes);
  }
};

QTEST_APPLESS_MAIN(Windows1252Test)
#include "windows1252_test.moc"
