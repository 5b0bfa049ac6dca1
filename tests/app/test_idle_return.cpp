// The board going back to its main screen by itself once a visitor has walked away.

#include <QFrame>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTest>
#include <functional>

#include "app/IdleReturn.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "screens/AdsHub.h"
#include "screens/AdsTable.h"
#include "screens/CrossingBoard.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

namespace {

// Every showing and hiding of the board's windows, in order: "Form13-", "Form1+".
class Moves : public QObject {
public:
    explicit Moves(const QList<QObject*>& windows) {
        for (QObject* w : windows)
            if (w->isWidgetType())
                w->installEventFilter(this);
    }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            seen.append(watched->objectName() + (event->type() == QEvent::Show ? QLatin1Char('+') : QLatin1Char('-')));
        return false;
    }
};

// A board whose idle watch runs on a clock the test moves.
struct IdleBoard : BoardFixture {
    static constexpr int asTheSettingsLeaveIt = -1;
    qint64 now = 1'000'000;
    Moves moves{board->created()};

    explicit IdleBoard(int seconds, const fixture::Catalogue& catalogue = fixture::smallCatalogue())
        : BoardFixture(catalogue) {
        if (seconds != asTheSettingsLeaveIt)
            board->idleReturn->setLimit(seconds, [this] { return now; });
        board->start();
        moves.seen.clear();
    }
    // The visitor's clicks, "Form1.Image1" for the main screen's directory tile.
    void walk(const QStringList& route) {
        for (const QString& step : route)
            click(item(screen(step.section(QLatin1Char('.'), 0, 0)), qPrintable(step.section(QLatin1Char('.'), 1))));
        moves.seen.clear();
    }
    // Time going by with the watch's timer ticking once a second.
    void pass(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            now += 1000;
            board->idleReturn->tick();
        }
    }
    QStringList visible() const {
        QStringList names;
        for (QWidget* w : visibleScreens())
            names.append(w->objectName());
        return names;
    }
};

QStringList rows(const QTableView* view) {
    QStringList out;
    for (int r = 0; view->model() && r < view->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            cells.append(view->model()->index(r, c).data().toString());
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

// Ads enough that a filter and an ordering show.
fixture::Catalogue someAds() {
    using namespace fixture;
    Catalogue c = smallCatalogue();
    auto ad = [&](std::int64_t code, const char* subject, jet::Value when) {
        c.add(schema::ob::table, {whole(code), text("Продам"), text(subject), text("Анна"), text("Мира, 3"),
                                  text("41-00-03"), std::move(when), text(subject)});
    };
    ad(2, "Велосипед детский", date(2011, 2, 1));
    ad(3, "Диван", date(2011, 2, 10));
    ad(4, "Велосипед горный", date(2010, 12, 5));
    return c;
}

// Typing as a keyboard does, a key event for each character.
void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

using Input = std::function<void(QWidget*)>;

}  // namespace

Q_DECLARE_METATYPE(Input)

class TestIdleReturn : public QObject {
    Q_OBJECT

private slots:
    // Each way away from the main screen comes back the way its return buttons lead,
    // when the time is up and not a second before.
    void everyScreenGoesBackAsItsReturnButtonsLead_data() {
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<bool>("results");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("general directory, timetable open")
            << QStringList{"Form1.Image1", "Form13.Image3"} << false << QStringList{"Form13-", "Form1+"};
        QTest::newRow("organisation directory") << QStringList{"Form1.Image1", "Form13.Image2"} << false
                                                << QStringList{"Form6-", "Form13+", "Form13-", "Form1+"};
        QTest::newRow("ads hub") << QStringList{"Form1.Image2"} << false << QStringList{"Form16-", "Form1+"};
        QTest::newRow("ads table") << QStringList{"Form1.Image2", "Form16.Image1"} << false
                                   << QStringList{"Form3-", "Form16+", "Form16-", "Form1+"};
        QTest::newRow("crossing board") << QStringList{"Form1.Image2", "Form16.Image3"} << false
                                        << QStringList{"Form17-", "Form16+", "Form16-", "Form1+"};
        QTest::newRow("results over the crossing board")
            << QStringList{"Form1.Image2", "Form16.Image3"} << true
            << QStringList{"Form10-", "Form17-", "Form16+", "Form16-", "Form1+"};
        QTest::newRow("results over the general directory")
            << QStringList{"Form1.Image1"} << true << QStringList{"Form10-", "Form13-", "Form1+"};
        QTest::newRow("results over the main screen") << QStringList{} << true << QStringList{"Form10-"};
    }
    void everyScreenGoesBackAsItsReturnButtonsLead() {
        QFETCH(QStringList, route);
        QFETCH(bool, results);
        QFETCH(QStringList, moves);
        IdleBoard f(90);
        f.walk(route);
        if (results) {
            f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
            f.moves.seen.clear();
        }
        const QStringList away = f.visible();

        f.pass(89);
        QCOMPARE(f.moves.seen, QStringList{});
        QCOMPARE(f.visible(), away);
        f.pass(1);
        QCOMPARE(f.moves.seen, moves);
        QCOMPARE(f.visible(), QStringList{"Form1"});
        QVERIFY(BoardFixture::item<QWidget>(f.board->generalDirectory, "Panel1")->isHidden());

        // Back on the main screen alone, nothing more happens, however long it stands.
        f.pass(3 * 90);
        QCOMPARE(f.moves.seen, moves);
        QCOMPARE(f.quits, 0);
        QCOMPARE(f.errors, QStringList{});
    }

    // What the visitor typed and ordered stays as it was left, as leaving by the buttons leaves it.
    void keptStateStaysAsTheVisitorLeftIt() {
        IdleBoard f(60, someAds());
        f.walk({"Form1.Image2"});
        auto* hubBox = BoardFixture::item<QLineEdit>(f.board->adsHub, "Edit1");
        type(hubBox, QStringLiteral("кот"));
        f.walk({"Form16.Image1"});
        auto* table = f.board->adsTable;
        auto* tableBox = BoardFixture::item<QLineEdit>(table, "Edit1");
        auto* tableGrid = BoardFixture::item<db::DbGrid>(table, "DBGrid1");
        type(tableBox, QStringLiteral("Вел"));
        table->sortByColumn(QStringLiteral("Дата"));
        const QStringList shown = rows(tableGrid);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.first().contains(QStringLiteral("горный")));

        f.pass(60);
        QCOMPARE(f.visible(), QStringList{"Form1"});
        f.walk({"Form1.Image2", "Form16.Image1"});
        QCOMPARE(hubBox->text(), QStringLiteral("кот"));
        QCOMPARE(tableBox->text(), QStringLiteral("Вел"));
        QCOMPARE(rows(tableGrid), shown);
    }

    // Any key, button, movement, wheel turn or touch starts the count again; other events do not.
    // Movements, wheel turns and touches go to the window, as the window system delivers them.
    void inputStartsTheCountAgain_data() {
        QTest::addColumn<Input>("input");
        QTest::addColumn<bool>("isInput");
        static QPointingDevice* touchscreen = QTest::createTouchDevice();
        QTest::newRow("key") << Input([](QWidget* w) { QTest::keyClick(w, Qt::Key_Shift); }) << true;
        QTest::newRow("button") << Input([](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, {5, 5}); }) << true;
        QTest::newRow("pointer movement") << Input([](QWidget* w) {
            QMouseEvent e(QEvent::MouseMove, QPointF(7, 7), w->mapToGlobal(QPointF(7, 7)), Qt::NoButton, Qt::NoButton,
                          {});
            QCoreApplication::sendEvent(w->windowHandle(), &e);
        }) << true;
        QTest::newRow("wheel") << Input([](QWidget* w) {
            QWheelEvent e(QPointF(7, 7), w->mapToGlobal(QPointF(7, 7)), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w->windowHandle(), &e);
        }) << true;
        QTest::newRow("touch") << Input([](QWidget* w) {
            const QPointF at(9, 9);
            QTouchEvent e(QEvent::TouchBegin, touchscreen, {},
                          {QEventPoint(0, QEventPoint::Pressed, at, w->mapToGlobal(at))});
            QCoreApplication::sendEvent(w->windowHandle(), &e);
        }) << true;
        QTest::newRow("a repaint") << Input([](QWidget* w) { w->repaint(); }) << false;
        QTest::newRow("a timer's tick") << Input([](QWidget* w) {
            QTimerEvent e(1);
            QCoreApplication::sendEvent(w, &e);
        }) << false;
    }
    void inputStartsTheCountAgain() {
        QFETCH(Input, input);
        QFETCH(bool, isInput);
        IdleBoard f(60);
        f.walk({"Form1.Image2"});
        f.pass(50);
        input(f.board->adsHub);
        f.pass(10);
        QCOMPARE(f.visible(), isInput ? QStringList{"Form16"} : QStringList{"Form1"});
        if (!isInput)
            return;
        f.pass(49);
        QCOMPARE(f.visible(), QStringList{"Form16"});
        f.pass(1);
        QCOMPARE(f.visible(), QStringList{"Form1"});
    }

    void theMainScreenAloneIsNeverDisturbed() {
        IdleBoard f(30);
        f.pass(24 * 3600);
        QCOMPARE(f.moves.seen, QStringList{});
        QCOMPARE(f.visible(), QStringList{"Form1"});
        // Nor is the time it stood there counted for the next visitor.
        f.board->mainScreen->openDirectory();
        f.moves.seen.clear();
        f.pass(29);
        QCOMPARE(f.visible(), QStringList{"Form13"});
        f.pass(1);
        QCOMPARE(f.visible(), QStringList{"Form1"});
    }

    void zeroNeverReturns_data() {
        QTest::addColumn<bool>("armedFirst");
        QTest::newRow("as the settings leave it") << false;
        QTest::newRow("armed, then set to 0") << true;
    }
    void zeroNeverReturns() {
        QFETCH(bool, armedFirst);
        IdleBoard f(armedFirst ? 30 : IdleBoard::asTheSettingsLeaveIt);
        QCOMPARE(f.board->idleReturn->limitSeconds(), armedFirst ? 30 : 0);
        if (armedFirst)
            f.board->idleReturn->setLimit(0, [&f] { return f.now; });
        f.walk({"Form1.Image2", "Form16.Image1"});
        f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
        f.pass(24 * 3600);
        QCOMPARE(f.visible(), (QStringList{"Form3", "Form10"}));
    }
};

VESTOGRAD_TEST_MAIN(TestIdleReturn)
#include "test_idle_return.moc"
