#pragma once
// One HTTP GET streamed piece by piece to a sink on the event loop, in bounded
// memory: the thread that started it goes on handling its events meanwhile.
// The system's proxy settings apply.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include <QNetworkReply>

namespace net {

// What tells a server which version of a resource the client already holds.
struct Validators {
    QByteArray etag;          // sent back as If-None-Match
    QByteArray lastModified;  // sent back as If-Modified-Since
    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
};

// The executable's file name and the application's version: "vestograd/2.0.0.4".
QByteArray agentName();

class Download : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Complete,     // status 200 and the whole body, as long as a given Content-Length
        NotModified,  // 304: what the client holds is current; no body
        Failed,
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error;          // why it failed
        Validators validators;  // of a complete answer
        qint64 bytes = 0;       // body bytes handed to the sink
    };
    // Receives the body in order. Throwing stops the download as failed.
    using Sink = std::function<void(const char* data, qint64 size)>;

    // Bytes the network layer may hold for us before it stops reading the socket.
    static constexpr qint64 readBufferSize = 1 << 20;

    explicit Download(QObject* parent = nullptr);
    ~Download() override;

    // Starts the request; `held` makes it conditional. One at a time.
    void start(const QUrl& url, const Validators& held, Sink sink);
    void abort();
    bool isRunning() const { return reply_ != nullptr; }
    const Result& result() const { return result_; }

signals:
    // `total` is -1 when the server gave no length.
    void progress(qint64 received, qint64 total);
    // Always posted through the event loop, never sent from inside the network layer's
    // own signal, so a receiver may open a dialog or start the next download.
    void finished();

private:
    void onReadyRead();
    void onFinished();
    bool statusAccepted();
    void fail(const QString& error);

    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    Sink sink_;
    Result result_;
    bool failed_ = false;
    bool conditional_ = false;  // validators went with the request: only then may the answer be 304
};

}  // namespace net
