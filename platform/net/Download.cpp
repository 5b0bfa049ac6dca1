#include "Download.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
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

QByteArray agentName(const QString& board) {
    return board.isEmpty() ? agentName() : agentName() + " (" + board.toUtf8() + ')';
}

Download::Download(QObject* parent) : QObject(parent) {}

Download::~Download() { stopReply(); }

void Download::stopReply() {
    // Never abort(): Qt ends a reply the server refused, or whose connection broke, by an error
    // posted from its network thread, which may still be on its way when we stop; an abort() in
    // between ends the reply a second time. Its deletion cancels the transfer and ends nothing.
    if (QNetworkReply* reply = reply_) {
        reply->disconnect(this);
        reply->deleteLater();
        reply_ = nullptr;
    }
}

void Download::end() {
    if (restartWhole_ && !failed_) {
        // Once: the plain request has no range to refuse.
        resume_ = {};
        result_ = {};
        QMetaObject::invokeMethod(this, &Download::send, Qt::QueuedConnection);
        return;
    }
    sink_ = nullptr;
    QMetaObject::invokeMethod(this, &Download::finished, Qt::QueuedConnection);
}

void Download::start(const QUrl& url, const Validators& held, Sink sink, const Resume& resume) {
    if (reply_)
        return;
    if (!manager_) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        manager_ = new QNetworkAccessManager(this);
    }
    sink_ = std::move(sink);
    url_ = url;
    held_ = held;
    resume_ = resume.from > 0 && !resume.ifRange.isEmpty() && headerSafe(resume.ifRange) ? resume : Resume{};
    result_ = {};
    failed_ = false;
    send();
}

void Download::send() {
    headersSeen_ = false;
    restartWhole_ = false;
    QNetworkRequest request(url_);
    request.setRawHeader("User-Agent", agentName());
    // The body's bytes as the server stores them, so a Content-Length can be checked against them.
    request.setRawHeader("Accept-Encoding", "identity");
    if (headers_)
        for (const auto& [name, value] : headers_())
            if (headerSafe(value))
                request.setRawHeader(name, value);
    conditional_ = false;
    if (!held_.etag.isEmpty() && headerSafe(held_.etag)) {
        request.setRawHeader("If-None-Match", held_.etag);
        conditional_ = true;
    }
    if (!held_.lastModified.isEmpty() && headerSafe(held_.lastModified)) {
        request.setRawHeader("If-Modified-Since", held_.lastModified);
        conditional_ = true;
    }
    if (resume_.from > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(resume_.from) + '-');
        request.setRawHeader("If-Range", resume_.ifRange);
    }
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // No limit of our own: Qt's default for a transfer that stops moving.
    request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);

    reply_ = manager_->get(request);
    reply_->setReadBufferSize(readBufferSize);
    connect(reply_, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &Download::onFinished);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!failed_ && !restartWhole_) {
            const qint64 base = result_.offset;
            emit progress(base + received, total > 0 ? base + total : -1);
        }
    });
}

void Download::abort() {
    if (reply_) {
        fail(QStringLiteral("прервано"));
        stopReply();
        end();
    }
}

void Download::fail(const QString& error) {
    if (failed_)
        return;
    failed_ = true;
    result_.outcome = Outcome::Failed;
    result_.error = error;
}

namespace {

// "bytes first-last/total": the first byte and the total, -1 where not given.
std::pair<qint64, qint64> contentRange(const QByteArray& header) {
    const QByteArray h = header.trimmed();
    if (!h.startsWith("bytes "))
        return {-1, -1};
    const QByteArray spec = h.mid(6).trimmed();
    const int dash = spec.indexOf('-'), slash = spec.indexOf('/');
    if (dash <= 0 || slash < dash)
        return {-1, -1};
    bool ok = false;
    const qint64 first = spec.left(dash).toLongLong(&ok);
    if (!ok)
        return {-1, -1};
    bool known = false;
    const qint64 total = spec.mid(slash + 1).toLongLong(&known);
    return {first, known ? total : -1};
}

bool isStrongEtag(const QByteArray& etag) { return !etag.isEmpty() && !etag.startsWith("W/"); }

// An HTTP date in the one form a server must send: "Sun, 06 Nov 1994 08:49:37 GMT".
QDateTime httpDate(const QByteArray& value) {
    QDateTime t = QLocale::c().toDateTime(QString::fromLatin1(value.trimmed()),
                                          QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (!t.isValid())
        return {};
    t.setTimeSpec(Qt::UTC);
    return t;
}

// The validator a resume may send back as If-Range: what RFC 9110 calls strong.
QByteArray strongValidator(const QNetworkReply* reply) {
    const QByteArray etag = reply->rawHeader("ETag");
    if (isStrongEtag(etag))
        return etag;
    const QByteArray modified = reply->rawHeader("Last-Modified");
    const QDateTime at = httpDate(modified), date = httpDate(reply->rawHeader("Date"));
    if (at.isValid() && date.isValid() && at.secsTo(date) >= 1)
        return modified;
    return {};
}

// The answer's own value of the kind `validator` is: an ETag is quoted, a date is not.
QByteArray sameKind(const QNetworkReply* reply, const QByteArray& validator) {
    return validator.startsWith('"') ? reply->rawHeader("ETag") : reply->rawHeader("Last-Modified");
}

// What broke the transfer itself, in the journal's words: empty for none, and for an HTTP status,
// which the status check names. Qt leaves a redirect it refused, or one that loops, with the
// redirect's status, so the status alone would name the wrong cause.
QString transferError(const QNetworkReply* reply) {
    const QNetworkReply::NetworkError e = reply->error();
    const int code = static_cast<int>(e);
    if (e == QNetworkReply::NoError || (code >= 201 && code < 300) || (code >= 401 && code < 500))
        return {};
    const int status = statusOf(reply);
    const bool redirected = status >= 300 && status < 400;
    if (e == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("переадресация по кругу");
    if (e == QNetworkReply::InsecureRedirectError || (redirected && e == QNetworkReply::ProtocolUnknownError)) {
        const QUrl to = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        return QStringLiteral("переадресация на неразрешённый адрес %1").arg(to.toDisplayString(QUrl::RemoveUserInfo));
    }
    // Ours is the only timeout that cancels: the transfer's, when nothing came for its time.
    if (e == QNetworkReply::OperationCanceledError)
        return QStringLiteral("сервер не отвечает %1 с").arg(QNetworkRequest::DefaultTransferTimeoutConstant / 1000);
    return reply->errorString();
}

}  // namespace

bool Download::statusAccepted() {
    const int status = statusOf(reply_);
    if (!headersSeen_) {
        headersSeen_ = true;
        result_.status = status;
        result_.validators = {reply_->rawHeader("ETag"), reply_->rawHeader("Last-Modified")};
        result_.ifRange = strongValidator(reply_);
        bool known = false;
        const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (status == 200) {
            result_.total = known ? length : -1;
        } else if (status == 206 && resume_.from > 0) {
            const auto [first, total] = contentRange(reply_->rawHeader("Content-Range"));
            // Only the rest of the very bytes held continues them: the validator they were cut under,
            // from where they end, of the size they were part of. Anything else comes whole.
            const bool sameValidator = sameKind(reply_, resume_.ifRange) == resume_.ifRange;
            if (first == resume_.from && sameValidator && resume_.total > 0 && total == resume_.total) {
                result_.offset = first;
                result_.total = total;
            } else {
                restartWhole_ = true;
            }
        } else if (status == 416 && resume_.from > 0) {
            restartWhole_ = true;
        }
        result_.resumable = reply_->rawHeader("Accept-Ranges").trimmed().toLower() == "bytes" &&
                            !result_.ifRange.isEmpty() && headerSafe(result_.ifRange) && result_.total > 0;
    }
    if (restartWhole_)
        return false;
    if (status == 200 || (status == 206 && resume_.from > 0) || (status == 304 && conditional_))
        return true;
    fail(QStringLiteral("ответ сервера %1").arg(status));
    return false;
}

void Download::onReadyRead() {
    if (failed_ || !reply_)
        return;
    // An error page is not streamed anywhere.
    if (!statusAccepted()) {
        stopReply();
        end();
        return;
    }
    char piece[pieceSize];
    // Only what is buffered now: at most readBufferSize, so one call never holds the loop for long.
    bool known = false;
    const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    for (qint64 n; (n = reply_->read(piece, pieceSize)) > 0;) {
        // More than the answer said: stopped at once, so a part never holds more than the file.
        if ((known && result_.bytes + n > length) ||
            (result_.total >= 0 && result_.offset + result_.bytes + n > result_.total)) {
            fail(QStringLiteral("сервер прислал больше, чем объявил (%1 байт)")
                     .arg(result_.total >= 0 ? result_.total : length));
            stopReply();
            end();
            return;
        }
        try {
            sink_(result_.offset + result_.bytes, piece, n);
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
        } catch (...) {
            fail(QStringLiteral("запись не удалась"));
        }
        if (failed_) {
            stopReply();
            end();
            return;
        }
        result_.bytes += n;
    }
}

void Download::onFinished() {
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    const QString broken = !failed_ && !restartWhole_ ? transferError(reply) : QString();
    // An answer without a body is first seen here: a 416 to a resume then asks again whole.
    if (!failed_ && !restartWhole_ && !headersSeen_ && statusOf(reply) > 0)
        statusAccepted();
    if (!broken.isEmpty()) {
        // The transfer's own cause, not the status of a redirect it stopped at.
        restartWhole_ = false;
        failed_ = false;
        fail(broken);
    }
    if (!failed_ && !restartWhole_ && reply->error() == QNetworkReply::NoError && statusAccepted()) {
        onReadyRead();
        if (!reply_)
            return;  // the sink failed: already ended
        if (!failed_) {
            if (statusOf(reply) == 304) {
                result_.outcome = Outcome::NotModified;
            } else {
                bool known = false;
                const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
                const qint64 reached = result_.offset + result_.bytes;
                if (known && length != result_.bytes)
                    fail(QStringLiteral("получено %1 байт из %2").arg(result_.bytes).arg(length));
                else if (result_.total >= 0 && reached != result_.total)
                    fail(QStringLiteral("получено %1 байт из %2").arg(reached).arg(result_.total));
                else
                    result_.outcome = Outcome::Complete;
            }
        }
    } else if (!failed_ && !restartWhole_) {
        fail(reply->errorString());
    }
    stopReply();
    end();
}

}  // namespace net
