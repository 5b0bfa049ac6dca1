#pragma once
// A scripted HTTP/1.1 server on loopback for tests of the download: each answer
// sets the status, the headers, a Content-Length that may lie, a reset after so
// many body bytes, and a body sent slowly piece by piece.

#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 contentLength = -1;  // -1: the body's true length; -2: no Content-Length, the close ends the body
    qint64 resetAfter = -1;     // body bytes sent before the connection is reset
    int pieceSize = 0;          // > 0: the body goes out in pieces of this size...
    int pieceDelayMs = 0;       // ...this far apart
};

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
};

class HttpTestServer : public QObject {
public:
    std::function<HttpAnswer(const HttpRequest&)> answer = [](const HttpRequest&) { return HttpAnswer{404}; };
    QList<HttpRequest> requests;

    HttpTestServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url(const QString& path = QStringLiteral("/fbase.mdb")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // Always answers with `a`.
    void answerWith(HttpAnswer a) {
        answer = [a](const HttpRequest&) { return a; };
    }

private:
    void serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            if (buffer->endsWith("\r\n\r\n"))
                return;
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            buffer->truncate(end + 4);
            HttpRequest request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests.append(request);
            respond(socket, answer(request));
        });
    }

    static void reset(QTcpSocket* socket) {
        // Linger zero: the close sends a reset instead of an orderly end.
        struct linger l {};
        l.l_onoff = 1;
        l.l_linger = 0;
        ::setsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
        socket->abort();
    }

    void respond(QTcpSocket* socket, const HttpAnswer& a) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " Answer\r\nConnection: close\r\n";
        for (const auto& [name, value] : a.headers)
            head += name + ": " + value + "\r\n";
        if (a.contentLength != -2)
            head += "Content-Length: " + QByteArray::number(a.contentLength >= 0 ? a.contentLength : a.body.size()) +
                    "\r\n";
        socket->write(head + "\r\n");
        const QByteArray body = a.resetAfter >= 0 ? a.body.left(a.resetAfter) : a.body;
        const bool resets = a.resetAfter >= 0;
        if (a.pieceSize <= 0) {
            socket->write(body);
            finish(socket, resets);
            return;
        }
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [=] {
            socket->write(body.mid(*sent, a.pieceSize));
            *sent += a.pieceSize;
            if (*sent >= body.size()) {
                timer->stop();
                finish(socket, resets);
            }
        });
        timer->start(a.pieceDelayMs);
    }

    static void finish(QTcpSocket* socket, bool resets) {
        QPointer<QTcpSocket> s(socket);
        // Everything written reaches the peer before the end or the reset.
        auto end = [s, resets] {
            if (!s || s->bytesToWrite() > 0)
                return;
            if (resets)
                reset(s);
            else
                s->disconnectFromHost();
        };
        if (socket->bytesToWrite() == 0)
            end();
        else
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, end);
    }

    QTcpServer server_;
};
