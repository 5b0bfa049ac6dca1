// How a download ends when the server refuses it or the connection breaks: once,
// with Qt's network layer warning nothing. The server runs on a thread of its own,
// so the board's thread can be held while Qt's network thread takes the whole
// answer in; its notifications then wait together, as on a busy board.

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/Download.h"
#include "tests/QtTestMain.h"

namespace {

QStringList warnings;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

// Answers each connection in turn with the next of `answers`, written whole, then closes it.
class ThreadedServer {
public:
    explicit ThreadedServer(QList<QByteArray> answers) : answers_(std::move(answers)) {
        std::promise<quint16> port;
        thread_ = std::thread([this, &port] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost);
            port.set_value(server.serverPort());
            for (const QByteArray& answer : answers_) {
                if (!server.waitForNewConnection(10000))
                    break;
                QTcpSocket* socket = server.nextPendingConnection();
                QByteArray head;
                while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
                    head += socket->readAll();
                {
                    std::lock_guard lock(mutex_);
                    requests_ << head;
                }
                socket->write(answer);
                while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(10000)) {
                }
                socket->disconnectFromHost();
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    socket->waitForDisconnected(1000);
                delete socket;
                ++answered_;
            }
        });
        port_ = port.get_future().get();
    }
    ~ThreadedServer() { thread_.join(); }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/fbase.mdb").arg(port_)); }
    // Holds the calling thread, its events unhandled, until the first answer is out and read.
    void holdUntilAnswered() const {
        for (int i = 0; i < 1000 && answered_ == 0; ++i)
            QThread::msleep(10);
        QThread::msleep(300);
    }
    QList<QByteArray> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    QList<QByteArray> answers_;
    std::thread thread_;
    quint16 port_ = 0;
    std::atomic<int> answered_ = 0;
    std::mutex mutex_;
    QList<QByteArray> requests_;
};

QByteArray answer(const QByteArray& status, const QByteArray& body, qint64 length = -1) {
    return "HTTP/1.1 " + status +
           "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(length >= 0 ? length : body.size()) +
           "\r\n\r\n" + body;
}

const QByteArray page = "<html><body>Not here</body></html>";
const QByteArray body = QByteArray(40000, 'x');

}  // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void init() {
        warnings.clear();
        previous_ = qInstallMessageHandler(collect);
    }
    void cleanup() { qInstallMessageHandler(previous_); }

    void aStoppedDownloadEndsOnceAndQtWarnsNothing_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QString>("how");  // what the board does
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("why");
        QTest::newRow("404 with a page") << QList{answer("404 Not Found", page)} << "" << false << "404";
        QTest::newRow("500 with a page") << QList{answer("500 Internal Server Error", page)} << "" << false << "500";
        // Asked again whole: the first reply is stopped, not ended.
        QTest::newRow("416 to a resume") << QList{answer("416 Range Not Satisfiable", page), answer("200 OK", body)}
                                         << "resume" << true << "";
        // With no body the refusal is first seen at the reply's end.
        QTest::newRow("416 without a body to a resume")
            << QList{answer("416 Range Not Satisfiable", {}), answer("200 OK", body)} << "resume" << true << "";
        QTest::newRow("404 without a body") << QList{answer("404 Not Found", {})} << "" << false << "404";
        QTest::newRow("a write that fails on a cut body")
            << QList{answer("200 OK", body, body.size() + 100)} << "failing sink" << false << "диск полон";
        QTest::newRow("stopped by its owner") << QList{answer("404 Not Found", page)} << "abort" << false << "прервано";
    }
    void aStoppedDownloadEndsOnceAndQtWarnsNothing() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QString, how);
        QFETCH(bool, complete);
        QFETCH(QString, why);
        ThreadedServer server(answers);
        net::Download download;
        QSignalSpy finished(&download, &net::Download::finished);
        QByteArray received;
        download.start(
            server.url(), {},
            [&](qint64, const char* data, qint64 size) {
                if (how == "failing sink")
                    throw std::runtime_error("диск полон");
                received.append(data, size);
            },
            how == "resume" ? net::Resume{10, "\"v1\""} : net::Resume{});
        // Qt's network thread takes the answer and its error in before the board's thread sees any of it.
        server.holdUntilAnswered();
        if (how == "abort")
            download.abort();
        QVERIFY(finished.wait(10000));
        // Whatever Qt still had on its way arrives, and no second end comes with it.
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        const net::Download::Result& r = download.result();
        QCOMPARE(r.outcome, complete ? net::Download::Outcome::Complete : net::Download::Outcome::Failed);
        QVERIFY2(r.error.contains(why), qPrintable(r.error));
        if (complete) {
            QVERIFY(received == body);
            QCOMPARE(server.requests().size(), 2);
            QVERIFY(server.requests()[0].contains("Range: bytes=10-"));
            QVERIFY(!server.requests()[1].contains("Range:"));
        }
        QVERIFY(!download.isRunning());
    }

private:
    QtMessageHandler previous_ = nullptr;
};

VESTOGRAD_TEST_MAIN(TestDownload)

#include "test_download.moc"
