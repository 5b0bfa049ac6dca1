// The low-vision mode as a visitor meets it: the button on the main screen with the setting,
// every text of every screen and card at 7:1 or more on a grab, lines whole, the large card
// with the tapped row's details in large type, the loupe under a held finger, and the end of
// the mode by the button and by the idle return, after which the normal look is back whole.
// With VESTOGRAD_SCREENSHOTS=<dir> each screen and card in the mode is saved there as a PNG.

#include <QDir>
#include <QLabel>
#include <QTest>

#include "ContrastMeter.h"
#include "ScreenStates.h"
#include "app/IdleReturn.h"
#include "platform/scene/HighContrast.h"
#include "platform/scene/Shapes.h"
#include "platform/text/Font.h"
#include "screens/Loupe.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

QImage grabOf(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

scene::Button* lowVisionButton(BoardFixture& f) {
    return f.board->mainScreen->findChild<scene::Button*>(QStringLiteral("LowVisionButton"));
}

screens::LargeCard* cardOf(QWidget* screen) { return screen->findChild<screens::LargeCard*>(); }

// Every line of the card, from its first to its last, as the visitor moves through it.
QStringList readThrough(screens::LargeCard* card) {
    QStringList read;
    card->scrollLines(-card->lineCount());
    for (;;) {
        const auto lines = card->shownLines();
        for (int i = 0; i < lines.size(); ++i)
            if (card->firstShownLine() + i >= read.size())
                read << lines[i].text;
        const int before = card->firstShownLine();
        card->scrollLines(1);
        if (card->firstShownLine() == before)
            return read;
    }
}

// A card's shown lines each hold their ink, and nothing is drawn across the text area's edges.
void checkLinesWhole(screens::LargeCard* card, QWidget* screen) {
    const QRect area(card->mapTo(screen, card->textArea().topLeft()), card->textArea().size());
    for (const contrast::Measure& m : contrast::measure(screen)) {
        if (!m.name.startsWith(QLatin1String("LargeCard")))
            continue;
        QVERIFY2(m.box.contains(m.inkBox), qPrintable(m.text));
        QVERIFY2(m.inkBox.top() > m.box.top() - 1 && m.inkBox.bottom() < m.box.bottom() + 1, qPrintable(m.text));
        QVERIFY(area.contains(m.box));
    }
}

Catalogue longAd() {
    Catalogue c = smallCatalogue();
    QString long_;
    while (long_.size() < 240)
        long_ += QStringLiteral("Продаю почти новый велосипед с корзиной, звонком и фарой. ");
    c.add(schema::ob::table, {whole(2), text("Продам"), text("Очень длинная тема объявления о велосипеде"),
                              text("Иван Иванович Иванов-Петровский"), text("проспект Ленина, дом 1, квартира 10"),
                              text("41-00-01, 41-00-02"), date(2011, 3, 1), text(long_.left(250))});
    return c;
}

}  // namespace

class TestLowVision : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void theButtonIsThereOnlyWithTheSetting_data() {
        QTest::addColumn<bool>("setting");
        QTest::newRow("LowVision=0") << false;
        QTest::newRow("LowVision=1") << true;
    }
    void theButtonIsThereOnlyWithTheSetting() {
        QFETCH(bool, setting);
        BoardFixture f;
        f.restartWith([&](settings::Settings& s) { s.LowVision = setting; });
        scene::Button* button = lowVisionButton(f);
        QCOMPARE(button != nullptr, setting);
        if (!button)
            return;
        QCOMPARE(button->text(), QStringLiteral("Версия для слабовидящих"));
        // Within the header band and the window, its caption whole inside it.
        QVERIFY(
            f.board->mainScreen->rect().contains(QRect(button->mapTo(f.board->mainScreen, QPoint()), button->size())));
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= button->textBox().width());
        QVERIFY(button->isClickable());
    }

    // The button turns the mode on and off again; off, every screen looks as it did before.
    void theButtonAgainEndsTheModeAndTheNormalLookIsBack() {
        BoardFixture f;
        contrast::useDemoCatalogue(f, true);
        f.board->start();
        BoardFixture::finishAnimations(f.board->mainScreen);
        // The panels and the grid that set colours of their own in sight too.
        BoardFixture::click(BoardFixture::item(f.screen(QStringLiteral("Form13")), "Image3"));
        driver::doubleClick(BoardFixture::item<db::DbGrid>(f.screen(QStringLiteral("Form6")), "DBGrid1"), 0);
        QList<QWidget*> windows;
        for (QObject* o : f.board->created())
            if (o->isWidgetType())
                windows << static_cast<QWidget*>(o);
        // A first grab lays out what a hidden window holds, its lists' scroll bars too.
        for (QWidget* w : windows)
            grabOf(w);
        QCoreApplication::processEvents();
        QList<QImage> before;
        for (QWidget* w : windows)
            before << grabOf(w);
        auto* caption = BoardFixture::item<QLabel>(f.screen(QStringLiteral("Form3")), "Label1");
        BoardFixture::click(lowVisionButton(f));
        QVERIFY(f.board->lowVision->isOn());
        QVERIFY(lowVisionButton(f)->isLit());
        QVERIFY(scene::highContrast());
        QCOMPARE(caption->palette().color(QPalette::WindowText), scene::contrastColours().accent);
        QVERIFY(grabOf(f.board->mainScreen) != before.first());
        BoardFixture::click(lowVisionButton(f));
        QVERIFY(!f.board->lowVision->isOn());
        QVERIFY(!lowVisionButton(f)->isLit());
        QVERIFY(!scene::highContrast());
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
        for (int i = 0; i < windows.size(); ++i)
            QVERIFY2(grabOf(windows[i]) == before[i], qPrintable(windows[i]->objectName()));
    }

    // A visitor who walked away leaves the mode behind: on the main screen, and on another
    // screen with a card open, which goes with it.
    void theIdleReturnEndsTheMode_data() {
        QTest::addColumn<bool>("away");
        QTest::newRow("on the main screen") << false;
        QTest::newRow("on a card") << true;
    }
    void theIdleReturnEndsTheMode() {
        QFETCH(bool, away);
        BoardFixture f;
        f.restartWith([](settings::Settings& s) {
            s.LowVision = true;
            s.IdleReturnSeconds = 60;
        });
        qint64 now = 0;
        f.board->idleReturn->setLimit(60, [&] { return now; });
        f.board->start();
        BoardFixture::click(lowVisionButton(f));
        QPointer<screens::LargeCard> card;
        if (away) {
            f.board->mainScreen->hide();
            QWidget* w = contrast::openCard(contrast::shown(f, "Form6"), "DBGrid1");
            card = cardOf(w);
            QVERIFY(card);
        }
        now = 59'000;
        f.board->idleReturn->tick();
        QVERIFY(f.board->lowVision->isOn());
        now = 61'000;
        f.board->idleReturn->tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.board->lowVision->isOn());
        QCOMPARE(f.visibleScreens(), QList<QWidget*>{f.board->mainScreen});
        QVERIFY(!card);
    }

    void everyTextReachesSevenToOne_data() {
        QTest::addColumn<int>("state");
        for (int i = 0; i < contrast::screenStates().size(); ++i)
            QTest::newRow(contrast::screenStates()[i].name) << i;
    }
    void everyTextReachesSevenToOne() {
        QFETCH(int, state);
        BoardFixture f;
        contrast::useDemoCatalogue(f, true);
        f.board->lowVision->setOn(true);
        QWidget* window = contrast::screenStates()[state].show(f);
        if (const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS"); !dir.isEmpty())
            grabOf(window).save(QDir(dir).filePath(
                QStringLiteral("low-vision %1.png").arg(QLatin1String(contrast::screenStates()[state].name))));
        const QVector<contrast::Measure> measures = contrast::measure(window);
        QVERIFY(measures.size() >= 3);
        for (const contrast::Measure& m : measures)
            QVERIFY2(m.ratio >= 7.0, qPrintable(QStringLiteral("%1 «%2»: %3 on %4, %5:1")
                                                    .arg(m.name, m.text, m.ink.name(), m.ground.name())
                                                    .arg(m.ratio, 0, 'f', 1)));
        if (contrast::screenStates()[state].card)
            QVERIFY(std::ranges::any_of(measures,
                                        [](const auto& m) { return m.name == QLatin1String("LargeCard value"); }));
    }

    // The mode changes colours only: every text's ink stands where it stood, so each line
    // is as whole as in the normal look.
    void theModeMovesNoText_data() {
        QTest::addColumn<int>("state");
        for (int i = 0; i < contrast::screenStates().size(); ++i)
            if (!contrast::screenStates()[i].card)  // the cards are the mode's own
                QTest::newRow(contrast::screenStates()[i].name) << i;
    }
    void theModeMovesNoText() {
        QFETCH(int, state);
        BoardFixture f;
        contrast::useDemoCatalogue(f, true);
        QWidget* window = contrast::screenStates()[state].show(f);
        const QVector<contrast::Measure> normal = contrast::measure(window);
        f.board->lowVision->setOn(true);
        const QVector<contrast::Measure> mode = contrast::measure(window);
        QCOMPARE(mode.size(), normal.size());
        for (int i = 0; i < normal.size(); ++i) {
            QCOMPARE(mode[i].text, normal[i].text);
            QCOMPARE(mode[i].box, normal[i].box);
            const QRect a = normal[i].inkBox, b = mode[i].inkBox;
            QVERIFY2(std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1 &&
                         std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1,
                     qPrintable(normal[i].name + QStringLiteral(" «") + normal[i].text + QStringLiteral("»")));
        }
    }

    // A tap on a row opens its card over the whole screen: every value of the details panel,
    // in type of 26 px and up, lines whole, "Закрыть" at the bottom, which closes it.
    void aTapOpensTheRowsCard_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("panel");
        for (int i = 0; i < contrast::screenStates().size(); ++i)
            if (contrast::screenStates()[i].card)
                QTest::newRow(contrast::screenStates()[i].name) << i << QStringLiteral("Panel1");
    }
    void aTapOpensTheRowsCard() {
        QFETCH(int, state);
        QFETCH(QString, panel);
        BoardFixture f;
        contrast::useDemoCatalogue(f, true);
        f.board->lowVision->setOn(true);
        QWidget* screen = contrast::screenStates()[state].show(f);
        screens::LargeCard* card = cardOf(screen);
        QVERIFY(card);
        QCOMPARE(card->geometry(), screen->rect());
        const QString read = readThrough(card).join(QLatin1Char(' '));
        QStringList shown;
        if (auto* details = screen->findChild<QWidget*>(panel)) {
            for (auto* text : details->findChildren<db::DbText*>())
                shown << text->text();
        } else {  // the results window: the tapped row's cells
            auto* grid = BoardFixture::item<db::DbGrid>(screen, "DBGrid1");
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << grid->shownText(grid->currentIndex().siblingAtColumn(column));
        }
        QVERIFY(!shown.isEmpty());
        for (const QString& text : shown)
            if (!text.trimmed().isEmpty())
                QVERIFY2(read.contains(text.simplified()), qPrintable(text));
        checkLinesWhole(card, screen);
        // The capitals' ink in the grab is at least that of the face at 26 px.
        const int cap26 = QFontMetrics(typeface::board(26)).tightBoundingRect(QStringLiteral("Е")).height();
        int tallest = 0;
        for (const contrast::Measure& m : contrast::measure(screen))
            if (m.name.startsWith(QLatin1String("LargeCard")))
                tallest = std::max(tallest, m.inkBox.height());
        QVERIFY2(tallest >= cap26, qPrintable(QString::number(tallest)));
        for (const auto& line : card->shownLines())
            QVERIFY(line.fontPx >= 26);
        // A name without a caption (16 px on the organisations' panel) at twice that and more.
        card->scrollLines(-card->lineCount());
        if (!card->shownLines().first().caption)
            QVERIFY(card->shownLines().first().fontPx >= 32);
        scene::Button* close = card->closeButton();
        QCOMPARE(close->text(), QStringLiteral("Закрыть"));
        QVERIFY(close->geometry().bottom() > card->height() - 40);
        QVERIFY(std::abs(close->geometry().center().x() - card->width() / 2) <= 1);
        QPointer<screens::LargeCard> watched = card;
        BoardFixture::click(close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
        QVERIFY(screen->isVisible());
    }

    // Outside the mode a tap opens nothing.
    void noCardOutsideTheMode() {
        BoardFixture f;
        QWidget* w = contrast::openCard(contrast::shown(f, "Form3"), "DBGrid1");
        QVERIFY(!cardOf(w));
    }

    // A card longer than the screen moves by whole lines, to its last, and never cuts one.
    void aLongCardMovesByWholeLines() {
        BoardFixture f(longAd());
        f.board->lowVision->setOn(true);
        QWidget* screen = contrast::openCard(contrast::shown(f, "Form3"), "DBGrid1", 1);
        screens::LargeCard* card = cardOf(screen);
        QVERIFY(card);
        QVERIFY(card->shownLines().size() < card->lineCount());
        const QStringList read = readThrough(card);
        QCOMPARE(read.size(), card->lineCount());
        QVERIFY(read.join(u' ').contains(QStringLiteral("Иван Иванович Иванов-Петровский")));
        for (int first = 0; first < card->lineCount(); ++first) {
            card->scrollLines(first - card->firstShownLine());
            checkLinesWhole(card, screen);
        }
        // A finger dragged up two lines' height shows two lines further.
        card->scrollLines(-card->lineCount());
        const QPoint from = card->textArea().center();
        int pitch = 0;
        for (const auto& line : card->shownLines())
            if (!line.caption && line.fontPx == screens::LargeCard::kValuePx)
                pitch = line.box.height();
        const QPoint to = from - QPoint(0, 2 * pitch + 4);
        QTest::mousePress(card, Qt::LeftButton, {}, from);
        QTest::mouseMove(card, to);
        QTest::mouseRelease(card, Qt::LeftButton, {}, to);
        QCOMPARE(card->firstShownLine(), 2);
        QTest::keyClick(card, Qt::Key_Up);
        QCOMPARE(card->firstShownLine(), 1);
    }

    // A finger held still shows 2.5 times what lies under it, follows the finger, and the hold
    // clicks nothing; a tap still clicks.
    void theLoupeFollowsAHeldFinger() {
        BoardFixture f;
        f.restartWith([](settings::Settings& s) { s.LowVision = true; });
        f.board->start();
        BoardFixture::finishAnimations(f.board->mainScreen);
        QWidget* main = f.board->mainScreen;
        BoardFixture::click(lowVisionButton(f));
        screens::Loupe* loupe = f.board->lowVision->loupe();
        QVERIFY(loupe);
        int moves = 0;
        connect(f.board->mainScreen, &screens::MainScreen::directoryRequested, this, [&] { ++moves; });
        auto* tile = BoardFixture::item(main, "Image1");
        const QImage before = grabOf(main);
        const QPoint at = tile->rect().center();
        QTest::mousePress(tile, Qt::LeftButton, {}, at);
        QVERIFY(loupe->holdTimer()->isActive());
        loupe->holdElapsed();
        screens::LoupeView* view = loupe->view();
        QVERIFY(view);
        const QPoint focus = tile->mapTo(main, at);
        QCOMPARE(view->focus(), focus);
        QCOMPARE(view->source().size() * screens::LoupeView::kZoom, QSizeF(view->size()));
        // Inside its frame the view is the window around the finger, 2.5 times larger.
        const QRect inner = QRect(QPoint(), view->size()).adjusted(4, 4, -4, -4);
        const QImage shown = grabOf(main).copy(inner.translated(view->pos()));
        const QRectF from = view->source();
        const QImage expected = before.copy(from.toRect())
                                    .scaled(view->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .copy(inner);
        QCOMPARE(shown.size(), expected.size());
        qint64 difference = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
                difference +=
                    std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            }
        QVERIFY2(difference / (3.0 * shown.width() * shown.height()) < 6, qPrintable(QString::number(difference)));
        QVERIFY(!view->geometry().contains(focus));  // the finger never hides it
        QTest::mouseMove(tile, at + QPoint(20, 5));
        QCOMPARE(view->focus(), focus + QPoint(20, 5));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, at + QPoint(20, 5));
        QVERIFY(!loupe->view());
        QCOMPARE(moves, 0);
        BoardFixture::click(tile);
        QVERIFY(!loupe->holdTimer()->isActive());
        QCOMPARE(moves, 1);
    }
};

VESTOGRAD_TEST_MAIN(TestLowVision)
#include "test_low_vision.moc"
