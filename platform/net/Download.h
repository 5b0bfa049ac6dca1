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

// Where a download cut off part way goes on from: the bytes held, and the validator
// of the answer they came from, sent as If-Range so a changed resource comes whole.
struct Resume {
    qint64 from = 0;     // 0: the whole body
    QByteArray ifRange;  // a strong ETag or a strong Last-Modified
    qint64 total = -1;   // the resource's size in that answer; a 206 of another is no continuation
};

// The executable's file name and the application's version: "vestograd/2.0.0.4".
QByteArray agentName();
// With the board's name after it: "vestograd/2.0.0.4 (kiosk-07)".
QByteArray agentName(const QString& board);

class Download : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Complete,     // status 200 (or a 206 that continues the held bytes) and the whole body
        NotModified,  // 304: what the client holds is current; no body
        Failed,
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error;          // why it failed
        Validators validators;  // of the answer, once its headers are in
        qint64 bytes = 0;       // body bytes handed to the sink
        int status = 0;         // of the last answer; 0: none
        qint64 offset = 0;      // where in the resource the body begins: Resume::from for a 206, else 0
        qint64 total = -1;      // the resource's whole size when the answer gave it
        // The server takes ranges, gave the whole size and a strong validator to send back: an ETag
        // that is not weak, or a Last-Modified at least a second before the answer's Date (a file
        // changed within the second it was served may change again under the same date).
        bool resumable = false;
        QByteArray ifRange;  // that validator
    };
    // Receives the body in order; `at` is the piece's place in the resource, so the first
    // piece says whether the held bytes were continued (at == Resume::from) or the body
    // comes whole (at == 0). Throwing stops the download as failed.
    using Sink = std::function<void(qint64 at, const char* data, qint64 size)>;

    // Bytes the network layer may hold for us before it stops reading the socket.
    static constexpr qint64 readBufferSize = 1 << 20;

    explicit Download(QObject* parent = nullptr);
    ~Download() override;

    // Starts the request; `held` makes it conditional, `resume` asks for the rest of a body
    // cut off part way. A 206 continues it only with the same validator and a Content-Range
    // from `resume.from` of the same total; a server that answers otherwise, or with no
    // range it can satisfy, is asked once more for the whole body. One at a time.
    void start(const QUrl& url, const Validators& held, Sink sink, const Resume& resume = {});
    // Made for each request sent from now on, a second one for the same start too; a User-Agent
    // among them replaces agentName().
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    void setHeaders(std::function<Headers()> headers) { headers_ = std::move(headers); }
    void abort();
    bool isRunning() const { return reply_ != nullptr || restartWhole_; }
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
    void send();
    bool statusAccepted();
    void fail(const QString& error);
    void stopReply();
    void end();  // after stopReply(): asks again whole, or reports the result

    QUrl url_;
    Validators held_;
    Resume resume_;
    std::function<Headers()> headers_;
    bool headersSeen_ = false;
    bool restartWhole_ = false;  // the ranged answer was refused: ask again without a range

    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    Sink sink_;
    Result result_;
    bool failed_ = false;
    bool conditional_ = false;  // validators went with the request: only then may the answer be 304
};

}  // namespace net
