// The board's bold face drawn bold: with Wine's Tahoma, whose bold file holds the regular
// outlines, bold text takes clearly more ink than regular text, while both keep the
// advances of their own font files, so nothing laid out around them moves.

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include "platform/text/Font.h"
#include "tests/QtTestMain.h"

namespace {

// The first of Wine's files named `file` that is there, or empty.
QString wineFont(const char* file) {
    for (const char* dir : {"/usr/share/wine/fonts/", "/usr/share/fonts/truetype/wine/"}) {
        const QString path = QLatin1String(dir) + QLatin1String(file);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

// The advance of `text` as the font file at `path` gives it, loaded apart from the board's faces.
qreal fileAdvance(const QString& path, int pixelSize, const QString& text) {
    const QRawFont raw(path, pixelSize);
    qreal advance = 0;
    for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text)))
        advance += a.x();
    return advance;
}

// The ink of `text` in `font` at `ratio` device pixels a pixel, black on white: the sum of
// every device pixel's darkness, in device pixels.
double ink(const QString& text, const QFont& font, qreal ratio) {
    QImage image(QSize(8 * font.pixelSize() * text.size(), 4 * font.pixelSize()) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(QPointF(), image.deviceIndependentSize()), Qt::AlignCenter, text);
    p.end();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += (255 - qGray(image.pixel(x, y))) / 255.0;
    return sum;
}

}  // namespace

class TestTypeface : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (wineFont("tahoma.ttf").isEmpty() || wineFont("tahomabd.ttf").isEmpty())
            QSKIP("Wine's Tahoma is not installed");
    }

    // The sizes the screens draw bold text at, and a card's title at a kiosk's factors.
    void boldIsDarkerAtItsOwnAdvances_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("ratio");
        const QString search = QStringLiteral("Поиск");
        for (int px : {11, 12, 13, 16, 24})
            QTest::addRow("Поиск %d px", px) << search << px << 1.0;
        QTest::addRow("Latin and digits 13 px") << QStringLiteral("Tahoma 2024") << 13 << 1.0;
        for (qreal ratio : {1.3, 2.0, 2.5})
            QTest::addRow("Поиск 34 px at %.1f", ratio) << search << 34 << ratio;
    }

    void boldIsDarkerAtItsOwnAdvances() {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(qreal, ratio);
        const QFont regular = typeface::board(pixelSize);
        const QFont bold = typeface::board(pixelSize, true);

        // The files' glyph advances, without the kerning pairs they share.
        const auto unkerned = [&text](QFont font) {
            font.setKerning(false);
            return QFontMetricsF(font).horizontalAdvance(text);
        };
        const double regularInk = ink(text, regular, ratio);
        const double boldInk = ink(text, bold, ratio);
        QVERIFY(regularInk > text.size() * pixelSize * ratio * ratio / 10);
        QVERIFY2(boldInk >= 1.3 * regularInk,
                 qPrintable(QStringLiteral("bold ink %1 against regular %2").arg(boldInk).arg(regularInk)));

        QCOMPARE(unkerned(bold), fileAdvance(wineFont("tahomabd.ttf"), pixelSize, text));
        QCOMPARE(unkerned(regular), fileAdvance(wineFont("tahoma.ttf"), pixelSize, text));
    }
};

VESTOGRAD_TEST_MAIN(TestTypeface)
#include "test_typeface.moc"
