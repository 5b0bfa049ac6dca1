// The catalogue refresh against a scripted server on loopback: what may replace
// the catalogue, what never may, and that the board keeps running meanwhile.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "CatalogueFixture.h"
#include "data/BoardReport.h"
#include "data/CatalogueRefresh.h"
#include "platform/db/Error.h"
#include "platform/jet/Database.h"
#include "platform/net/Download.h"
#include "platform/net/OnlineCheck.h"
#include "platform/sign/Minisign.h"
#include "platform/work/Work.h"
#include "tests/HttpTestServer.h"
#include "tests/QtTestMain.h"
#include "tests/StandardError.h"

using data::CatalogueRefresh;
using Outcome = data::CatalogueRefresh::Outcome;

Q_DECLARE_METATYPE(HttpAnswer)

namespace {

const QByteArray oldCatalogue = catalogueBytes({});
const QByteArray newCatalogue = catalogueBytes({"Новая организация"});

// Stands in for the data module as the refresh uses it: a reopen reads the organisations from
// the file on a worker while the old ones stay, then swaps them in at once on this thread; a
// failed one keeps the old ones. What the check read ahead, while its function is held, is what
// the next reopen takes instead of reading the file.
struct Catalogue {
    QString file;
    bool open = true;
    QStringList organisations;
    QStringList calls;  // "close" and "reopen", as the swap lets the old rows go and takes the new
    int reopenFailures = 0;
    bool reading = false;    // from the reopen's start to its swap
    bool readsAhead = true;  // as the data module does
    int readingsTaken = 0;   // reopens that took a reading ahead
    QObject thread;          // this thread's receiver of the workers' ends

    data::CatalogueHandle handle() {
        data::CatalogueHandle h{[this] { return open; },
                                [this](std::function<void(std::exception_ptr)> done) { reopen(std::move(done)); },
                                nullptr};
        if (readsAhead)
            h.readAhead = [this] {
                auto reading = std::make_shared<std::optional<QStringList>>();
                ahead_ = reading;
                return [reading](const QString& file) { *reading = Catalogue::read(file); };
            };
        return h;
    }
    void reopen(std::function<void(std::exception_ptr)> done) {
        reading = true;
        const bool fails = reopenFailures > 0;
        if (fails)
            --reopenFailures;
        std::optional<QStringList> ahead;
        if (const auto held = ahead_.lock())
            ahead = std::exchange(*held, std::nullopt);
        const bool taken = ahead.has_value();
        work::run(
            &thread,
            [file = file, fails, ahead = std::move(ahead)] {
                if (fails)
                    throw db::Error("Не удалось открыть таблицу «org»");
                return ahead ? *ahead : Catalogue::read(file);
            },
            [this, done = std::move(done), taken](QStringList rows, std::exception_ptr error) {
                reading = false;
                if (!error) {
                    if (open)
                        calls << QStringLiteral("close");
                    calls << QStringLiteral("reopen");
                    organisations = rows;
                    open = true;
                    readingsTaken += taken;
                }
                done(error);
            });
    }
    static QStringList read(const QString& file) {
        const auto db = jet::Database::open(std::filesystem::path(file.toStdU16String()), "20100101");
        QStringList names;
        for (const jet::Row& row : db.readTable(schema::org::table).rows)
            names << QString::fromStdString(std::get<std::string>(row[2]));
        return names;
    }

private:
    std::weak_ptr<std::optional<QStringList>> ahead_;  // the last readAhead()'s, while its function lives
};

struct Board {
    QTemporaryDir dir;
    HttpTestServer server;
    Catalogue catalogue;
    std::unique_ptr<CatalogueRefresh> refresh;
    bool online = true;
    QString password = QStringLiteral("20100101");  // the board's DatabasePassword
    QString key;                                    // the board's CatalogueKey
    qint64 maxBytes = qint64(1024) << 20;           // MaxCatalogueMegabytes
    qint64 timeoutMs = 15 * 60 * 1000;              // UpdateTimeoutMinutes

    Board() {
        QDir(dir.path()).mkdir(QStringLiteral("data"));
        catalogue.file = dir.filePath(QStringLiteral("data/fbase.mdb"));
        QFile f(catalogue.file);
        f.open(QIODevice::WriteOnly);
        f.write(oldCatalogue);
        f.close();
        catalogue.organisations = Catalogue::read(catalogue.file);
        make(server.url());
    }
    void make(const QUrl& url) {
        refresh = std::make_unique<CatalogueRefresh>(
            CatalogueRefresh::Options{catalogue.file, password, url, [this](const QUrl&) { return online; },
                                      catalogue.handle(), key, maxBytes, timeoutMs});
    }
    // Runs one refresh to its end.
    std::pair<Outcome, QString> run() {
        QSignalSpy done(refresh.get(), &CatalogueRefresh::finished);
        refresh->start();
        if (done.isEmpty() && !done.wait(20000))
            return {Outcome::Offline, QStringLiteral("no end")};
        return {done[0][0].value<Outcome>(), done[0][1].toString()};
    }
    QByteArray file() const {
        QFile f(catalogue.file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QStringList dataFiles() const { return QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files); }
    QString signatureFile() const { return CatalogueRefresh::signatureFile(catalogue.file); }
    // The requests for the catalogue, without those for its signature.
    QList<HttpRequest> catalogueRequests() const {
        QList<HttpRequest> out;
        for (const HttpRequest& r : server.requests)
            if (!r.path.endsWith(".minisig"))
                out << r;
        return out;
    }
    // The catalogue at /fbase.mdb, its signature beside it (none: 404).
    void publish(const QByteArray& body, const QByteArray& signature) {
        server.answer = [body, signature](const HttpRequest& r) {
            if (r.path.endsWith(".minisig"))
                return signature.isEmpty() ? HttpAnswer{404, "no"} : HttpAnswer{200, signature};
            return HttpAnswer{200, body};
        };
    }
};

QByteArray contentOf(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& content) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An operator's key, signing as fbase-build does.
struct OperatorKey {
    sign::SecretKey secret = sign::generateSecretKey();
    QString line() const { return QString::fromStdString(sign::publicKeyLine(sign::publicKeyOf(secret))); }
    QByteArray signWith(const QByteArray& body, const QByteArray& comment) const {
        sign::Hasher hasher;
        hasher.update(body.constData(), static_cast<std::size_t>(body.size()));
        return QByteArray::fromStdString(
            sign::signatureFile(sign::signHash(secret, hasher.final(), comment.toStdString())));
    }
    QByteArray signedAs(const QByteArray& body, quint64 sequence) const {
        sign::Hasher hasher;
        hasher.update(body.constData(), static_cast<std::size_t>(body.size()));
        return signWith(body, "size:" + QByteArray::number(body.size()) +
                                  " built:2026-12-26T00:00:00Z sequence:" + QByteArray::number(sequence) +
                                  " blake2b:" + QByteArray::fromStdString(sign::hashText(hasher.final())));
    }
};
const OperatorKey& operatorKey() {
    static const OperatorKey key;
    return key;
}

// A server as nginx answers for a static file: ranges, If-Range against its ETag, and a cut
// after `cutAfter` body bytes of the first answer (-1: never).
struct RangeServer {
    QByteArray body;
    QByteArray etag = "\"v1\"";
    bool ranges = true;
    qint64 cutAfter = -1;
    int answered = 0;
    QByteArray signature;  // at the URL + ".minisig"; empty: none

    HttpAnswer operator()(const HttpRequest& r) {
        if (r.path.endsWith(".minisig"))
            return signature.isEmpty() ? HttpAnswer{404, "no"} : HttpAnswer{200, signature};
        const bool first = answered++ == 0;
        HttpAnswer a{200, body, {{"ETag", etag}}};
        if (ranges)
            a.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
        const QByteArray range = r.headers.value("range");
        if (ranges && range.startsWith("bytes=") && r.headers.value("if-range") == etag) {
            const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
            a.status = 206;
            a.body = body.mid(from);
            a.headers.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(from) + '-' +
                                                                        QByteArray::number(body.size() - 1) + '/' +
                                                                        QByteArray::number(body.size())));
        }
        if (first && cutAfter >= 0)
            a.resetAfter = cutAfter;
        return a;
    }
};

}  // namespace

class TestCatalogueRefresh : public QObject {
    Q_OBJECT
private slots:
    void aCompleteCatalogueReplacesTheOldOneAndIsReopened() {
        Board b;
        b.server.answerWith({200, newCatalogue});
        QSignalSpy progress(b.refresh.get(), &CatalogueRefresh::progress);
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::Updated);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(b.file() == newCatalogue);
        QCOMPARE(b.catalogue.calls, QStringList({"close", "reopen"}));
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last()[0].toLongLong(), qint64(newCatalogue.size()));
        QCOMPARE(progress.last()[1].toLongLong(), qint64(newCatalogue.size()));
        // The agent is the executable's name with the version, and the board's name: the host's.
        const QByteArray agent = b.server.requests.value(0).headers.value("user-agent");
        QCOMPARE(agent, net::agentName(data::boardName({}, nullptr)));
        QVERIFY2(agent.startsWith("test_catalogue_refresh/2.0.0.4 ("), agent.constData());
    }

    void whatMayNotReplaceTheCatalogueLeavesItByteForByte_data() {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("why");
        const auto html = QByteArray("<html><body>Not here</body></html>");
        QTest::newRow("404") << HttpAnswer{404, html} << "404";
        QTest::newRow("500") << HttpAnswer{500, html} << "500";
        QTest::newRow("304 to a request that asked nothing conditional") << HttpAnswer{304, {}} << "304";
        QTest::newRow("an HTML page with 200") << HttpAnswer{200, html} << "не годится";
        QTest::newRow("an empty body") << HttpAnswer{200, {}} << "не годится";
        QTest::newRow("Content-Length longer than the body")
            << HttpAnswer{200, newCatalogue, {}, newCatalogue.size() + 4096} << "";
        QTest::newRow("a reset mid-body") << HttpAnswer{200, newCatalogue, {}, -1, newCatalogue.size() / 2} << "";
        QTest::newRow("a reset mid-body, no length")
            << HttpAnswer{200, newCatalogue, {}, -2, newCatalogue.size() / 2} << "";
        QTest::newRow("another password") << HttpAnswer{200, catalogueBytes({"Чужая", "87654321"})} << "пароль";
        QTest::newRow("a table missing") << HttpAnswer{200,
                                                       catalogueBytes({"Новая", "20100101", schema::routes::table})}
                                         << "МУПАТП";
        QTest::newRow("a column missing")
            << HttpAnswer{200, catalogueBytes({"Новая", "20100101", {}, schema::org::activity})} << "Деятельность";
        // Opens with any password, the board's too.
        QTest::newRow("no password") << HttpAnswer{200, catalogueBytes({"Новая", ""})} << "без пароля";
        QTest::newRow("no organisations")
            << HttpAnswer{200, catalogueBytes({"Новая", "20100101", {}, {}, true})} << "«org» нет ни одной строки";
    }
    void whatMayNotReplaceTheCatalogueLeavesItByteForByte() {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, why);
        Board b;
        b.server.answerWith(answer);
        std::pair<Outcome, QString> result;
        const QString err = QString::fromStdString(fixture::standardErrorOf([&] { result = b.run(); }));
        const auto [outcome, message] = result;
        QCOMPARE(outcome, Outcome::NotUpdated);
        QVERIFY2(message.contains(why), qPrintable(message));
        // The operator's log says why; the visitor sees only that there was no update.
        QVERIFY2(!message.isEmpty() && err.contains(message), qPrintable(err));
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        // Nothing to install: the open catalogue is left alone.
        QCOMPARE(b.catalogue.calls, QStringList());
        QCOMPARE(b.catalogue.organisations, QStringList{"Старая организация"});
    }

    // Only a board that has a password of its own asks the new file for one.
    void aBoardWithoutAPasswordTakesACatalogueWithoutOne() {
        Board b;
        b.password.clear();
        b.make(b.server.url());
        const QByteArray open = catalogueBytes({"Открытая", ""});
        b.server.answerWith({200, open});
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::Updated);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(b.file() == open);
        QCOMPARE(b.catalogue.organisations, QStringList{"Открытая"});
    }

    void aServerThatRefusesTheConnectionIsAFailedDownload() {
        Board b;
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        b.make(QUrl(QStringLiteral("http://127.0.0.1:%1/fbase.mdb").arg(port)));
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        QCOMPARE(b.catalogue.organisations, QStringList{"Старая организация"});
    }

    void offlineNothingIsAskedAndTheCatalogueStaysOpen() {
        Board b;
        b.online = false;
        b.server.answerWith({200, newCatalogue});
        QCOMPARE(b.run().first, Outcome::Offline);
        QVERIFY(b.server.requests.isEmpty());
        QVERIFY(b.catalogue.calls.isEmpty());
        QVERIFY(b.file() == oldCatalogue);
    }

    void theOnlineCheckCountsALoopbackServerAsReachable_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:8080/fbase.mdb";
        QTest::newRow("127.1.2.3") << "http://127.1.2.3/fbase.mdb";
        QTest::newRow("localhost") << "http://LocalHost:8080/fbase.mdb";
        QTest::newRow("::1") << "http://[::1]:8080/fbase.mdb";
    }
    void theOnlineCheckCountsALoopbackServerAsReachable() {
        QFETCH(QString, url);
        QVERIFY(net::isReachable(QUrl(url)));
    }

    void theBoardKeepsRunningOnTheOldCatalogueWhileASlowBodyArrives() {
        Board b;
        HttpAnswer slow{200, newCatalogue};
        slow.pieceSize = int(newCatalogue.size() / 20) + 1;
        slow.pieceDelayMs = 10;
        b.server.answerWith(slow);
        int ticks = 0;
        bool oldWhileRunning = true;
        QTimer other;
        QObject::connect(&other, &QTimer::timeout, [&] {
            ++ticks;
            if (b.refresh->isRunning() && !b.catalogue.reading)
                oldWhileRunning = oldWhileRunning && b.catalogue.open && b.file() == oldCatalogue &&
                                  b.catalogue.organisations == QStringList{"Старая организация"};
        });
        other.start(5);
        QSignalSpy progress(b.refresh.get(), &CatalogueRefresh::progress);
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(oldWhileRunning);
        // Label1 hears of the body while it is still incomplete.
        QVERIFY(!progress.isEmpty() && progress[0][0].toLongLong() < newCatalogue.size());
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
    }

    void theRequestIsConditionalOnWhatWasLastInstalled() {
        Board b;
        QByteArray current = newCatalogue;
        QByteArray etag = "\"v1\"";
        const QByteArray modified = "Tue, 05 Oct 2010 08:00:00 GMT";
        b.server.answer = [&](const HttpRequest& r) {
            if (r.headers.value("if-none-match") == etag)
                return HttpAnswer{304, {}, {{"ETag", etag}}};
            return HttpAnswer{200, current, {{"ETag", etag}, {"Last-Modified", modified}}};
        };
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(!b.server.requests[0].headers.contains("if-none-match"));
        QVERIFY(b.file() == newCatalogue);

        // Not modified: counts as a refresh, downloads nothing, the file is untouched.
        b.make(b.server.url());
        const auto mtime = QFileInfo(b.catalogue.file).lastModified();
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.server.requests[1].headers.value("if-none-match"), etag);
        QCOMPARE(b.server.requests[1].headers.value("if-modified-since"), modified);
        QVERIFY(b.file() == newCatalogue);
        QCOMPARE(QFileInfo(b.catalogue.file).lastModified(), mtime);
        QCOMPARE(b.dataFiles(), QStringList({"fbase.mdb", "fbase.mdb.validators"}));

        // Changed on the server: the new file comes and its validators are sent next time.
        current = catalogueBytes({"Третья организация"});
        etag = "\"v2\"";
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.server.requests[2].headers.value("if-none-match"), QByteArray("\"v1\""));
        QVERIFY(b.file() == current);
        QCOMPARE(b.catalogue.organisations, QStringList{"Третья организация"});
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.server.requests[3].headers.value("if-none-match"), etag);

        // A catalogue put in place by hand is not the one the validators describe: a plain request.
        QFile f(b.catalogue.file);
        f.open(QIODevice::WriteOnly);
        f.write(oldCatalogue);
        f.close();
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(!b.server.requests[4].headers.contains("if-none-match"));
        QVERIFY(b.file() == current);
    }

    void aServerWithoutValidatorsGetsPlainRequests() {
        Board b;
        b.server.answerWith({200, newCatalogue});
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.server.requests.size(), 2);
        for (const HttpRequest& r : b.server.requests)
            QVERIFY(!r.headers.contains("if-none-match") && !r.headers.contains("if-modified-since"));
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
    }

    void aFailedReopenIsReportedAndTheNextRefreshRunsWholeAgain() {
        Board b;
        b.server.answerWith({200, newCatalogue});
        b.catalogue.reopenFailures = 1;
        bool startedAgainInside = true;
        QObject::connect(b.refresh.get(), &CatalogueRefresh::finished, [&](Outcome o) {
            // A message box shown here keeps the refresh running: another start does nothing.
            if (o == Outcome::ReopenFailed) {
                QVERIFY(b.refresh->isRunning());
                b.refresh->start();
                startedAgainInside = false;
            }
        });
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::ReopenFailed);
        QCOMPARE(message, QStringLiteral("Не удалось открыть таблицу «org»"));
        QVERIFY(!startedAgainInside);
        QVERIFY(!b.refresh->isRunning());
        QCOMPARE(b.server.requests.size(), 1);
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.server.requests.size(), 2);
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
    }

    // Left closed, as a reopen that failed part way leaves it, the catalogue is opened again by
    // the next refresh that installs nothing, through the same reopen; one that fails again says why.
    void aClosedCatalogueIsOpenedAgainByTheNextRefresh_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<int>("reopenFailures");
        QTest::addColumn<Outcome>("outcome");
        const HttpAnswer html{200, QByteArray("<html><body>Not here</body></html>")};
        QTest::newRow("offline") << false << html << 0 << Outcome::Offline;
        QTest::newRow("a 404") << true << HttpAnswer{404, {}} << 0 << Outcome::NotUpdated;
        QTest::newRow("a file that fails the check") << true << html << 0 << Outcome::NotUpdated;
        QTest::newRow("offline, the reopen failing again") << false << html << 1 << Outcome::ReopenFailed;
    }
    void aClosedCatalogueIsOpenedAgainByTheNextRefresh() {
        QFETCH(bool, online);
        QFETCH(HttpAnswer, answer);
        QFETCH(int, reopenFailures);
        QFETCH(Outcome, outcome);
        Board b;
        b.catalogue.open = false;
        b.catalogue.organisations.clear();
        b.catalogue.reopenFailures = reopenFailures;
        b.online = online;
        b.server.answerWith(answer);
        const auto [heard, message] = b.run();
        QCOMPARE(heard, outcome);
        QVERIFY(b.file() == oldCatalogue);
        QVERIFY(!b.refresh->isRunning());
        if (reopenFailures > 0) {
            QCOMPARE(message, QStringLiteral("Не удалось открыть таблицу «org»"));
            QVERIFY(!b.catalogue.open);
            QCOMPARE(b.catalogue.calls, QStringList());
        } else {
            QVERIFY(b.catalogue.open);
            QCOMPARE(b.catalogue.calls, QStringList{"reopen"});
            QCOMPARE(b.catalogue.organisations, QStringList{"Старая организация"});
        }
    }

    // The check reads every row of the new file as the reopen would; the reopen then takes that
    // reading instead of reading the file again. Without one the reopen reads it itself.
    void theReopenTakesWhatTheCheckRead_data() {
        QTest::addColumn<bool>("readsAhead");
        QTest::newRow("a reading ahead") << true;
        QTest::newRow("none") << false;
    }
    void theReopenTakesWhatTheCheckRead() {
        QFETCH(bool, readsAhead);
        Board b;
        b.catalogue.readsAhead = readsAhead;
        b.make(b.server.url());
        b.server.answerWith({200, newCatalogue});
        QCOMPARE(b.run().first, Outcome::Updated);
        QCOMPARE(b.catalogue.readingsTaken, readsAhead ? 1 : 0);
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
        // A refresh that installs nothing reads nothing ahead for a later reopen to take.
        b.catalogue.open = false;
        b.server.answerWith({404, {}});
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QCOMPARE(b.catalogue.readingsTaken, readsAhead ? 1 : 0);
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
    }

    void aTemporaryFileOfAKilledRunIsRemovedAtStart() {
        Board b;
        const QString data = b.dir.filePath(QStringLiteral("data/"));
        for (const char* name : {"fbase.mdb.tmp123456", "fbase.mdb.tmpabc", "other.mdb.tmp1"}) {
            QFile f(data + QLatin1String(name));
            f.open(QIODevice::WriteOnly);
            f.write("partial");
        }
        b.make(b.server.url());
        QCOMPARE(b.dataFiles(), QStringList({"fbase.mdb", "fbase.mdb.tmpabc", "other.mdb.tmp1"}));
    }

    // A cut body is continued where it stopped: the second request asks for the rest, and the
    // installed file is the server's byte for byte.
    void aCutDownloadIsResumedAtTheNextTry() {
        Board b;
        auto server = std::make_shared<RangeServer>(RangeServer{newCatalogue});
        server->cutAfter = newCatalogue.size() / 2;
        server->signature = operatorKey().signedAs(newCatalogue, 1);
        b.server.answer = [server](const HttpRequest& r) { return (*server)(r); };
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.catalogue.calls, QStringList());
        const qint64 kept = QFileInfo(CatalogueRefresh::partFile(b.catalogue.file)).size();
        QVERIFY2(kept > 0 && kept <= server->cutAfter, qPrintable(QString::number(kept)));

        QString err;
        err = QString::fromStdString(fixture::standardErrorOf([&] { QCOMPARE(b.run().first, Outcome::Updated); }));
        QCOMPARE(b.catalogueRequests().size(), 2);
        QCOMPARE(b.catalogueRequests()[1].headers.value("range"), "bytes=" + QByteArray::number(kept) + '-');
        QCOMPARE(b.catalogueRequests()[1].headers.value("if-range"), QByteArray("\"v1\""));
        QVERIFY(b.file() == newCatalogue);
        QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
        QCOMPARE(b.dataFiles(), QStringList({"fbase.mdb", "fbase.mdb.validators"}));
        // Only the rest moved the second time.
        QVERIFY2(err.contains(QStringLiteral("HTTP 206; %1 байт").arg(newCatalogue.size() - kept)), qPrintable(err));
    }

    // Whatever the server does with the range, the installed file is one version whole, and a
    // part that cannot be continued is never kept.
    void aResumeTheServerRefusesStartsAgainFromTheBeginning_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the catalogue changed between tries") << "changed";
        QTest::newRow("the server stopped taking ranges") << "no ranges";
        QTest::newRow("a 206 for another range") << "other range";
    }
    void aResumeTheServerRefusesStartsAgainFromTheBeginning() {
        QFETCH(QString, change);
        Board b;
        const QByteArray third = catalogueBytes({"Третья организация"});
        auto server = std::make_shared<RangeServer>(RangeServer{newCatalogue});
        server->cutAfter = newCatalogue.size() / 2;
        server->signature = operatorKey().signedAs(newCatalogue, 1);
        b.server.answer = [server](const HttpRequest& r) { return (*server)(r); };
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QVERIFY(QFileInfo(CatalogueRefresh::partFile(b.catalogue.file)).size() > 0);

        QByteArray expected = newCatalogue;
        if (change == "changed") {
            server->body = third;
            server->etag = "\"v2\"";
            server->signature = operatorKey().signedAs(third, 2);
            expected = third;
        } else if (change == "no ranges") {
            server->ranges = false;
        } else {
            b.server.answer = [server](const HttpRequest& r) {
                HttpAnswer a = (*server)(r);
                if (a.status == 206) {
                    a.body = server->body.mid(10);
                    a.headers.last().second = "bytes 10-" + QByteArray::number(server->body.size() - 1) + '/' +
                                              QByteArray::number(server->body.size());
                }
                return a;
            };
        }
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(b.file() == expected);
        QCOMPARE(b.dataFiles(), QStringList({"fbase.mdb", "fbase.mdb.validators"}));
        // A 200 to the ranged request is the whole body; another range is asked for again whole.
        QCOMPARE(b.catalogueRequests().size(), change == "other range" ? 3 : 2);
        QVERIFY(!b.catalogueRequests()[1].headers.value("range").isEmpty());
        QCOMPARE(b.catalogueRequests().last().headers.value("range").isEmpty(), change == "other range");
    }

    // Cut by a server that takes no ranges, the part is useless and goes.
    void aCutBodyFromAServerWithoutRangesIsNotKept() {
        Board b;
        auto server = std::make_shared<RangeServer>(RangeServer{newCatalogue});
        server->ranges = false;
        server->cutAfter = newCatalogue.size() / 2;
        b.server.answer = [server](const HttpRequest& r) { return (*server)(r); };
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(b.server.requests.last().headers.value("range").isEmpty());
        QVERIFY(b.file() == newCatalogue);
    }

    // A start keeps a part only when it can be resumed under the validator it was cut from.
    void aStartSweepsAPartThatCannotBeResumed_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("kept");
        QTest::newRow("resumable") << QByteArray("If-Range: \"v1\"\n") << true;
        QTest::newRow("no record") << QByteArray() << false;
        QTest::newRow("a record without a validator") << QByteArray("If-Range: \n") << false;
    }
    void aStartSweepsAPartThatCannotBeResumed() {
        QFETCH(QByteArray, record);
        QFETCH(bool, kept);
        Board b;
        QFile part(CatalogueRefresh::partFile(b.catalogue.file));
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(newCatalogue.left(1000));
        part.close();
        if (!record.isNull()) {
            QFile r(b.catalogue.file + QStringLiteral(".part.validators"));
            QVERIFY(r.open(QIODevice::WriteOnly));
            r.write(record);
        }
        b.make(b.server.url());
        QCOMPARE(part.exists(), kept);
    }

    // The one line a refresh leaves in the journal names the outcome, the status, the bytes and
    // the time, and never a password the address carries.
    void eachRefreshLeavesOneLineWithoutThePassword() {
        Board b;
        QUrl url = b.server.url();
        url.setUserName(QStringLiteral("board"));
        url.setPassword(QStringLiteral("s3cret-pw"));
        b.make(url);
        const QByteArray etag = "\"v1\"";
        b.server.answer = [&](const HttpRequest& r) {
            if (r.headers.value("if-none-match") == etag)
                return HttpAnswer{304, {}, {{"ETag", etag}}};
            return HttpAnswer{200, newCatalogue, {{"ETag", etag}}};
        };
        // A new file installed, then a 304: both up to date on the screen, only the first "обновлён".
        for (const QString& says : {QStringLiteral("обновлён; HTTP 200; %1 байт;").arg(newCatalogue.size()),
                                    QStringLiteral("не изменился; HTTP 304; 0 байт;")}) {
            Outcome outcome{};
            const QString err = QString::fromStdString(fixture::standardErrorOf([&] { outcome = b.run().first; }));
            const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(says), qPrintable(lines[0]));
            QVERIFY2(lines[0].contains(QStringLiteral(" мс")), qPrintable(lines[0]));
            QVERIFY2(!lines[0].contains(QStringLiteral("s3cret")), qPrintable(lines[0]));
            QCOMPARE(outcome, Outcome::Updated);
            b.make(url);
        }
    }

    void withAKeyOnlyWhatItSignedIsInstalled_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("signature");  // empty: the server has none
        QTest::addColumn<QByteArray>("installed");  // the installed catalogue's signature; empty: none
        QTest::addColumn<QString>("why");           // empty: installed
        const OperatorKey& key = operatorKey();
        const OperatorKey stranger;
        const QByteArray good = key.signedAs(newCatalogue, 5);
        QByteArray tampered = newCatalogue;
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
        QByteArray comment = good;
        comment.replace("sequence:5", "sequence:6");
        QTest::newRow("signed by the key") << newCatalogue << good << QByteArray() << "";
        QTest::newRow("the same sequence as the installed one")
            << newCatalogue << good << key.signedAs(oldCatalogue, 5) << "";
        QTest::newRow("a higher sequence than the installed one")
            << newCatalogue << good << key.signedAs(oldCatalogue, 4) << "";
        QTest::newRow("an installed signature of another key says nothing")
            << newCatalogue << good << stranger.signedAs(oldCatalogue, 9) << "";
        QTest::newRow("no signature on the server")
            << newCatalogue << QByteArray() << QByteArray() << "подпись каталога не получена: ответ сервера 404";
        QTest::newRow("signed by another key") << newCatalogue << stranger.signedAs(newCatalogue, 5) << QByteArray()
                                               << "подпись каталога: подписано другим ключом";
        QTest::newRow("one byte of the catalogue changed")
            << tampered << good << QByteArray() << "подпись каталога: подпись не сходится с файлом";
        QTest::newRow("one byte of the trusted comment changed")
            << newCatalogue << comment << QByteArray() << "подпись каталога: доверенный комментарий подписи изменён";
        QTest::newRow("an older sequence than the installed one")
            << newCatalogue << good << key.signedAs(oldCatalogue, 6)
            << "подпись каталога: выпуск 5 старше установленного 6";
        QTest::newRow("another size in the trusted comment")
            << newCatalogue
            << key.signWith(newCatalogue, "size:" + QByteArray::number(newCatalogue.size() + 1) + " sequence:5")
            << QByteArray()
            << QStringLiteral("сервер объявил %1 байт, а в подписи %2")
                   .arg(newCatalogue.size())
                   .arg(newCatalogue.size() + 1);
        QTest::newRow("no size in the trusted comment")
            << newCatalogue << key.signWith(newCatalogue, "sequence:5") << QByteArray()
            << "подпись каталога: в доверенном комментарии нет размера";
        QTest::newRow("no sequence in the trusted comment")
            << newCatalogue << key.signWith(newCatalogue, "size:" + QByteArray::number(newCatalogue.size()))
            << QByteArray() << "подпись каталога: в доверенном комментарии нет номера выпуска";
        QTest::newRow("a page in place of the signature")
            << newCatalogue << QByteArray("<html>Not here</html>") << QByteArray()
            << "подпись каталога: файл подписи не в формате minisign";
        QTest::newRow("a signature larger than any") << newCatalogue << QByteArray(100 * 1024, 'x') << QByteArray()
                                                     << "подпись каталога не получена: файл подписи больше 64 КиБ";
    }
    void withAKeyOnlyWhatItSignedIsInstalled() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, installed);
        QFETCH(QString, why);
        Board b;
        b.key = operatorKey().line();
        if (!installed.isEmpty())
            writeFile(b.signatureFile(), installed);
        b.make(b.server.url());
        b.publish(body, signature);
        const auto [outcome, message] = b.run();
        if (why.isEmpty()) {
            QCOMPARE(outcome, Outcome::Updated);
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QVERIFY(b.file() == body);
            QVERIFY(contentOf(b.signatureFile()) == signature);
            QCOMPARE(b.catalogue.organisations, QStringList{"Новая организация"});
            QCOMPARE(b.dataFiles(), QStringList({"fbase.mdb", "fbase.mdb.minisig"}));
        } else {
            QCOMPARE(outcome, Outcome::NotUpdated);
            QVERIFY2(message.startsWith(why), qPrintable(message));
            QVERIFY(b.file() == oldCatalogue);
            QVERIFY(contentOf(b.signatureFile()) == installed);
            QCOMPARE(b.catalogue.calls, QStringList());
            QCOMPARE(b.dataFiles(),
                     installed.isEmpty() ? QStringList{"fbase.mdb"} : QStringList({"fbase.mdb", "fbase.mdb.minisig"}));
        }
        // The signature is asked for before the body, and once more after it only when none came.
        QCOMPARE(b.server.requests.value(0).path, QByteArray("/fbase.mdb.minisig"));
        QCOMPARE(b.server.requests.value(1).path, QByteArray("/fbase.mdb"));
        const bool came = signature.size() <= 64 * 1024 && !signature.isEmpty() && !signature.startsWith("<html>");
        QCOMPARE(b.server.requests.size(), came ? 2 : 3);
    }

    // With a key, the body is held to the size its signature gives: one that says or sends more
    // is stopped before it passes it, and nothing stays behind.
    void aBodyPastItsSignedSizeIsStopped_data() {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("why");
        const QByteArray longer = newCatalogue + QByteArray(4 << 20, 'x');
        QTest::newRow("a length other than the signed size")
            << HttpAnswer{200, longer}
            << QStringLiteral("сервер объявил %1 байт, а в подписи %2").arg(longer.size()).arg(newCatalogue.size());
        QTest::newRow("a body without a length that runs on")
            << HttpAnswer{200, longer, {}, -2}
            << QStringLiteral("тело больше подписанного размера, %1 байт").arg(newCatalogue.size());
        HttpAnswer ranged{200, longer, {{"Accept-Ranges", "bytes"}, {"ETag", "\"v1\""}}};
        QTest::newRow("a resumable body of another length")
            << ranged
            << QStringLiteral("сервер объявил %1 байт, а в подписи %2").arg(longer.size()).arg(newCatalogue.size());
    }
    void aBodyPastItsSignedSizeIsStopped() {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, why);
        Board b;
        b.key = operatorKey().line();
        b.make(b.server.url());
        const QByteArray signature = operatorKey().signedAs(newCatalogue, 1);
        b.server.answer = [answer, signature](const HttpRequest& r) {
            return r.path.endsWith(".minisig") ? HttpAnswer{200, signature} : answer;
        };
        std::pair<Outcome, QString> ended;
        const QString journal = QString::fromStdString(fixture::standardErrorOf([&] { ended = b.run(); }));
        QCOMPARE(ended.first, Outcome::NotUpdated);
        QCOMPARE(ended.second, why);
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        QCOMPARE(b.server.requests.size(), 2);
        // Never a byte past the signed size was written.
        const QRegularExpressionMatch moved = QRegularExpression(QStringLiteral("; (\\d+) байт;")).match(journal);
        QVERIFY2(moved.hasMatch(), qPrintable(journal));
        QVERIFY2(moved.captured(1).toLongLong() <= newCatalogue.size(), qPrintable(journal));
    }

    void aCatalogueSignedByDebiansMinisignIsInstalled() {
        const QString minisign = QStandardPaths::findExecutable(QStringLiteral("minisign"));
        QVERIFY2(!minisign.isEmpty(), "minisign is not installed (scripts/setup.sh installs it)");
        Board b;
        const QString keys = b.dir.filePath(QStringLiteral("keys"));
        QDir().mkpath(keys);
        const auto runs = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(keys);
            p.start(minisign, args);
            return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QVERIFY(runs({"-G", "-W", "-p", "k.pub", "-s", "k.key"}));
        writeFile(keys + QStringLiteral("/fbase.mdb"), newCatalogue);
        QVERIFY(runs({"-S", "-s", "k.key", "-m", "fbase.mdb", "-t",
                      QStringLiteral("size:%1 built:2026-12-26T00:00:00Z sequence:3").arg(newCatalogue.size())}));
        b.key = QString::fromUtf8(contentOf(keys + QStringLiteral("/k.pub")).split('\n').value(1));
        b.make(b.server.url());
        const QByteArray signature = contentOf(keys + QStringLiteral("/fbase.mdb.minisig"));
        b.publish(newCatalogue, signature);
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::Updated);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(b.file() == newCatalogue);
        QVERIFY(contentOf(b.signatureFile()) == signature);
    }

    void aKeyThatIsNoPublicKeyRefusesEveryCatalogue() {
        Board b;
        b.key = QStringLiteral("RWQ-not-a-key");
        b.make(b.server.url());
        b.publish(newCatalogue, operatorKey().signedAs(newCatalogue, 1));
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QVERIFY2(message.startsWith("CatalogueKey — не открытый ключ minisign"), qPrintable(message));
        QVERIFY(b.server.requests.isEmpty());
        QVERIFY(b.file() == oldCatalogue);
    }

    void anUnsignedCatalogueTakesNoSignatureAlong() {
        // Without a key, the old catalogue's signature must not describe the new one.
        Board b;
        writeFile(b.signatureFile(), operatorKey().signedAs(oldCatalogue, 1));
        b.publish(newCatalogue, {});
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(b.file() == newCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
        QCOMPARE(b.server.requests.size(), 1);
    }

    void aPairCutByAKillIsFinishedOrDroppedAtStart_data() {
        QTest::addColumn<bool>("renamed");  // the catalogue took its name before the kill
        QTest::newRow("killed before the catalogue's rename") << false;
        QTest::newRow("killed between the two renames") << true;
    }
    void aPairCutByAKillIsFinishedOrDroppedAtStart() {
        QFETCH(bool, renamed);
        Board b;
        const QByteArray before = operatorKey().signedAs(oldCatalogue, 1);
        const QByteArray after = operatorKey().signedAs(newCatalogue, 2);
        writeFile(b.signatureFile(), before);
        writeFile(b.signatureFile() + QStringLiteral(".new"), after);
        if (renamed)
            writeFile(b.catalogue.file, newCatalogue);
        else
            writeFile(CatalogueRefresh::partFile(b.catalogue.file), newCatalogue);
        b.key = operatorKey().line();
        b.make(b.server.url());
        QVERIFY(contentOf(b.signatureFile()) == (renamed ? after : before));
        QVERIFY(b.file() == (renamed ? newCatalogue : oldCatalogue));
        QVERIFY(!QFileInfo::exists(b.signatureFile() + QStringLiteral(".new")));
    }

    // A body cut after its first half, then the second half asked for while the server may have
    // published another catalogue of the same size meanwhile: whatever it answers, the board
    // installs one published file byte for byte, never the halves of two.
    void aResumeNeverJoinsTwoPublishes_data() {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<bool>("installsFirst");  // else the second publish
        QTest::addColumn<bool>("resumeAsked");    // the second try asked for a range
        QTest::addColumn<int>("requests");        // for the catalogue, in the second try
        QTest::newRow("an honest resume") << "honest" << false << true << true << 1;
        QTest::newRow("an honest resume, with a key") << "honest" << true << true << true << 1;
        QTest::newRow("an honest resume under a Last-Modified a second before the Date")
            << "strong date" << false << true << true << 1;
        QTest::newRow("a 206 without a validator") << "no validator" << false << false << true << 2;
        QTest::newRow("a 206 with the same ETag over another body") << "same etag" << false << false << true << 2;
        QTest::newRow("a 206 with the same ETag over another body, with a key")
            << "same etag" << true << false << true << 2;
        QTest::newRow("a 206 of another total") << "other total" << false << false << true << 2;
        QTest::newRow("a Last-Modified that equals the Date") << "weak date" << false << false << false << 1;
        QTest::newRow("no signature on the server") << "no signature" << false << false << false << 1;
    }
    void aResumeNeverJoinsTwoPublishes() {
        QFETCH(QString, attack);
        QFETCH(bool, keyed);
        QFETCH(bool, installsFirst);
        QFETCH(bool, resumeAsked);
        QFETCH(int, requests);
        const QByteArray first = newCatalogue, second = catalogueBytes({"Третья организация"});
        QCOMPARE(second.size(), first.size());
        struct Publisher {
            QString attack;
            QByteArray first, second;
            int answered = 0;
            QByteArray current() const {
                return attack == "honest" || attack == "strong date" || answered == 0 ? first : second;
            }
            HttpAnswer operator()(const HttpRequest& r) {
                if (r.path.endsWith(".minisig"))
                    return attack == "no signature" ? HttpAnswer{404, "no"}
                                                    : HttpAnswer{200, operatorKey().signedAs(current(), answered)};
                const int n = answered++;
                const QByteArray size = QByteArray::number(first.size());
                if (n == 0) {
                    HttpAnswer a{200, first, {{"Accept-Ranges", "bytes"}}};
                    a.resetAfter = first.size() / 2;
                    if (attack == "strong date")
                        a.headers << qMakePair(QByteArray("Last-Modified"), QByteArray("Sat, 26 Dec 2026 00:00:00 GMT"))
                                  << qMakePair(QByteArray("Date"), QByteArray("Sat, 26 Dec 2026 00:00:01 GMT"));
                    else if (attack == "weak date")
                        a.headers << qMakePair(QByteArray("Last-Modified"), QByteArray("Sat, 26 Dec 2026 00:00:00 GMT"))
                                  << qMakePair(QByteArray("Date"), QByteArray("Sat, 26 Dec 2026 00:00:00 GMT"));
                    else
                        a.headers << qMakePair(QByteArray("ETag"), QByteArray("\"v1\""));
                    return a;
                }
                const QByteArray range = r.headers.value("range");
                if (range.isEmpty())
                    return HttpAnswer{200, current(), {{"ETag", attack == "honest" ? "\"v1\"" : "\"v2\""}}};
                const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
                const QByteArray total = attack == "other total" ? QByteArray::number(first.size() + 4096) : size;
                HttpAnswer a{206,
                             current().mid(from),
                             {{"Content-Range", "bytes " + QByteArray::number(from) + '-' +
                                                    QByteArray::number(first.size() - 1) + '/' + total}}};
                if (attack == "strong date")
                    a.headers << qMakePair(QByteArray("Last-Modified"), QByteArray("Sat, 26 Dec 2026 00:00:00 GMT"));
                else if (attack != "no validator")
                    a.headers << qMakePair(QByteArray("ETag"), QByteArray("\"v1\""));
                return a;
            }
        };
        Board b;
        if (keyed) {
            b.key = operatorKey().line();
            b.make(b.server.url());
        }
        auto publisher = std::make_shared<Publisher>(Publisher{attack, first, second});
        b.server.answer = [publisher](const HttpRequest& r) { return (*publisher)(r); };
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QVERIFY(b.file() == oldCatalogue);
        const qsizetype firstTry = b.catalogueRequests().size();

        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::Updated);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(b.file() == (installsFirst ? first : second));
        const QList<HttpRequest> secondTry = b.catalogueRequests().mid(firstTry);
        QCOMPARE(secondTry.size(), requests);
        QCOMPARE(!secondTry[0].headers.value("range").isEmpty(), resumeAsked);
        QVERIFY(!QFileInfo::exists(CatalogueRefresh::partFile(b.catalogue.file)));
    }

    // A body larger than any catalogue, or longer than its answer said, is stopped at once and
    // leaves nothing behind.
    void aBodyPastItsLimitIsStoppedAtOnce_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("why");
        QTest::newRow("announced larger than the limit") << "announced"
                                                         << "сервер объявил";
        QTest::newRow("an endless body without a length") << "endless"
                                                          << "тело больше 1 МБ";
        QTest::newRow("a 206 that sends more than its range") << "overrun"
                                                              << "сервер прислал больше, чем объявил";
    }
    void aBodyPastItsLimitIsStoppedAtOnce() {
        QFETCH(QString, body);
        QFETCH(QString, why);
        Board b;
        b.maxBytes = qint64(1) << 20;
        b.make(b.server.url());
        const QByteArray endless(8 << 20, 'x');
        auto server = std::make_shared<RangeServer>(RangeServer{newCatalogue});
        server->signature = operatorKey().signedAs(newCatalogue, 1);
        if (body == "announced") {
            b.server.answerWith({200, endless});
        } else if (body == "endless") {
            b.server.answerWith({200, endless, {}, -2});
        } else {
            server->cutAfter = newCatalogue.size() / 2;
            b.server.answer = [server](const HttpRequest& r) { return (*server)(r); };
            QCOMPARE(b.run().first, Outcome::NotUpdated);
            b.server.answer = [server](const HttpRequest& r) {
                HttpAnswer a = (*server)(r);
                if (a.status == 206)
                    a.body += QByteArray(5000, 'x');
                return a;
            };
        }
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QVERIFY2(message.contains(why), qPrintable(message));
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
    }

    // A refresh that is still moving bytes at its deadline is stopped, and says why.
    void aDripIsStoppedAtTheDeadline() {
        Board b;
        b.timeoutMs = 500;
        b.make(b.server.url());
        HttpAnswer drip{200, newCatalogue};
        drip.pieceSize = 100;
        drip.pieceDelayMs = 50;
        b.server.answerWith(drip);
        QElapsedTimer took;
        took.start();
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QCOMPARE(message, QStringLiteral("загрузка не уложилась в 500 мс"));
        QVERIFY(took.elapsed() < 10000);
        QVERIFY(b.file() == oldCatalogue);
        // The next refresh runs as any other.
        b.server.answerWith({200, newCatalogue});
        QCOMPARE(b.run().first, Outcome::Updated);
        QVERIFY(b.file() == newCatalogue);
    }

    // A part cut a second time goes: the next try fetches the body whole.
    void aPartCutTwiceIsRemoved() {
        Board b;
        auto server = std::make_shared<RangeServer>(RangeServer{newCatalogue});
        server->signature = operatorKey().signedAs(newCatalogue, 1);
        b.server.answer = [server](const HttpRequest& r) {
            HttpAnswer a = (*server)(r);
            if (!r.path.endsWith(".minisig"))
                a.resetAfter = 10000;
            return a;
        };
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QVERIFY(QFileInfo::exists(CatalogueRefresh::partFile(b.catalogue.file)));
        QCOMPARE(b.run().first, Outcome::NotUpdated);
        QVERIFY(!b.catalogueRequests().last().headers.value("range").isEmpty());
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
    }

    // The journal names what stopped the transfer, not the status of the redirect it stopped at.
    void aRefusedRedirectIsNamedForWhatItIs_data() {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("why");
        QTest::newRow("to another scheme") << QByteArray("ftp://127.0.0.1/fbase.mdb")
                                           << "переадресация на неразрешённый адрес ftp://127.0.0.1/fbase.mdb";
        QTest::newRow("to a local file") << QByteArray("file:///etc/passwd")
                                         << "переадресация на неразрешённый адрес file:///etc/passwd";
        QTest::newRow("to itself") << QByteArray("/fbase.mdb") << "переадресация по кругу";
    }
    void aRefusedRedirectIsNamedForWhatItIs() {
        QFETCH(QByteArray, location);
        QFETCH(QString, why);
        Board b;
        b.server.answerWith({302, "moved", {{"Location", location}}});
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QCOMPARE(message, why);
        QVERIFY(b.file() == oldCatalogue);
    }

    // A full disk is named, and the part that met it goes.
    void aFullDiskIsNamedAndItsPartRemoved() {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        Board b;
        // The part's name leads to a device on which every write finds the disk full.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), CatalogueRefresh::partFile(b.catalogue.file)));
        b.server.answerWith({200, newCatalogue});
        const auto [outcome, message] = b.run();
        QCOMPARE(outcome, Outcome::NotUpdated);
        QVERIFY2(message.startsWith(QStringLiteral("нет места на диске")), qPrintable(message));
        QVERIFY(b.file() == oldCatalogue);
        QCOMPARE(b.dataFiles(), QStringList{"fbase.mdb"});
    }
};

VESTOGRAD_TEST_MAIN(TestCatalogueRefresh)

#include "test_catalogue_refresh.moc"
