#include "Download.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <exception>

namespace net {

namespace {

constexpr qint64 pieceSize = 64 * 1024;

int statusOf(const QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// A validator read back from a file goes into a header: nothing that could end the line.
bool headerSafe(const QByteArray& value) {
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

}  // namespace

QByteArray agentName() {
    QByteArray name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        name += '/' + version.toUtf8();
    return name;
}

Download::Download(QObject* parent) : QObject(parent) {}

Download::~Download() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void Download::start(const QUrl& url, const Validators& held, Sink sink) {
    if (reply_)
        return;
    if (!manager_) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        manager_ = new QNetworkAccessManager(this);
    }
    sink_ = std::move(sink);
    result_ = {};
    failed_ = false;

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", agentName());
    // The body's bytes as the server stores them, so a Content-Length can be checked against them.
    request.setRawHeader("Accept-Encoding", "identity");
    conditional_ = false;
    if (!held.etag.isEmpty() && headerSafe(held.etag)) {
        request.setRawHeader("If-None-Match", held.etag);
        conditional_ = true;
    }
    if (!held.lastModified.isEmpty() && headerSafe(held.lastModified)) {
        request.setRawHeader("If-Modified-Since", held.lastModified);
        conditional_ = true;
    }
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // No limit of our own: Qt's default for a transfer that stops moving.
    request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);

    reply_ = manager_->get(request);
    reply_->setReadBufferSize(readBufferSize);
    connect(reply_, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &Download::onFinished);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!failed_)
            emit progress(received, total > 0 ? total : -1);
    });
}

void Download::abort() {
    if (reply_) {
        fail(QStringLiteral("прервано"));
        reply_->abort();
    }
}

void Download::fail(const QString& error) {
    if (failed_)
        return;
    failed_ = true;
    result_.outcome = Outcome::Failed;
    result_.error = error;
}

bool Download::statusAccepted() {
    const int status = statusOf(reply_);
    if (status == 200 || (status == 304 && conditional_))
        return true;
    fail(QStringLiteral("ответ сервера %1").arg(status));
    return false;
}

void Download::onReadyRead() {
    if (failed_ || !reply_)
        return;
    // An error page is not streamed anywhere.
    if (!statusAccepted()) {
        // Qt ends a reply it already took for an error by itself; only a success status needs stopping.
        if (reply_->error() == QNetworkReply::NoError)
            reply_->abort();
        return;
    }
    char piece[pieceSize];
    // Only what is buffered now: at most readBufferSize, so one call never holds the loop for long.
    for (qint64 n; (n = reply_->read(piece, pieceSize)) > 0;) {
        try {
            sink_(piece, n);
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
        } catch (...) {
            fail(QStringLiteral("запись не удалась"));
        }
        if (failed_) {
            reply_->abort();
            return;
        }
        result_.bytes += n;
    }
}

void Download::onFinished() {
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    if (!failed_ && reply->error() == QNetworkReply::NoError && statusAccepted()) {
        onReadyRead();
        if (!failed_) {
            if (statusOf(reply) == 304) {
                result_.outcome = Outcome::NotModified;
            } else {
                bool known = false;
                const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
                if (known && length != result_.bytes) {
                    fail(QStringLiteral("получено %1 байт из %2").arg(result_.bytes).arg(length));
                } else {
                    result_.outcome = Outcome::Complete;
                    result_.validators = {reply->rawHeader("ETag"), reply->rawHeader("Last-Modified")};
                }
            }
        }
    } else if (!failed_) {
        fail(reply->errorString());
    }
    reply->disconnect(this);
    reply->deleteLater();
    reply_ = nullptr;
    sink_ = nullptr;
    QMetaObject::invokeMethod(this, &Download::finished, Qt::QueuedConnection);
}

}  // namespace net
