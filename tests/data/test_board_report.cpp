// What a board tells the update server of itself: its name in the User-Agent, and in
// X-Vestograd-Board the catalogue it holds, its time up, its last good refresh and the searches
// its visitors made since the last request, as numbers only.

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "data/BoardReport.h"
#include "data/CatalogueRefresh.h"
#include "data/DataModule.h"
#include "platform/net/Download.h"
#include "platform/sign/Minisign.h"
#include "schema/CatalogueSchema.h"
#include "tests/Catalogue.h"
#include "tests/HttpTestServer.h"
#include "tests/QtTestMain.h"

using namespace fixture;
using Outcome = data::CatalogueRefresh::Outcome;

namespace {

const std::string password = "12345678";

Catalogue organisations(const char* name = "Аптека №1") {
    Catalogue c;
    c.org(1, text(name), text("лекарства")).org(2, text("Бар"), text("Паб, солод"));
    return c;
}

QByteArray contentOf(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The operator's signature of `body` as fbase-build writes it.
QByteArray signedAs(const sign::SecretKey& key, const QByteArray& body, quint64 sequence) {
    sign::Hasher hasher;
    hasher.update(body.constData(), static_cast<std::size_t>(body.size()));
    const sign::Hash hash = hasher.final();
    return QByteArray::fromStdString(sign::signatureFile(sign::signHash(
        key, hash,
        "size:" + std::to_string(body.size()) + " built:2026-12-26T00:00:00Z sequence:" + std::to_string(sequence) +
            " blake2b:" + sign::hashText(hash))));
}

}  // namespace

class TestBoardReport : public QObject {
    Q_OBJECT
private slots:
    void eachCatalogueRequestSaysWhoAsksWhatItHoldsAndWhatItsVisitorsDid() {
        WorkingDirectory dir;
        organisations().write(dir.catalogue(), password);
        data::DataModule module(
            data::DataModule::Options{QStringLiteral("data/fbase.mdb"), QString::fromStdString(password)});
        data::takeSearchCounts();
        HttpTestServer server;
        server.answerWith({404, "no"});
        const sign::SecretKey key = sign::generateSecretKey();
        const auto make = [&](const QString& catalogueKey) {
            return std::make_unique<data::CatalogueRefresh>(data::CatalogueRefresh::Options{
                QStringLiteral("data/fbase.mdb"), QString::fromStdString(password), server.url(),
                [](const QUrl&) { return true; }, data::catalogueOf(module), catalogueKey, qint64(1) << 30, 60000,
                QStringLiteral("kiosk-07")});
        };
        auto refresh = make({});
        const auto run = [&] {
            QSignalSpy done(refresh.get(), &data::CatalogueRefresh::finished);
            refresh->start();
            QVERIFY(done.wait(20000));
        };
        const auto header = [&] {
            return QString::fromLatin1(server.requests.last().headers.value("x-vestograd-board"));
        };
        data::CatalogueTable& org = module.tables.organisations;
        const QString name = QString::fromUtf8(schema::org::name), activity = QString::fromUtf8(schema::org::activity);

        // Found; found nothing; typed on the Latin layout and found on the other (one search all
        // the same); any of the words; and a live filter, which is typing, not a search.
        data::CatalogueSearch(org, activity, QStringLiteral("лекарства"));
        data::CatalogueSearch(org, name, QStringLiteral("нет такого"));
        QCOMPARE(data::CatalogueSearch(org, activity, QStringLiteral("ktrfhcndf")), QStringLiteral("лекарства"));
        data::CatalogueSearchAny(org, activity, {QStringLiteral("солод"), QStringLiteral("пиво")});
        data::QuickFilter(org, QStringLiteral("апт"));
        run();
        const QByteArray held =
            QCryptographicHash::hash(contentOf(dir.catalogue()), QCryptographicHash::Sha256).toHex().left(12);
        QVERIFY2(QRegularExpression(QStringLiteral("^name=kiosk-07 catalogue=%1 up=\\d+ refreshed=- searches=4 "
                                                   "nothing=1$")
                                        .arg(QString::fromLatin1(held)))
                     .match(header())
                     .hasMatch(),
                 qPrintable(header()));
        QCOMPARE(server.requests.last().headers.value("user-agent"),
                 QByteArray("test_board_report/2.0.0.4 (kiosk-07)"));

        // Counted once: the next request starts from none.
        run();
        QVERIFY2(header().endsWith(QStringLiteral(" searches=0 nothing=0")), qPrintable(header()));

        // A signed catalogue installed, then a search over it; the next request names it by its
        // sequence and says when the good refresh was. The signature's request says nothing.
        QTemporaryDir elsewhere;
        organisations("Аптека №2").write(elsewhere.filePath(QStringLiteral("n.mdb")), password);
        const QByteArray body = contentOf(elsewhere.filePath(QStringLiteral("n.mdb")));
        const QByteArray signature = signedAs(key, body, 7);
        server.answer = [&](const HttpRequest& r) {
            return r.path.endsWith(".minisig") ? HttpAnswer{200, signature} : HttpAnswer{200, body};
        };
        refresh = make(QString::fromStdString(sign::publicKeyLine(sign::publicKeyOf(key))));
        run();
        QVERIFY(contentOf(dir.catalogue()) == body);
        for (const HttpRequest& r : server.requests)
            if (r.path.endsWith(".minisig"))
                QVERIFY(!r.headers.contains("x-vestograd-board"));
        const QDateTime installed = QDateTime::currentDateTimeUtc();
        data::CatalogueSearch(org, name, QStringLiteral("нет такого"));
        server.answerWith({404, "no"});
        run();
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("^name=kiosk-07 catalogue=7 up=\\d+ refreshed=(\\S+) searches=1 nothing=1$"))
                .match(header());
        QVERIFY2(m.hasMatch(), qPrintable(header()));
        const QDateTime refreshed = QDateTime::fromString(m.captured(1), Qt::ISODate);
        QVERIFY2(refreshed.isValid() && m.captured(1).endsWith(u'Z'), qPrintable(m.captured(1)));
        QVERIFY(qAbs(refreshed.secsTo(installed)) <= 5);
    }

    // A resume the server refuses is asked again whole within the same refresh: the counts go with
    // the first request only.
    void aRequestAskedAgainWholeCarriesTheCountsOnce() {
        WorkingDirectory dir;
        organisations().write(dir.catalogue(), password);
        data::DataModule module(
            data::DataModule::Options{QStringLiteral("data/fbase.mdb"), QString::fromStdString(password)});
        const QString part = data::CatalogueRefresh::partFile(dir.catalogue());
        QFile held(part);
        QVERIFY(held.open(QIODevice::WriteOnly));
        held.write(QByteArray(4096, 'x'));
        held.close();
        QFile record(part + QStringLiteral(".validators"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write("If-Range: \"v1\"\nTotal: 8192\n");
        record.close();
        const QByteArray signature = signedAs(sign::generateSecretKey(), QByteArray(8192, 'x'), 1);
        HttpTestServer server;
        server.answer = [&](const HttpRequest& r) {
            if (r.path.endsWith(".minisig"))
                return HttpAnswer{200, signature};
            return r.headers.contains("range") ? HttpAnswer{416, {}} : HttpAnswer{404, "no"};
        };
        data::CatalogueRefresh refresh(data::CatalogueRefresh::Options{QStringLiteral("data/fbase.mdb"),
                                                                       QString::fromStdString(password),
                                                                       server.url(),
                                                                       [](const QUrl&) { return true; },
                                                                       data::catalogueOf(module),
                                                                       {},
                                                                       qint64(1) << 30,
                                                                       60000,
                                                                       QStringLiteral("kiosk-07")});
        data::takeSearchCounts();
        data::CatalogueSearch(module.tables.organisations, QString::fromUtf8(schema::org::activity),
                              QStringLiteral("лекарства"));
        QSignalSpy done(&refresh, &data::CatalogueRefresh::finished);
        refresh.start();
        QVERIFY(done.wait(20000));
        QStringList asked;
        for (const HttpRequest& r : server.requests)
            if (!r.path.endsWith(".minisig"))
                asked << QString::fromLatin1(r.headers.value("range") + " | " + r.headers.value("x-vestograd-board"));
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[0].startsWith(QStringLiteral("bytes=4096- | ")) && asked[0].endsWith(" searches=1 nothing=0"),
                 qPrintable(asked.join(u'\n')));
        QVERIFY2(asked[1].startsWith(QStringLiteral(" | ")) && asked[1].endsWith(" searches=0 nothing=0"),
                 qPrintable(asked.join(u'\n')));
    }

    void aNameOutsideTheRuleIsNamedAndTheHostNameTaken_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("named");  // on standard error
        QTest::newRow("letters, digits and marks") << "Kiosk_07.vokzal-2" << true << false;
        QTest::newRow("64 characters") << QString(64, u'k') << true << false;
        QTest::newRow("empty: the host name, silently") << "" << false << false;
        QTest::newRow("65 characters") << QString(65, u'k') << false << true;
        QTest::newRow("Cyrillic letters") << "вокзал" << false << true;
        QTest::newRow("a space") << "kiosk 7" << false << true;
        QTest::newRow("a quote that would end the log's field") << "kiosk\"7" << false << true;
    }
    void aNameOutsideTheRuleIsNamedAndTheHostNameTaken() {
        QFETCH(QString, setting);
        QFETCH(bool, taken);
        QFETCH(bool, named);
        QStringList said;
        const QString name = data::boardName(setting, [&](const QString& line) { said << line; });
        QVERIFY(data::isBoardName(name));
        if (taken)
            QCOMPARE(name, setting);
        QCOMPARE(said.size(), named ? 1 : 0);
        if (named)
            QVERIFY2(said[0].startsWith(QStringLiteral("BoardName=")) && said[0].endsWith(name), qPrintable(said[0]));
    }
};

VESTOGRAD_TEST_MAIN(TestBoardReport)

#include "test_board_report.moc"
