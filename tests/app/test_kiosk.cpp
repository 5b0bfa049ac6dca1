// Kiosk mode: the one scale factor, centring in device pixels, frameless screens, the
// main window that a visitor cannot close, and the website's address as a QR code.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/KioskShell.h"
#include "platform/db/Controls.h"
#include "platform/scene/GlowEffect.h"
#include "platform/scene/Shapes.h"
#include "screens/AdsHub.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"
#include "screens/WebsiteQrOverlay.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "tests/screens/ScreenDriver.h"
#include "ui/Language.h"

class TestKiosk : public QObject {
    Q_OBJECT

    static void kiosk(BoardFixture& f) {
        f.restartWith([](settings::Settings& s) {
            s.Kiosk = true;
            s.WebsiteUrl = QStringLiteral("https://vestograd.test/news?a=1&b=Ёж#top");
        });
        app::KioskShell::install(*f.board, {1080.0 / 606, {1920, 1080}});
    }

private slots:
    // The biggest screen fits whole, touching the nearer pair of edges.
    void theFactorFitsTheBiggestScreen_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("factor");
        QTest::newRow("1920 x 1080: by height") << QSize(1920, 1080) << 1080.0 / 606;
        QTest::newRow("1280 x 1024: by width") << QSize(1280, 1024) << 1280.0 / 984;
        QTest::newRow("its own size") << QSize(984, 606) << 1.0;
        QTest::newRow("smaller than it") << QSize(800, 600) << 800.0 / 984;
        QTest::newRow("no screen") << QSize() << 0.0;
    }
    void theFactorFitsTheBiggestScreen() {
        QFETCH(QSize, pixels);
        QFETCH(double, factor);
        QCOMPARE(app::kioskFactor(pixels), factor);
        if (factor > 0) {
            QVERIFY(std::lround(984 * factor) <= pixels.width() && std::lround(606 * factor) <= pixels.height());
        }
    }

    // At fractional factors the logical centre is a device pixel or two off; this one is within one
    // where a design pixel is under two device pixels, and within half a design pixel beyond, as
    // Qt places windows at whole design pixels.
    void screensAreCentredToAPixel_data() {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("within");
        QTest::newRow("main, 1920 x 1080") << QSize(904, 606) << QSize(1920, 1080) << 1.0;
        QTest::newRow("hub, 1920 x 1080") << QSize(984, 606) << QSize(1920, 1080) << 1.0;
        QTest::newRow("main, 1280 x 1024") << QSize(904, 606) << QSize(1280, 1024) << 1.0;
        QTest::newRow("hub, 1280 x 1024") << QSize(984, 606) << QSize(1280, 1024) << 1.0;
        QTest::newRow("main, 3840 x 2160") << QSize(904, 606) << QSize(3840, 2160) << 2160.0 / 606 / 2;
    }
    void screensAreCentredToAPixel() {
        QFETCH(QSize, design);
        QFETCH(QSize, pixels);
        QFETCH(double, within);
        const double f = app::kioskFactor(pixels);
        const QPoint at = app::kioskCentre(design, pixels, f);
        const double x = std::lround(at.x() * f), y = std::lround(at.y() * f);
        QVERIFY2(std::abs(x - (pixels.width() - design.width() * f) / 2) <= within, qPrintable(QString::number(x)));
        QVERIFY2(std::abs(y - (pixels.height() - design.height() * f) / 2) <= within, qPrintable(QString::number(y)));
    }

    void everyScreenButTheResultsWindowLosesItsFrame() {
        BoardFixture f;
        kiosk(f);
        for (QObject* o : f.board->created()) {
            if (!o->isWidgetType())
                continue;
            auto* w = static_cast<QWidget*>(o);
            if (w == f.board->resultsWindow) {
                QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
                continue;
            }
            QVERIFY2(w->windowFlags() & Qt::FramelessWindowHint, qPrintable(w->objectName()));
            QVERIFY2(!(w->windowFlags() & Qt::WindowCloseButtonHint), qPrintable(w->objectName()));
        }
    }

    // A close request of the main window leaves the board up; the other screens' still move.
    void theMainWindowKeepsItsCloseRequestsOthersStillMove() {
        BoardFixture f;
        kiosk(f);
        f.board->start();
        QVERIFY(!f.board->mainScreen->close());
        QVERIFY(f.board->mainScreen->isVisible());
        QCOMPARE(f.quits, 0);

        f.board->mainScreen->hide();
        f.board->adsHub->show();
        QVERIFY(f.board->adsHub->close());
        QVERIFY(f.board->mainScreen->isVisible());
        QVERIFY(!f.board->adsHub->isVisible());
    }

    void withoutKioskTheMainWindowStillEndsTheBoard() {
        BoardFixture f;
        f.board->start();
        QVERIFY(f.board->mainScreen->close());
        QCOMPARE(f.quits, 1);
        QVERIFY(!(f.board->mainScreen->windowFlags() & Qt::FramelessWindowHint));
    }

    // Many touch screens present themselves as a mouse: in kiosk mode a drag scrolls a list
    // rather than moving its current row, and a tap or a double tap still does what a click does.
    void aDragScrollsAListWhileATapStillPicks() {
        fixture::Catalogue c = fixture::smallCatalogue();
        for (int i = 0; i < 80; ++i)
            c.org(100 + i, fixture::text(("Организация №" + std::to_string(i)).c_str()), fixture::text("разное"));
        BoardFixture f(c);
        kiosk(f);
        QWidget* form = f.screen(QStringLiteral("Form6"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid1");
        const int current = grid->currentIndex().row();
        QCOMPARE(grid->verticalScrollBar()->value(), 0);

        const QPoint from(grid->viewport()->width() / 2, grid->viewport()->height() - 20);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step) {
            QTest::qWait(15);
            QTest::mouseMove(grid->viewport(), from - QPoint(0, step * 15));
        }
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, from - QPoint(0, 300));
        QTRY_VERIFY(grid->verticalScrollBar()->value() > 0);
        QCOMPARE(grid->currentIndex().row(), current);
        QScroller::scroller(grid->viewport())->stop();

        const int top = grid->rowAt(5);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, driver::cellCentre(grid, top + 2));
        QTRY_COMPARE(grid->currentIndex().row(), top + 2);
        driver::doubleClick(grid, top + 3);
        QTRY_COMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
        QCOMPARE(grid->currentIndex().row(), top + 3);
    }

    // A search from any screen's box shows the results on the screen whole, clear of that box,
    // with a "Закрыть" a finger can hit that closes them.
    void theResultsFitTheScreenClearOfTheBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("general directory") << QStringLiteral("Form13");
        QTest::newRow("ads hub") << QStringLiteral("Form16");
        QTest::newRow("organisations") << QStringLiteral("Form6");
        QTest::newRow("ads table") << QStringLiteral("Form3");
    }
    void theResultsFitTheScreenClearOfTheBox() {
        QFETCH(QString, screen);
        BoardFixture f;
        kiosk(f);
        QWidget* form = f.screen(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* box = BoardFixture::item<QLineEdit>(form, "Edit1");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        screens::ResultsWindow* results = f.board->resultsWindow;
        QTRY_VERIFY(results->isVisible());
        const QRect desktop = results->screen()->availableGeometry();
        QVERIFY2(desktop.contains(results->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                            .arg(results->frameGeometry().x())
                                                                            .arg(results->frameGeometry().y())
                                                                            .arg(results->frameGeometry().width())
                                                                            .arg(results->frameGeometry().height())));
        QVERIFY(!results->frameGeometry().intersects(QRect(box->mapToGlobal(QPoint()), box->size())));
        auto* close = BoardFixture::item<QPushButton>(results, "CloseButton");
        QVERIFY(close->isVisible());
        QCOMPARE(close->text(), QStringLiteral("Закрыть"));
        const double factor = 1080.0 / 606;
        QVERIFY(std::floor(close->width() * factor) >= screens::ResultsWindow::fingerPixels);
        QVERIFY(std::floor(close->height() * factor) >= screens::ResultsWindow::fingerPixels);
        QVERIFY(results->rect().contains(close->geometry()));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!results->isVisible());
    }

    // A search box lower than a finger takes a tap just above or below it, where the screen's
    // scene takes none; a tap further off does not reach it.
    void aTapJustOffASearchBoxReachesIt_data() {
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("just above") << -1 << true;
        QTest::newRow("just below") << 24 << true;
        QTest::newRow("well below") << 24 + 12 << false;
    }
    void aTapJustOffASearchBoxReachesIt() {
        QFETCH(int, dy);
        QFETCH(bool, reaches);
        BoardFixture f;
        kiosk(f);
        QWidget* form = f.screen(QStringLiteral("Form13"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* box = BoardFixture::item<QLineEdit>(form, "Edit1");
        form->setFocus();
        box->clearFocus();
        QVERIFY(!box->hasFocus());
        const QPoint at = box->geometry().topLeft() + QPoint(box->width() / 2, dy);
        QWidget* under = form->childAt(at);
        QVERIFY(under && under != box);
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(form, at));
        QCOMPARE(box->hasFocus(), reaches);
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(form, at));
    }

    // Every target smaller than a finger at the kiosk's factor takes a tap a pixel off each short
    // side, where the screen takes none, and acts on the lift there; a tap further off reaches
    // nothing, and a press that slides out of the reach before it lifts acts on nothing.
    void aTapJustOffASmallTargetReachesIt_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("tab");  // a tab of PageControl1, or -1
        const double wide = 1080.0 / 606, square = 1280.0 / 984;
        QTest::newRow("the check box") << wide << "Form6"
                                       << "CheckBox1" << -1;
        QTest::newRow("RU") << wide << "Form1"
                            << "LanguageRu" << -1;
        QTest::newRow("EN") << wide << "Form1"
                            << "LanguageEn" << -1;
        // A finger's size at 1920 x 1080, smaller at 1280 x 1024.
        QTest::newRow("the second tab, 1280 x 1024") << square << "Form6"
                                                     << "PageControl1" << 1;
        QTest::newRow("Закрыть таблицу, 1280 x 1024") << square << "Form6"
                                                      << "Button1" << -1;
        QTest::newRow("Вернуться, 1280 x 1024") << square << "Form13"
                                                << "Button2" << -1;
    }
    void aTapJustOffASmallTargetReachesIt() {
        QFETCH(double, factor);
        QFETCH(QString, screen);
        QFETCH(QString, target);
        QFETCH(int, tab);
        BoardFixture f;
        f.restartWith([](settings::Settings& s) {
            s.Kiosk = true;
            s.Languages = {QStringLiteral("ru"), QStringLiteral("en")};
        });
        app::KioskShell::install(*f.board, {factor, {int(984 * factor), int(606 * factor)}});
        const double finger = screens::ResultsWindow::fingerPixels / factor;
        QWidget* form = f.screen(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QWidget* widget = form->findChild<QWidget*>(target);
        QVERIFY(widget && widget->isVisible());
        QTabBar* bar = tab >= 0 ? widget->findChild<QTabBar*>() : nullptr;
        const QRect look = bar ? QRect(bar->mapTo(form, bar->tabRect(tab).topLeft()), bar->tabRect(tab).size())
                               : QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
        QVERIFY2(look.width() < finger || look.height() < finger, "a target a finger's size already");
        const auto acted = [&] {
            if (bar)
                return bar->currentIndex() == tab;
            if (auto* box = qobject_cast<QCheckBox*>(widget))
                return box->isChecked();
            return false;
        };
        QSignalSpy clicks(widget, widget->inherits("scene::Item") ? SIGNAL(clicked()) : SIGNAL(clicked(bool)));
        const auto tapAt = [&](QPoint at, QPoint liftAt) {
            QWidget* under = form->childAt(at);
            QVERIFY2(under && under != widget && !widget->isAncestorOf(under), "the point is on the target itself");
            QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(form, at));
            QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(form, liftAt));
        };
        const int reachDown = int(std::ceil((finger - look.height()) / 2));
        const int reachAcross = int(std::ceil((finger - look.width()) / 2));
        QList<QPoint> offs;
        if (look.height() < finger)
            offs << QPoint(look.center().x(), look.top() - 1) << QPoint(look.center().x(), look.bottom() + 1);
        if (look.width() < finger)
            offs << QPoint(look.left() - 1, look.center().y()) << QPoint(look.right() + 1, look.center().y());
        int reached = 0;
        for (QPoint off : offs) {
            QWidget* under = form->childAt(off);
            if (!under || under == widget || (under->focusPolicy() != Qt::NoFocus && !qobject_cast<QTabWidget*>(under)))
                continue;  // another target's, or a list's
            if (auto* item = qobject_cast<scene::Item*>(under); item && item->isClickable())
                continue;
            const QPoint away =
                look.center() + (off - look.center()) * 3 +
                QPoint(off.x() == look.center().x() ? 0 : (off.x() < look.left() ? -1 : 1) * reachAcross,
                       off.y() == look.center().y() ? 0 : (off.y() < look.top() ? -1 : 1) * reachDown);
            const int before = int(clicks.count());
            tapAt(off, away);  // slid out of the reach: nothing
            QCOMPARE(int(clicks.count()), before);
            QVERIFY(!acted());
            tapAt(off, off);
            QVERIFY2(
                clicks.count() == before + 1 || acted(),
                qPrintable(QStringLiteral("a tap at %1, %2 missed %3").arg(off.x()).arg(off.y()).arg(look.width())));
            ++reached;
            break;
        }
        ui::setVisitorLanguage(QStringLiteral("ru"));
        QVERIFY2(reached, "no side of the target lies on what takes no taps");
    }

    // A small target's own press is its own (it shows pressed until the lift); a tap beyond a
    // finger's reach of it reaches nothing, one within reaches it.
    void aSmallTargetKeepsItsOwnPressAndNoMore() {
        BoardFixture f;
        kiosk(f);
        QWidget* form = f.screen(QStringLiteral("Form6"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* box = form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
        QVERIFY(box->isDown());
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
        QVERIFY(box->isChecked());
        const auto tap = [form](QPoint at) {
            QWidget* under = form->childAt(at);
            QVERIFY(under);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form, at));
        };
        tap(box->geometry().topLeft() + QPoint(box->width() / 2, -12));
        QVERIFY(box->isChecked());
        tap(box->geometry().topLeft() + QPoint(box->width() / 2, -2));
        QVERIFY(!box->isChecked());
    }

    // Without kiosk mode the results window keeps the look it had: no button of its own.
    void theResultsHaveNoButtonOutsideKioskMode() {
        BoardFixture f;
        QVERIFY(!f.board->resultsWindow->findChild<QPushButton*>(QStringLiteral("CloseButton")));
    }

    // On a terminal the route's schedule is read whole, beside its caption or wrapped under it,
    // the route list below it; a short one keeps its box's right edge and the list its place.
    void theScheduleIsReadWhole_data() {
        QTest::addColumn<QString>("schedule");
        QTest::newRow("long") << QStringLiteral("ежедневно 6:00–20:00");
        QTest::newRow("short") << QStringLiteral("6:00–20:00");
    }
    void theScheduleIsReadWhole() {
        QFETCH(QString, schedule);
        fixture::Catalogue c = fixture::smallCatalogue();
        c.table(schema::routes::table).rows.clear();
        c.add(schema::routes::table, {fixture::whole(1), fixture::text("№1"), fixture::text("6:00"),
                                      fixture::text("6:30"), fixture::text(schedule.toStdString().c_str())});
        BoardFixture f(c);
        kiosk(f);
        QWidget* form = f.screen(QStringLiteral("Form13"));
        BoardFixture::item<QWidget>(form, "Panel1")->show();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* box = BoardFixture::item<db::DbText>(form, "DBText1");
        auto* caption = BoardFixture::item<QLabel>(form, "Label3");
        auto* list = BoardFixture::item<QWidget>(form, "DBLookupListBox1");
        QCOMPARE(box->text(), schedule);
        const QRect needed =
            QFontMetrics(box->font())
                .boundingRect(QRect(0, 0, box->contentsRect().width(), 1000), Qt::TextWordWrap, schedule);
        QVERIFY(needed.width() <= box->contentsRect().width());
        QVERIFY(needed.height() <= box->contentsRect().height());
        QVERIFY(box->wordWrap() ||
                QFontMetrics(box->font()).horizontalAdvance(schedule) <= box->contentsRect().width());
        QCOMPARE(box->geometry().right(), 135 + 65 - 1);
        QVERIFY(box->x() > caption->geometry().right());
        QVERIFY(!box->geometry().intersects(list->geometry()));
        QCOMPARE(list->geometry().bottom(), 24 + 116 - 1);
        if (!box->wordWrap())
            QCOMPARE(list->y(), 24);
    }

    // A finger's tap leaves the pointer where it lifted: the tile it tapped stops glowing, and
    // glows again when the pointer comes back over it. Without kiosk mode the glow stays.
    void aTappedTileStopsGlowing_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("kiosk") << true;
        QTest::newRow("windows") << false;
    }
    void aTappedTileStopsGlowing() {
        QFETCH(bool, kiosk);
        BoardFixture f;
        if (kiosk)
            TestKiosk::kiosk(f);
        QWidget* form = f.screen(QStringLiteral("Form13"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* tile = BoardFixture::item<scene::Item>(form, "Image3");
        auto* glow = tile->findChild<scene::GlowEffect*>();
        QVERIFY(glow);
        // The kiosk's screens lie off the test's small screen: the pointer's crossings are sent.
        const QPointF centre = tile->rect().center();
        const auto enter = [&] {
            QEnterEvent in(centre, centre, tile->mapToGlobal(centre));
            QCoreApplication::sendEvent(tile, &in);
        };
        enter();
        QVERIFY(glow->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(glow->isEnabled(), !kiosk);
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(tile, &out);
        enter();
        QVERIFY(glow->isEnabled());
    }

    // The website tile opens no browser in kiosk mode; it shows the address, byte for byte.
    void theWebsiteTileShowsTheAddressNotABrowser() {
        BoardFixture f;
        kiosk(f);
        f.board->start();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image16"));
        QVERIFY(f.openedUrls.isEmpty());
        auto* overlay = f.board->mainScreen->findChild<screens::WebsiteQrOverlay*>();
        QVERIFY(overlay);
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->address(), QStringLiteral("https://vestograd.test/news?a=1&b=Ёж#top"));
        QCOMPARE(overlay->geometry(), f.board->mainScreen->rect());
        QVERIFY(!overlay->codeRect().isEmpty());
        QVERIFY(f.board->mainScreen->rect().contains(overlay->codeRect()));
        // What it paints, a screen reader reads.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(overlay);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Наш сайт: наведите камеру телефона на код"));
        QCOMPARE(accessible->text(QAccessible::Description), overlay->address());
    }

    // A tap closes it, and so does the time without one; leaving the screen does too.
    void theCodeGoesOnATapOrAfterAWhile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a tap") << QStringLiteral("tap");
        QTest::newRow("a tap on the backdrop beside the screen") << QStringLiteral("backdrop");
        QTest::newRow("the time without one") << QStringLiteral("timeout");
        QTest::newRow("the screen hidden") << QStringLiteral("hide");
    }
    void theCodeGoesOnATapOrAfterAWhile() {
        QFETCH(QString, how);
        BoardFixture f;
        kiosk(f);
        f.board->start();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image16"));
        QPointer<screens::WebsiteQrOverlay> overlay = f.board->mainScreen->findChild<screens::WebsiteQrOverlay*>();
        QVERIFY(overlay);
        QCOMPARE(overlay->closeTimer()->interval(), 30'000);
        QVERIFY(overlay->closeTimer()->isActive());
        // The whole screen is dimmed: the backdrop beside the main screen too.
        QWidget* shade = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("KioskBackdrop"))
                shade = w->findChild<QWidget*>(QStringLiteral("KioskShade"));
        QVERIFY(shade);
        QVERIFY(shade->isVisible());
        QCOMPARE(shade->geometry(), shade->parentWidget()->rect());
        QCOMPARE(shade->palette().color(QPalette::Window), screens::WebsiteQrOverlay::shade());
        if (how == QLatin1String("tap"))
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("backdrop"))
            QTest::mouseClick(shade, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("timeout"))
            emit overlay->closeTimer()->timeout({});
        else
            f.board->mainScreen->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(overlay.isNull());
        QVERIFY(!shade->isVisible());
        QVERIFY(f.openedUrls.isEmpty());
    }

    // The code holds the address's bytes in a square with its quiet zone; what no code holds is none.
    void theCodeIsASquareWithItsQuietZone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("short") << QStringLiteral("https://a.example/") << true;
        QTest::newRow("Cyrillic") << QStringLiteral("https://вестоград.example/?q=ёж") << true;
        QTest::newRow("beyond any version") << QString(4000, QLatin1Char('x')) << false;
    }
    void theCodeIsASquareWithItsQuietZone() {
        QFETCH(QString, text);
        QFETCH(bool, encoded);
        const QImage code = screens::encodeQr(text);
        QCOMPARE(!code.isNull(), encoded);
        if (!encoded)
            return;
        QCOMPARE(code.width(), code.height());
        QCOMPARE((code.width() - 8 - 21) % 4, 0);  // versions grow by four modules a side
        for (int i = 0; i < code.width(); ++i)
            for (int edge : {0, 3, code.width() - 1})
                QVERIFY(code.pixelIndex(i, edge) == 0 && code.pixelIndex(edge, i) == 0);
        // The finder pattern's corner module is dark.
        QCOMPARE(code.pixelIndex(4, 4), 1);
    }
};

VESTOGRAD_TEST_MAIN(TestKiosk)
#include "test_kiosk.moc"
