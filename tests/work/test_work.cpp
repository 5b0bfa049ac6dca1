// The worker unit: a job's end reaches its receiver on the receiver's thread or nowhere, a task
// in pieces keeps the first error in the pieces' order, and a thread the system refuses ends
// nothing.

#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <semaphore>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/work/Work.h"
#include "tests/QtTestMain.h"
#include "tests/RefusedThreads.h"

namespace {

QString messageOf(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

#ifdef __linux__
int niceness() { return getpriority(PRIO_PROCESS, id_t(gettid())); }
#endif

}  // namespace

class TestWork : public QObject {
    Q_OBJECT
private slots:
    // A job the exit is not to wait for runs on a thread of its own, its error ends nothing, and
    // a refused thread is the caller's to hear of. One left blocked ends with the program.
    void aJobTheExitDoesNotWaitFor() {
        std::binary_semaphore ran(0);
        std::thread::id on;
        work::runUnwaited([&] {
            on = std::this_thread::get_id();
            ran.release();
            throw std::runtime_error("its own");
        });
        QVERIFY(ran.try_acquire_for(std::chrono::seconds(10)));
        QVERIFY(on != std::this_thread::get_id());
        {
            const fixture::RefusedThreads refusing;
            QVERIFY_THROWS_EXCEPTION(std::system_error, work::runUnwaited([] {}));
        }
        static std::binary_semaphore never(0);
        work::runUnwaited([] { never.acquire(); });
    }

    void aJobsEndReachesItsReceiverOnTheReceiversThread_data() {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("refused");  // no thread for the job
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("error");
        QTest::newRow("a result") << false << false << 42 << "";
        QTest::newRow("an error") << true << false << 0 << "нет строк";
        QTest::newRow("no thread") << false << true << 0 << "Не удалось запустить поток";
    }
    void aJobsEndReachesItsReceiverOnTheReceiversThread() {
        QFETCH(bool, throws);
        QFETCH(bool, refused);
        QFETCH(int, result);
        QFETCH(QString, error);
        QObject receiver;
        std::atomic<bool> ranHere = false, ran = false;
        std::optional<std::pair<int, QString>> heard;
        QThread* heardOn = nullptr;
        const int before = fixture::RefusedThreads::refused();
        {
            std::optional<fixture::RefusedThreads> refusing;
            if (refused)
                refusing.emplace();
            const std::thread::id here = std::this_thread::get_id();
            work::run(
                &receiver,
                [&] {
                    ran = true;
                    ranHere = std::this_thread::get_id() == here;
                    if (throws)
                        throw std::runtime_error("нет строк");
                    return 42;
                },
                [&](int value, std::exception_ptr e) {
                    heard = {value, messageOf(e)};
                    heardOn = QThread::currentThread();
                });
            // Never from within run(), not even when no thread could be made.
            QVERIFY(!heard);
        }
        QTRY_VERIFY_WITH_TIMEOUT(heard.has_value(), 10000);
        QCOMPARE(heard->first, result);
        QVERIFY2(error.isEmpty() ? heard->second.isEmpty() : heard->second.contains(error), qPrintable(heard->second));
        QCOMPARE(heardOn, receiver.thread());
        QCOMPARE(ran.load(), !refused);
        QVERIFY(!ranHere);
        QCOMPARE(fixture::RefusedThreads::refused() > before, refused);
    }

    // What the job and the receiver's part hold goes all the same, and nothing is called.
    void aReceiverThatGoesMeanwhileHearsNothing() {
        auto receiver = std::make_unique<QObject>();
        auto held = std::make_shared<int>(1);
        const std::weak_ptr<int> jobHolds = held;
        auto heldByThen = std::make_shared<int>(2);
        const std::weak_ptr<int> thenHolds = heldByThen;
        std::binary_semaphore go{0};
        bool called = false;
        work::run(
            receiver.get(),
            [held = std::move(held), &go] {
                go.acquire();
                return *held;
            },
            [&called, heldByThen = std::move(heldByThen)](int, std::exception_ptr) { called = true; });
        receiver.reset();
        go.release();
        QTRY_VERIFY_WITH_TIMEOUT(jobHolds.expired() && thenHolds.expired(), 10000);
        QTest::qWait(10);
        QVERIFY(!called);
    }

    // Jobs that return nothing hear only of their error; several run at once.
    void jobsRunAtOnceAndEachIsHeardOfOnce() {
        QObject receiver;
        std::counting_semaphore<8> started{0};
        std::binary_semaphore go{0};
        std::vector<QString> heard;
        for (int i = 0; i < 4; ++i)
            work::run(
                &receiver,
                [&, i] {
                    started.release();
                    go.acquire();
                    go.release();
                    if (i == 2)
                        throw std::runtime_error("третья");
                },
                [&](std::exception_ptr e) { heard.push_back(messageOf(e)); }, work::Priority::Behind);
        // All four are under way before any may end.
        for (int i = 0; i < 4; ++i)
            QVERIFY(started.try_acquire_for(std::chrono::seconds(10)));
        go.release();
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), size_t(4), 10000);
        QTest::qWait(10);
        QCOMPARE(heard.size(), size_t(4));
        QCOMPARE(std::count(heard.begin(), heard.end(), QStringLiteral("третья")), 1);
        QCOMPARE(std::count(heard.begin(), heard.end(), QString()), 3);
    }

    void piecesKeepTheFirstErrorInTheirOrder_data() {
        QTest::addColumn<QList<int>>("failing");
        QTest::addColumn<bool>("refused");  // no thread for any piece
        QTest::addColumn<QString>("error");
        for (const bool refused : {false, true}) {
            const char* how = refused ? ", no threads" : "";
            QTest::addRow("none%s", how) << QList<int>{} << refused << "";
            QTest::addRow("the first%s", how) << QList<int>{0} << refused << "0";
            QTest::addRow("a later one%s", how) << QList<int>{5} << refused << "5";
            QTest::addRow("a later and an earlier%s", how) << QList<int>{6, 2} << refused << "2";
            QTest::addRow("every one%s", how) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << refused << "0";
        }
    }
    void piecesKeepTheFirstErrorInTheirOrder() {
        QFETCH(QList<int>, failing);
        QFETCH(bool, refused);
        QFETCH(QString, error);
        constexpr size_t count = 8;
        std::vector<std::atomic<int>> ran(count);
        std::vector<std::thread::id> on(count);
        std::optional<fixture::RefusedThreads> refusing;
        if (refused)
            refusing.emplace();
        QString thrown;
        try {
            work::pieces(count, [&](size_t i) {
                ++ran[i];
                on[i] = std::this_thread::get_id();
                if (failing.contains(int(i)))
                    throw std::runtime_error(std::to_string(i));
            });
        } catch (const std::runtime_error& e) {
            thrown = QString::fromUtf8(e.what());
        }
        refusing.reset();
        QCOMPARE(thrown, error);
        // Every piece ran once, those after a failure too; the first on the calling thread.
        for (size_t i = 0; i < count; ++i)
            QCOMPARE(ran[i].load(), 1);
        QCOMPARE(on[0], std::this_thread::get_id());
        const std::set<std::thread::id> threads(on.begin(), on.end());
        QCOMPARE(threads.size(), refused ? size_t(1) : count);
    }

    // A piece that cuts itself in pieces never waits for a thread another piece holds.
    void piecesWithinPiecesAllEnd() {
        const size_t count = 2 * work::cores() + 1;
        std::atomic<size_t> ran = 0;
        work::pieces(count, [&](size_t) { work::pieces(count, [&](size_t) { ++ran; }); });
        QCOMPARE(ran.load(), count * count);
        work::pieces(0, [&](size_t) { ++ran; });
        QCOMPARE(ran.load(), count * count);
    }

#ifdef __linux__
    // A job behind the board yields the processor, and so do its pieces; the board's thread does not.
    void aJobBehindTheBoardRunsItsPiecesBehindIt() {
        const int board = niceness();
        QObject receiver;
        std::optional<int> job;
        std::vector<int> pieces(4);
        work::run(
            &receiver,
            [&] {
                work::pieces(pieces.size(), [&](size_t i) { pieces[i] = niceness(); });
                return niceness();
            },
            [&](int nice, std::exception_ptr) { job = nice; }, work::Priority::Behind);
        QTRY_VERIFY_WITH_TIMEOUT(job.has_value(), 10000);
        QVERIFY2(*job > board || board >= 10, qPrintable(QString::number(*job)));
        for (const int nice : pieces)
            QCOMPARE(nice, *job);
        QCOMPARE(niceness(), board);
        // A piece of a job that does not yield does not either.
        work::pieces(2, [&](size_t i) { pieces[i] = niceness(); });
        QCOMPARE(pieces[1], board);
    }
#endif
};

VESTOGRAD_TEST_MAIN(TestWork)

#include "test_work.moc"
