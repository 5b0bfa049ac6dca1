// The contrast meter against texts of known colours: it finds the text's colour, its
// ground and WCAG's ratio from the pixels alone, and takes the worst of a mixed ground.

#include <QLabel>
#include <QTest>

#include "ContrastMeter.h"
#include "platform/text/Font.h"
#include "tests/QtTestMain.h"

class TestContrastMeter : public QObject {
    Q_OBJECT
private slots:
    void knownPairs_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<int>("px");
        QTest::addColumn<double>("expected");
        // The figures WCAG's own examples give.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 13 << 21.0;
        QTest::newRow("grey 767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 13 << 4.54;
        QTest::newRow("orange on button face") << QColor(0xFF, 0x80, 0x00) << QColor(0xEF, 0xEF, 0xEF) << 11 << 2.19;
        QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << 11 << 19.56;
    }
    void knownPairs() {
        QFETCH(QColor, ink);
        QFETCH(QColor, ground);
        QFETCH(int, px);
        QFETCH(double, expected);
        QCOMPARE(std::round(contrast::ratio(ink, ground) * 10) / 10, std::round(expected * 10) / 10);
        QWidget window;
        window.resize(300, 60);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, ground);
        window.setPalette(p);
        window.setAutoFillBackground(true);
        auto* label = new QLabel(QStringLiteral("Ёлки и игрушки"), &window);
        label->setObjectName(QStringLiteral("Label1"));
        label->setFont(typeface::board(px));
        label->setGeometry(10, 10, 200, 30);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, ink);
        label->setPalette(lp);
        window.show();
        const QVector<contrast::Measure> measures = contrast::measure(&window);
        QCOMPARE(measures.size(), 1);
        const contrast::Measure& m = measures.first();
        QCOMPARE(m.name, QStringLiteral("Label1"));
        QCOMPARE(m.ink, ink);
        QCOMPARE(m.ground, ground);
        QVERIFY2(std::abs(m.ratio - expected) < 0.05, qPrintable(QString::number(m.ratio)));
        QVERIFY(!m.inkBox.isEmpty());
        QVERIFY(label->geometry().contains(m.inkBox));
    }

    // A text half over a dark ground is as legible as its dark half.
    void aMixedGroundCountsAtItsWorst() {
        QWidget window;
        window.resize(300, 60);
        window.setAutoFillBackground(true);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, Qt::white);
        window.setPalette(p);
        auto* dark = new QWidget(&window);
        dark->setGeometry(0, 0, 110, 60);
        dark->setAutoFillBackground(true);
        QPalette dp = dark->palette();
        dp.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        dark->setPalette(dp);
        auto* label = new QLabel(QStringLiteral("Ёлки и игрушки Ёлки"), &window);
        label->setFont(typeface::board(13));
        label->setGeometry(10, 10, 250, 30);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(lp);
        window.show();
        const QVector<contrast::Measure> measures = contrast::measure(&window);
        QCOMPARE(measures.size(), 1);
        QVERIFY2(measures.first().ratio < 2.5, qPrintable(QString::number(measures.first().ratio)));
    }
};

VESTOGRAD_TEST_MAIN(TestContrastMeter)
#include "test_contrast_meter.moc"
