// When the refresh runs, with the timer replaced by a record of what was armed: the first
// try, the interval and its spread, and the back-off after failures.

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CatalogueFixture.h"
#include "data/CatalogueRefresh.h"
#include "data/RefreshSchedule.h"
#include "tests/HttpTestServer.h"
#include "tests/QtTestMain.h"

using data::CatalogueRefresh;
using data::RefreshSchedule;

namespace {

constexpr qint64 minute = RefreshSchedule::minuteMs;

struct Scheduled {
    QTemporaryDir dir;
    HttpTestServer server;
    bool online = true;
    bool open = true;
    std::unique_ptr<CatalogueRefresh> refresh;
    std::unique_ptr<RefreshSchedule> schedule;
    QList<qint64> armed;

    explicit Scheduled(int intervalMinutes, std::uint32_t seed = 1) {
        const QString file = dir.filePath(QStringLiteral("fbase.mdb"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(catalogueBytes({}));
        f.close();
        refresh = std::make_unique<CatalogueRefresh>(
            CatalogueRefresh::Options{file,
                                      QStringLiteral("20100101"),
                                      server.url(),
                                      [this](const QUrl&) { return online; },
                                      {[this] { return open; },
                                       [this](std::function<void(std::exception_ptr)> done) {
                                           // Later on this thread, as the data module's swap comes.
                                           QTimer::singleShot(0, [this, done] {
                                               open = true;
                                               done(nullptr);
                                           });
                                       },
                                       nullptr}});
        schedule = std::make_unique<RefreshSchedule>(
            *refresh, RefreshSchedule::Options{intervalMinutes, [this](qint64 ms) { armed << ms; }, seed});
    }
    // The armed tick, followed to the refresh's end; returns what was armed after it.
    qint64 tick() {
        QSignalSpy done(refresh.get(), &CatalogueRefresh::finished);
        const qsizetype before = armed.size();
        schedule->tick();
        if (done.isEmpty())
            done.wait(20000);
        return armed.size() > before ? armed.last() : -1;
    }
};

// A server that has the catalogue and says so with a 304 once the board holds it.
HttpAnswer current(const HttpRequest& r) {
    if (r.headers.value("if-none-match") == "\"v1\"")
        return {304, {}};
    return {200, catalogueBytes({"Новая"}), {{"ETag", "\"v1\""}}};
}

}  // namespace

class TestRefreshSchedule : public QObject {
    Q_OBJECT
private slots:
    void theFirstTryComesAShortIntervalAfterStart() {
        Scheduled s(60);
        QCOMPARE(s.armed, QList<qint64>{RefreshSchedule::intervalMs});
    }

    void withoutAnIntervalTheRefreshRunsOnceWhateverItsOutcome_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::newRow("installed") << true << 200;
        QTest::newRow("refused") << true << 404;
        QTest::newRow("offline") << false << 0;
    }
    void withoutAnIntervalTheRefreshRunsOnceWhateverItsOutcome() {
        QFETCH(bool, online);
        QFETCH(int, status);
        Scheduled s(0);
        s.online = online;
        s.server.answer = [status](const HttpRequest& r) {
            return status == 200 ? current(r) : HttpAnswer{status, {}};
        };
        QCOMPARE(s.tick(), qint64(-1));
        QCOMPARE(s.schedule->armedDelayMs(), qint64(-1));
    }

    // Each completed refresh arms the next one interval later plus at most a tenth of it, drawn
    // anew each time, so a fleet started together does not stay together.
    void aCompletedRefreshComesBackAfterTheIntervalAndItsSpread() {
        QList<qint64> delays;
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Scheduled s(60, seed);
            s.server.answer = current;
            for (int i = 0; i < 4; ++i)
                delays << s.tick();
        }
        for (qint64 d : delays)
            QVERIFY2(d >= 60 * minute && d <= 66 * minute, qPrintable(QString::number(d)));
        std::sort(delays.begin(), delays.end());
        QVERIFY2(std::unique(delays.begin(), delays.end()) - delays.begin() >= 10, "the spread hardly varies");
        QVERIFY(delays.last() - delays.first() > minute);
    }

    void theSameSeedSpreadsTheSameWay() {
        QList<qint64> first, second;
        for (QList<qint64>* into : {&first, &second}) {
            Scheduled s(30, 42);
            s.server.answer = current;
            for (int i = 0; i < 3; ++i)
                *into << s.tick();
        }
        QCOMPARE(first, second);
    }

    // 1, 2, 4 ... minutes after failures in a row, never longer than the interval; a success
    // starts the count again.
    void failuresBackOffUpToTheIntervalAndASuccessEndsIt_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("refused downloads") << true;
        QTest::newRow("offline") << false;
    }
    void failuresBackOffUpToTheIntervalAndASuccessEndsIt() {
        QFETCH(bool, online);
        Scheduled s(10);
        s.online = online;
        s.server.answerWith(HttpAnswer{500, {}});
        QList<qint64> delays;
        for (int i = 0; i < 6; ++i)
            delays << s.tick();
        QCOMPARE(delays, (QList<qint64>{1 * minute, 2 * minute, 4 * minute, 8 * minute, 10 * minute, 10 * minute}));
        s.online = true;
        s.server.answer = current;
        const qint64 after = s.tick();
        QVERIFY(after >= 10 * minute && after <= 11 * minute);
        s.server.answerWith(HttpAnswer{500, {}});
        QCOMPARE(s.tick(), 1 * minute);
    }

    // A tick that finds the refresh running looks again shortly, instead of being lost.
    void aTickDuringARefreshIsNotLost() {
        Scheduled s(60);
        HttpAnswer slow{200, catalogueBytes({"Новая"}), {}};
        slow.pieceSize = 4096;
        slow.pieceDelayMs = 5;
        s.server.answerWith(slow);
        QSignalSpy done(s.refresh.get(), &CatalogueRefresh::finished);
        s.schedule->tick();
        QVERIFY(s.refresh->isRunning());
        s.schedule->tick();
        QCOMPARE(s.armed.last(), qint64(RefreshSchedule::intervalMs));
        QVERIFY(done.wait(20000));
        QVERIFY(s.armed.last() >= 60 * minute);
    }
};

VESTOGRAD_TEST_MAIN(TestRefreshSchedule)
#include "test_refresh_schedule.moc"
