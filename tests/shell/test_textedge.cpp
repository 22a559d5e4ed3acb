// The text edge between the rules' Windows-1252 bytes and the widgets'
// QString: every byte of the code page both ways, and what it lacks.

#include <QTest>

#include "shell/textedge.h"

using namespace dozura;

class TestTextEdge : public QObject {
    Q_OBJECT
private slots:
    void everyByteBothWays();
    void textsBothWays();
    void charactersTheCodePageLacks();
};

void TestTextEdge::everyByteBothWays()
{
    // 0x80 to 0x9F; the five undefined bytes stand for the control
    // characters of their own value.
    const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const char16_t expected = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
        const QString text = toQt(one);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.at(0).unicode(), expected);
        QCOMPARE(fromQt(text), std::optional<std::string>(one));
    }
}

void TestTextEdge::textsBothWays()
{
    const std::string bytes = "Exerc\xED" "cio \x93" "conclus\xE3o\x94 \x80 \x96 ok";
    const QString text = QString::fromUtf8("Exercício “conclusão” € – ok");
    QCOMPARE(toQt(bytes), text);
    QCOMPARE(fromQt(text), std::optional<std::string>(bytes));
    QCOMPARE(fromQtForComparison(text), bytes);
    QCOMPARE(toQt(std::string("a\0b", 3)).size(), 3);
    QCOMPARE(toQt(std::string()), QString());
}

void TestTextEdge::charactersTheCodePageLacks()
{
    for (const QString &text : {QString::fromUtf8("P → Q"), QString::fromUtf8("Ω"), QString(QChar(0xD800)),
                                QString::fromUtf8("ok \xF0\x9F\x98\x80")}) {
        QVERIFY(!fromQt(text));
        QCOMPARE(fromQtForComparison(text), std::string(1, '\x1A'));
    }
}

QTEST_GUILESS_MAIN(TestTextEdge)
#include "test_textedge.moc"
