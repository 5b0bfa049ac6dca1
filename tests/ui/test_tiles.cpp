// The main screen's tile grid and the hover glow of tiles and buttons.

#include <QTest>
#include <cmath>

#include "platform/scene/GlowEffect.h"
#include "platform/scene/Shapes.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "ui/TileLayout.h"

using screens::MainScreen;

class TestTiles : public QObject {
    Q_OBJECT

    static QList<scene::Item*> categoryTiles(MainScreen* form) {
        return BoardFixture::item(form, "Layout3")->childItems();
    }

    static scene::GlowEffect* glowOf(scene::Item* item) { return item->findChild<scene::GlowEffect*>(); }

private slots:
    void tilesStandAtTheirDesignPlacesBeforeTheFirstShow() {
        BoardFixture f;
        const auto tiles = categoryTiles(f.board->mainScreen);
        QCOMPARE(tiles.size(), 14);
        QCOMPARE(tiles.at(0)->pos(), QPoint(18, 11));
        QCOMPARE(tiles.at(7)->pos(), QPoint(797, 11));
        QCOMPARE(tiles.at(13)->pos(), QPoint(574, 121));
        QCOMPARE(tiles.at(13)->objectName(), QStringLiteral("Rectangle17"));
    }

    void firstShowGlidesTheTilesIntoEightPerRow() {
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        f.board->start();
        const auto tiles = categoryTiles(form);
        // Two linear half-second animations a tile, started from where it stands.
        for (scene::Item* tile : tiles) {
            const auto animations = tile->findChildren<QPropertyAnimation*>();
            QCOMPARE(animations.size(), 2);
            QCOMPARE(animations.at(0)->propertyName(), QByteArray("positionX"));
            QCOMPARE(animations.at(1)->propertyName(), QByteArray("positionY"));
            for (auto* a : animations) {
                QCOMPARE(a->duration(), 500);
                QCOMPARE(a->easingCurve().type(), QEasingCurve::Linear);
            }
        }
        auto* x7 = tiles.at(7)->findChildren<QPropertyAnimation*>().at(0);
        x7->setCurrentTime(250);
        QCOMPARE(tiles.at(7)->positionX(), (797 + 770) / 2.0);

        BoardFixture::finishAnimations(form);
        for (int k = 0; k < tiles.size(); ++k)
            QCOMPARE(tiles.at(k)->pos(), QPoint((k % 8) * 110, (k / 8) * 110));
        QCOMPARE(tiles.at(7)->pos(), QPoint(770, 0));
        QCOMPARE(tiles.at(8)->pos(), QPoint(0, 110));
        QCOMPARE(tiles.at(13)->pos(), QPoint(550, 110));
        // Finished animations are discarded.
        QVERIFY(BoardFixture::item(form, "Layout3")->findChildren<QPropertyAnimation*>().isEmpty());
        // The header tiles are not rearranged.
        QCOMPARE(BoardFixture::item(form, "Rectangle1")->pos(), QPoint(17, 9));
        QCOMPARE(BoardFixture::item(form, "Rectangle16")->pos(), QPoint(240, 9));
    }

    void laterShowsMoveNothing() {
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        f.board->start();
        BoardFixture::finishAnimations(form);
        form->hide();
        form->show();
        auto* tile = categoryTiles(form).at(12);
        QCOMPARE(tile->findChildren<QPropertyAnimation*>().size(), 2);
        for (auto* a : tile->findChildren<QPropertyAnimation*>()) {
            a->setCurrentTime(200);
            QCOMPARE(tile->pos(), QPoint(440, 110));
        }
    }

    void glowFollowsThePointer() {
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        f.board->start();
        BoardFixture::finishAnimations(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* cinema = BoardFixture::item(form, "Image3");
        auto* restaurants = BoardFixture::item(form, "Image4");

        const auto glowing = [&] {
            QStringList names;
            for (auto* effect : form->findChildren<scene::GlowEffect*>())
                if (effect->isEnabled())
                    names.append(effect->parent()->objectName());
            return names;
        };
        QVERIFY(glowing().isEmpty());
        QTest::mouseMove(cinema, cinema->rect().center());
        QCOMPARE(glowing(), QStringList{QStringLiteral("Image3")});
        QTest::mouseMove(restaurants, restaurants->rect().center());
        QCOMPARE(glowing(), QStringList{QStringLiteral("Image4")});
        auto* aphorism = BoardFixture::item(form, "Label13");
        QTest::mouseMove(aphorism, aphorism->rect().center());
        QVERIFY(glowing().isEmpty());
        QTest::mouseMove(BoardFixture::item(form, "Image1"), QPoint(50, 95));  // over the caption strip, still the tile
        QCOMPARE(glowing(), QStringList{QStringLiteral("Image1")});
        form->hide();
        QVERIFY(glowing().isEmpty());
    }

    void haloIsGoldAndReachesThirteenPixelsPastTheEdges() {
        BoardFixture f;
        auto* image = BoardFixture::item(f.board->mainScreen, "Image5");
        auto* glow = glowOf(image);
        QCOMPARE(glow->colour(), QColor(0xFF, 0xD7, 0x00));
        QCOMPARE(glow->softness(), 0.4);
        QCOMPARE(glow->opacity(), 0.9);
        QCOMPARE(glow->blurRadius(), 9);
        QCOMPARE(glow->extent(), 13);
        const QImage halo = glow->renderHalo();
        QCOMPARE(halo.size(), QSize(126, 126));
        const QColor nearEdge = halo.pixelColor(13 - 4, 63);
        QVERIFY(nearEdge.alpha() > 60);
        QCOMPARE(nearEdge.red(), 0xFF);
        QCOMPARE(nearEdge.green(), 0xD7);
        // Fading out towards the far edge of its reach.
        QVERIFY(halo.pixelColor(0, 63).alpha() < nearEdge.alpha() / 4);
        QVERIFY(halo.pixelColor(63, 63).alpha() <= int(0.9 * 255) + 1);
    }

    void everyTileAndReturnButtonGlowsWithTheHandCursor() {
        BoardFixture f;
        QStringList decorated;
        for (QObject* o : f.board->created()) {
            for (auto* effect : o->findChildren<scene::GlowEffect*>()) {
                auto* item = static_cast<scene::Item*>(effect->parent());
                QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
                QVERIFY(!effect->isEnabled());
                decorated.append(o->objectName() + QLatin1Char('.') + item->objectName());
            }
        }
        QCOMPARE(decorated.size(), 26);
        for (const char* name : {"Form1.Image1", "Form1.Image16", "Form1.Image17", "Form13.Button2", "Form13.Image3",
                                 "Form16.Button1", "Form16.Image3", "Form6.Button1", "Form3.Button1", "Form17.Button1"})
            QVERIFY2(decorated.contains(QLatin1String(name)), name);
    }

    // A category tile drawn at a kiosk's factors: its black border whole on all four sides,
    // every device pixel of the outermost rows and columns black.
    void bordersAreWholeAtEveryFactor_data() {
        QTest::addColumn<qreal>("factor");
        for (qreal f : {1.0, 1.25, 1.30, 1.5, 1.78, 2.0, 2.5})
            QTest::newRow(qPrintable(QString::number(f))) << f;
    }
    void bordersAreWholeAtEveryFactor() {
        QFETCH(qreal, factor);
        BoardFixture f;
        for (const char* name : {"Rectangle3", "Rectangle10", "Rectangle17"}) {
            QWidget* tile = BoardFixture::item(f.board->mainScreen, name);
            QImage shot(tile->size() * factor, QImage::Format_RGB32);
            shot.setDevicePixelRatio(factor);
            shot.fill(Qt::white);
            tile->render(&shot, {}, {}, QWidget::DrawChildren);
            const int w = shot.width(), h = shot.height();
            for (int x = 0; x < w; ++x) {
                QCOMPARE(shot.pixelColor(x, 0), QColor(Qt::black));
                QCOMPARE(shot.pixelColor(x, h - 1), QColor(Qt::black));
            }
            for (int y = 0; y < h; ++y) {
                QCOMPARE(shot.pixelColor(0, y), QColor(Qt::black));
                QCOMPARE(shot.pixelColor(w - 1, y), QColor(Qt::black));
            }
        }
    }

    // The glow drawn at a factor has that factor's pixels: no two neighbouring columns of its
    // fall-off alike, as a halo drawn small and enlarged would have them in pairs.
    void theGlowIsDrawnAtDeviceResolution_data() {
        QTest::addColumn<qreal>("factor");
        QTest::newRow("1.30") << 1.30;
        QTest::newRow("1.78") << 1.78;
        QTest::newRow("2.0") << 2.0;
    }
    void theGlowIsDrawnAtDeviceResolution() {
        QFETCH(qreal, factor);
        BoardFixture f;
        auto* tile = BoardFixture::item<scene::Item>(f.board->mainScreen, "Image3");
        auto* glow = tile->findChild<scene::GlowEffect*>();
        QVERIFY(glow);
        const QImage halo = glow->renderHalo(factor);
        QCOMPARE(halo.devicePixelRatio(), factor);
        const int e = int(std::lround(glow->extent() * factor));
        QCOMPARE(halo.width(), int(std::lround(tile->width() * factor)) + 2 * e);
        // Across the left fall-off, along the tile's middle row.
        const int y = halo.height() / 2;
        int alike = 0, pairs = 0;
        for (int x = 1; x < e; ++x, ++pairs)
            alike += qAlpha(halo.pixel(x, y)) == qAlpha(halo.pixel(x - 1, y)) && qAlpha(halo.pixel(x, y)) > 0;
        QVERIFY2(alike * 4 < pairs, qPrintable(QStringLiteral("%1 of %2 alike").arg(alike).arg(pairs)));
        QVERIFY(qAlpha(halo.pixel(e - 1, y)) > qAlpha(halo.pixel(e / 2, y)));
    }
};

VESTOGRAD_TEST_MAIN(TestTiles)
#include "test_tiles.moc"
