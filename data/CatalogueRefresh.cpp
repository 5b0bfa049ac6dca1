#include "CatalogueRefresh.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "BoardReport.h"
#include "CatalogueCheck.h"
#include "platform/jet/FileSync.h"
#include "platform/jet/ReplacingFile.h"
#include "platform/net/Download.h"
#include "platform/net/OnlineCheck.h"
#include "platform/sign/Minisign.h"
#include "platform/work/Work.h"

namespace data {

namespace {

std::filesystem::path pathOf(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Named all the same, as the default handler names it.
        return QStringLiteral("Непредвиденная ошибка.");
    }
}

// The validators of the installed catalogue, with its size and time, so a file put
// in place by hand is not taken for the one the server sent.
QByteArray fingerprint(const QString& databaseFile) {
    const QFileInfo info(databaseFile);
    return QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

net::Validators readValidators(const QString& databaseFile) {
    QFile file(CatalogueRefresh::validatorsFile(databaseFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    net::Validators v;
    QByteArray installed;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon), value = line.mid(colon + 1).trimmed();
        if (key == "ETag")
            v.etag = value;
        else if (key == "Last-Modified")
            v.lastModified = value;
        else if (key == "File")
            installed = value;
    }
    if (installed != fingerprint(databaseFile))
        return {};
    return v;
}

// Written whole or not at all; a failure only costs the next refresh a plain request.
void writeValidators(const QString& databaseFile, const net::Validators& v) {
    const QString name = CatalogueRefresh::validatorsFile(databaseFile);
    if (v.isEmpty()) {
        QFile::remove(name);
        return;
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("ETag: " + v.etag + "\nLast-Modified: " + v.lastModified + "\nFile: " + fingerprint(databaseFile) +
               '\n');
    file.commit();
}

QString partFile(const QString& databaseFile) { return databaseFile + QStringLiteral(".part"); }
QString partRecordFile(const QString& databaseFile) { return databaseFile + QStringLiteral(".part.validators"); }

// What the kept part was cut from: the validator to send back as If-Range (empty: not resumable)
// and the whole size then (-1: not said; a record of an older board has none).
struct PartRecord {
    QByteArray ifRange;
    qint64 total = -1;
};

PartRecord readPartRecord(const QString& databaseFile) {
    QFile file(partRecordFile(databaseFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    PartRecord record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("If-Range:"))
            record.ifRange = line.mid(9).trimmed();
        else if (line.startsWith("Total:"))
            record.total = line.mid(6).trimmed().toLongLong();
    }
    return record;
}

// The new catalogue's signature, on the disk before the catalogue takes its name: at a start, one
// still here belongs to the installed catalogue when the part is gone (it was renamed), else to
// nothing.
QString pendingSignatureFile(const QString& databaseFile) {
    return CatalogueRefresh::signatureFile(databaseFile) + QStringLiteral(".new");
}

// A signature file is a few hundred bytes; more is no signature.
constexpr qint64 kSignatureLimit = 64 * 1024;

// The catalogue at `file`, `size` bytes, is the one `key` signed in `signature`, and no older than
// the installed one's signature says. Throws naming what does not hold.
void checkSignature(const std::filesystem::path& file, qint64 size, const std::string& keyLine,
                    const std::string& signatureText, const std::filesystem::path& installed) {
    try {
        const sign::PublicKey key = sign::parsePublicKey(keyLine);
        const sign::Signature signature = sign::parseSignature(signatureText);
        sign::verify(key, signature, sign::hashFile(file));
        const auto signedSize = sign::commentNumber(signature.trustedComment, "size");
        if (!signedSize)
            throw sign::SignatureError("в доверенном комментарии нет размера (size:)");
        if (*signedSize != static_cast<std::uint64_t>(size))
            throw sign::SignatureError("размер каталога " + std::to_string(size) + " байт, а в подписи " +
                                       std::to_string(*signedSize));
        const auto sequence = sign::commentNumber(signature.trustedComment, "sequence");
        if (!sequence)
            throw sign::SignatureError("в доверенном комментарии нет номера выпуска (sequence:)");
        // The installed one's number, when its signature is this key's: a rollback is signed anew, higher.
        std::optional<std::uint64_t> floor;
        QFile old(QString::fromStdU16String(installed.u16string()));
        if (old.size() <= kSignatureLimit && old.open(QIODevice::ReadOnly)) {
            try {
                const sign::Signature current = sign::parseSignature(old.readAll().toStdString());
                sign::verifyComment(key, current);
                floor = sign::commentNumber(current.trustedComment, "sequence");
            } catch (const sign::SignatureError&) {
                // Another key's, or damaged: it says nothing of this one.
            }
        }
        if (floor && *sequence < *floor)
            throw sign::SignatureError("выпуск " + std::to_string(*sequence) + " старше установленного " +
                                       std::to_string(*floor));
    } catch (const sign::SignatureError& e) {
        throw std::runtime_error(std::string("подпись каталога: ") + e.what());
    }
}

// The size in a signature's trusted comment when `keyLine`'s key signed that comment; -1 else.
qint64 signedSizeOf(const std::string& keyLine, const std::string& signatureText) {
    try {
        const sign::Signature signature = sign::parseSignature(signatureText);
        sign::verifyComment(sign::parsePublicKey(keyLine), signature);
        const auto size = sign::commentNumber(signature.trustedComment, "size");
        if (size && *size <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return static_cast<qint64>(*size);
    } catch (const sign::SignatureError&) {
        // Not this key's: the check after the body says so.
    }
    return -1;
}

bool parsesAsSignature(const QByteArray& text) {
    try {
        sign::parseSignature(text.toStdString());
        return true;
    } catch (const sign::SignatureError&) {
        return false;
    }
}

// Without a key, a joined file is checked against the hash the signature's comment gives.
void checkJoined(const std::filesystem::path& file, const std::string& signatureText) {
    try {
        const sign::Signature signature = sign::parseSignature(signatureText);
        const auto hash = sign::commentField(signature.trustedComment, "blake2b");
        if (!hash)
            throw sign::SignatureError("в доверенном комментарии нет хэша (blake2b:), докачанный файл нечем проверить");
        if (*hash != sign::hashText(sign::hashFile(file)))
            throw sign::SignatureError("докачанный файл не сходится с хэшем подписи");
    } catch (const sign::SignatureError& e) {
        throw std::runtime_error(std::string("подпись каталога: ") + e.what());
    }
}

// Written and on the disk, or an error.
void writeSynced(const std::filesystem::path& file, const QByteArray& text) {
    QFile out(QString::fromStdU16String(file.u16string()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush())
        throw std::runtime_error(
            QStringLiteral("подпись каталога не записана: %1").arg(out.errorString()).toStdString());
    out.close();
    jet::syncFile(file);
}

void removePart(const QString& databaseFile) {
    // The record first: a part without one is never resumed.
    QFile::remove(partRecordFile(databaseFile));
    QFile::remove(partFile(databaseFile));
}

const char* outcomeName(CatalogueRefresh::Outcome outcome) {
    switch (outcome) {
        case CatalogueRefresh::Outcome::Offline:
            return "нет связи";
        case CatalogueRefresh::Outcome::Updated:
            return "обновлён";
        case CatalogueRefresh::Outcome::NotUpdated:
            return "не обновлён";
        case CatalogueRefresh::Outcome::ReopenFailed:
            return "не открылся";
    }
    return "";
}

}  // namespace

QString CatalogueRefresh::validatorsFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".validators");
}

QString CatalogueRefresh::partFile(const QString& databaseFile) { return data::partFile(databaseFile); }

QString CatalogueRefresh::signatureFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".minisig");
}

CatalogueRefresh::CatalogueRefresh(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &CatalogueRefresh::stopAtDeadline);
    if (!options_.isReachable)
        options_.isReachable = net::isReachable;
    boardName_ = boardName(options_.boardName, nullptr);
    jet::ReplacingFile::removeLeftovers(pathOf(options_.databaseFile));
    // A kill between the catalogue's rename and its signature's: finish the pair, or drop a
    // signature whose catalogue never took the name.
    if (const QString pending = pendingSignatureFile(options_.databaseFile); QFileInfo::exists(pending)) {
        std::error_code ec;
        if (QFileInfo::exists(partFile(options_.databaseFile)))
            QFile::remove(pending);
        else
            std::filesystem::rename(pathOf(pending), pathOf(signatureFile(options_.databaseFile)), ec);
    }
    if (!options_.catalogueKey.trimmed().isEmpty()) {
        try {
            sign::parsePublicKey(options_.catalogueKey.trimmed().toStdString());
        } catch (const sign::SignatureError& e) {
            keyError_ = QStringLiteral("CatalogueKey — не открытый ключ minisign (%1); каталог не обновляется")
                            .arg(QString::fromUtf8(e.what()));
        }
    }
    // A part is kept only to be resumed, and only under the validator it was cut from;
    // one of the catalogue already installed is of no use.
    const QByteArray ifRange = readPartRecord(options_.databaseFile).ifRange;
    const net::Validators installed = readValidators(options_.databaseFile);
    if (ifRange.isEmpty() || ifRange == installed.etag || ifRange == installed.lastModified ||
        !QFileInfo(partFile(options_.databaseFile)).isFile())
        removePart(options_.databaseFile);
}

// A check still running holds the part and the reading, nothing of ours; its end goes with us.
CatalogueRefresh::~CatalogueRefresh() = default;

void CatalogueRefresh::start() {
    if (running_)
        return;
    running_ = true;
    timer_.start();
    if (!options_.isReachable(options_.url)) {
        reopenIfClosed(Outcome::Offline, {});
        return;
    }

    if (!keyError_.isEmpty()) {
        reopenIfClosed(Outcome::NotUpdated, keyError_);
        return;
    }
    // A file's hash is read once, on a worker: a large catalogue would hold the board's thread.
    const QByteArray file = fingerprint(options_.databaseFile);
    if (file == hashedFile_ || !QFileInfo(options_.databaseFile).isFile()) {
        begin();
        return;
    }
    work::run(
        this,
        [path = options_.databaseFile] {
            QFile in(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
                return QString();
            return QString::fromLatin1(hash.result().toHex().left(12));
        },
        [this, file](QString hash, std::exception_ptr error) {
            hashedFile_ = file;
            heldHash_ = error ? QString() : hash;
            begin();
        },
        work::Priority::Behind);
}

QString CatalogueRefresh::heldCatalogue() const {
    QFile signature(signatureFile(options_.databaseFile));
    if (signature.size() <= kSignatureLimit && signature.open(QIODevice::ReadOnly)) {
        try {
            const auto sequence =
                sign::commentNumber(sign::parseSignature(signature.readAll().toStdString()).trustedComment, "sequence");
            if (sequence)
                return QString::number(*sequence);
        } catch (const sign::SignatureError&) {
            // Named by its hash instead.
        }
    }
    return hashedFile_ == fingerprint(options_.databaseFile) ? heldHash_ : QString();
}

void CatalogueRefresh::begin() {
    wholeAgain_ = false;
    diskFull_ = false;
    timedOut_ = false;
    moved_ = 0;
    deadline_.start(static_cast<int>(std::min<qint64>(options_.timeoutMs, std::numeric_limits<int>::max())));
    signedSize_ = -1;
    signatureAhead_ = false;
    // A kept part is continued only where a signature will tell the joined file from the halves of
    // two publishes; a server without one gets the whole body. With a key, the signature comes
    // first anyway: its size stops a body that runs past it.
    const bool keyed = !options_.catalogueKey.trimmed().isEmpty();
    const bool partKept = !readPartRecord(options_.databaseFile).ifRange.isEmpty() &&
                          QFileInfo(partFile(options_.databaseFile)).size() > 0;
    if (keyed || partKept) {
        fetchSignature([this, keyed, partKept](const QString& error) {
            const bool came = error.isEmpty() && parsesAsSignature(signature_);
            if (partKept && !came)
                removePart(options_.databaseFile);
            if (keyed && came) {
                signatureAhead_ = true;
                signedSize_ = signedSizeOf(options_.catalogueKey.trimmed().toStdString(), signature_.toStdString());
            }
            download(true);
        });
        return;
    }
    download(true);
}

void CatalogueRefresh::download(bool resuming) {
    if (timedOut_) {
        // The deadline stopped the signature this was waiting for: no new transfer after it.
        reopenIfClosed(Outcome::NotUpdated, {});
        return;
    }
    const QString partName = partFile(options_.databaseFile);
    part_ = std::make_unique<QFile>(partName);
    if (!part_->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        // Nothing to download into: ends as a failed download, on the loop like any other.
        partError_ = part_->errorString();
        part_.reset();
        QMetaObject::invokeMethod(this, &CatalogueRefresh::complete, Qt::QueuedConnection);
        return;
    }
    net::Resume resume;
    const PartRecord record = readPartRecord(options_.databaseFile);
    if (resuming && !record.ifRange.isEmpty() && part_->size() > 0)
        resume = {part_->size(), record.ifRange, record.total};
    bodyStarted_ = false;
    if (!download_) {
        download_ = std::make_unique<net::Download>();
        connect(download_.get(), &net::Download::progress, this, &CatalogueRefresh::progress);
        connect(download_.get(), &net::Download::finished, this, &CatalogueRefresh::complete);
    }
    // Who asks, what it holds and what its visitors did since the last request: numbers only. Made
    // as each request goes, so a request asked again whole does not count them twice.
    download_->setHeaders([this]() -> net::Download::Headers {
        return {{"User-Agent", net::agentName(boardName_)},
                {"X-Vestograd-Board",
                 boardHeader(boardName_, heldCatalogue(), secondsUp(), lastGood_, takeSearchCounts())}};
    });
    download_->start(
        options_.url, readValidators(options_.databaseFile),
        [this](qint64 at, const char* data, qint64 size) { write(at, data, size); }, resume);
}

void CatalogueRefresh::write(qint64 at, const char* data, qint64 size) {
    if (!bodyStarted_) {
        bodyStarted_ = true;
        const net::Download::Result& r = download_->result();
        // Announced larger than any catalogue: not one byte of it is written.
        if (r.total > options_.maxBytes)
            throw std::runtime_error(QStringLiteral("сервер объявил %1 байт, а каталог не больше %2 МБ")
                                         .arg(r.total)
                                         .arg(options_.maxBytes >> 20)
                                         .toStdString());
        if (signedSize_ >= 0 && r.total >= 0 && r.total != signedSize_)
            throw std::runtime_error(
                QStringLiteral("сервер объявил %1 байт, а в подписи %2").arg(r.total).arg(signedSize_).toStdString());
        if (part_->size() > 0 && (at != part_->size() || at == 0)) {
            // A whole body: what the part held was of another version, or cut elsewhere.
            QFile::remove(partRecordFile(options_.databaseFile));
            if (!part_->resize(0))
                throw std::runtime_error(part_->errorString().toStdString());
        }
        // The record goes before the bytes it describes; without one the part is swept.
        if (at == 0 && r.resumable) {
            QSaveFile record(partRecordFile(options_.databaseFile));
            if (record.open(QIODevice::WriteOnly)) {
                record.write("If-Range: " + r.ifRange + "\nTotal: " + QByteArray::number(r.total) + '\n');
                record.commit();
            }
        }
    }
    if (signedSize_ >= 0 && at + size > signedSize_)
        throw std::runtime_error(
            QStringLiteral("тело больше подписанного размера, %1 байт").arg(signedSize_).toStdString());
    if (at + size > options_.maxBytes)
        throw std::runtime_error(
            QStringLiteral("тело больше %1 МБ, больше любого каталога").arg(options_.maxBytes >> 20).toStdString());
    // Flushed piece by piece, so a full disk is seen at the piece that met it, by its name.
    errno = 0;
    if ((part_->pos() != at && !part_->seek(at)) || part_->write(data, size) != size || !part_->flush()) {
        // Qt names a full disk "Unknown error"; the system's errno says it.
        if (errno == ENOSPC || part_->error() == QFileDevice::ResourceError) {
            diskFull_ = true;
            throw std::runtime_error(
                QStringLiteral("нет места на диске для «%1»").arg(part_->fileName()).toStdString());
        }
        throw std::runtime_error(
            QStringLiteral("запись в «%1» не удалась: %2").arg(part_->fileName(), part_->errorString()).toStdString());
    }
}

void CatalogueRefresh::reopenIfClosed(Outcome outcome, const QString& why) {
    // Nothing changed: the open catalogue is left alone, and a visitor sees nothing of the refresh.
    if (options_.catalogue.isOpen()) {
        finish(outcome, why);
        return;
    }
    reopen([this, outcome, why](std::exception_ptr error) {
        if (error)
            finish(Outcome::ReopenFailed, messageOf(error));
        else
            finish(outcome, why);
    });
}

void CatalogueRefresh::reopen(std::function<void(std::exception_ptr)> then) {
    try {
        options_.catalogue.reopen([self = QPointer(this), then = std::move(then)](std::exception_ptr error) {
            if (self)
                then(error);
        });
    } catch (...) {
        // It could not even begin; it will not call back.
        finish(Outcome::ReopenFailed, messageOf(std::current_exception()));
    }
}

void CatalogueRefresh::complete() {
    std::unique_ptr<QFile> part = std::move(part_);
    const net::Download::Result result =
        part && download_ ? download_->result() : net::Download::Result{net::Download::Outcome::Failed, {}, {}, 0};
    QString why = part ? result.error : QStringLiteral("не удалось открыть файл для загрузки: %1").arg(partError_);
    status_ = result.status;
    moved_ += result.bytes;
    if (!part || result.outcome != net::Download::Outcome::Complete) {
        if (part)
            part->close();
        settle(result, false, why);
        return;
    }
    checkedPart_ = std::move(part);
    // A joined body is checked against the signature even without a key: only that tells it from
    // the halves of two publishes.
    if (options_.catalogueKey.trimmed().isEmpty() && result.offset == 0) {
        check(result, {});
        return;
    }
    // The one that came before the body is the one it was held to.
    if (signatureAhead_) {
        check(result, signature_);
        return;
    }
    fetchSignature([this, result](const QString& error) {
        if (error.isEmpty()) {
            check(result, signature_);
            return;
        }
        checkedPart_->close();
        checkedPart_.reset();
        if (!downloadWholeAgain(result))
            settle(result, false, QStringLiteral("подпись каталога не получена: %1").arg(error));
    });
}

bool CatalogueRefresh::downloadWholeAgain(const net::Download::Result& result) {
    if (result.offset == 0 || wholeAgain_ || timedOut_)
        return false;
    // Once a refresh: the part goes, and the body comes whole.
    wholeAgain_ = true;
    readAhead_ = nullptr;
    removePart(options_.databaseFile);
    download(false);
    return true;
}

void CatalogueRefresh::fetchSignature(std::function<void(const QString& error)> then) {
    signature_.clear();
    QUrl url = options_.url;
    url.setPath(url.path() + QStringLiteral(".minisig"));
    // A new one each time: the last one's end is delivered, or gone with it.
    signatureDownload_ = std::make_unique<net::Download>();
    signatureDownload_->setHeaders([agent = net::agentName(boardName_)]() -> net::Download::Headers {
        return {{"User-Agent", agent}};
    });
    connect(signatureDownload_.get(), &net::Download::finished, this, [this, then = std::move(then)] {
        const net::Download::Result& r = signatureDownload_->result();
        then(r.outcome == net::Download::Outcome::Complete ? QString()
             : r.error.isEmpty()                           ? QStringLiteral("нет ответа")
                                                           : r.error);
    });
    signatureDownload_->start(url, {}, [this](qint64, const char* data, qint64 size) {
        if (signature_.size() + size > kSignatureLimit)
            throw std::runtime_error("файл подписи больше 64 КиБ");
        signature_.append(data, size);
    });
}

void CatalogueRefresh::check(const net::Download::Result& result, QByteArray signature) {
    std::unique_ptr<QFile> part = std::move(checkedPart_);
    const std::filesystem::path path = pathOf(part->fileName());
    const std::string password = options_.password.toStdString();
    const std::string key = options_.catalogueKey.trimmed().toStdString();
    // Cut to the body's end, on the disk before it takes the catalogue's name, so a power cut leaves
    // the old file or the new one; then its signature, then the check, which reads every row as the
    // reopen will, for it to take; last the signature beside it, for the pair's rename. On a worker,
    // so the board goes on meanwhile: nothing else touches the part until it reports back.
    readAhead_ = options_.catalogue.readAhead ? options_.catalogue.readAhead() : nullptr;
    work::run(
        this,
        [path, password, key, signature = std::move(signature), readRows = readAhead_, part = std::move(part),
         size = result.offset + result.bytes, joined = result.offset > 0,
         installed = pathOf(signatureFile(options_.databaseFile)),
         pending = pathOf(pendingSignatureFile(options_.databaseFile))] {
            // The body may have come whole over a longer part.
            const bool cut = part->resize(size) && part->flush();
            const QString error = part->errorString();
            part->close();
            if (!cut)
                throw std::runtime_error(error.toStdString());
            jet::syncFile(path);
            if (!key.empty())
                checkSignature(path, size, key, signature.toStdString(), installed);
            else if (joined)
                checkJoined(path, signature.toStdString());
            checkCatalogue(path, password, readRows);
            if (!key.empty())
                writeSynced(pending, signature);
        },
        [this, result](std::exception_ptr error) {
            // A joined file that fails may be the halves of two publishes: the whole one is asked for.
            if (error && downloadWholeAgain(result))
                return;
            QString why = error ? messageOf(error) : result.error;
            // Without a length, a transfer broken part way ends like a whole one: say it may be that.
            if (error && result.total < 0 && options_.catalogueKey.trimmed().isEmpty())
                why = QStringLiteral("сервер не объявил длину, передача могла оборваться: %1").arg(why);
            settle(result, !error, why);
        },
        work::Priority::Behind);
}

void CatalogueRefresh::settle(const net::Download::Result& result, bool install, QString why) {
    // A cut body is kept for the next try when it can be continued; anything else goes.
    // Not a part that met a full disk, nor one cut a second time: each would only fill the disk again.
    bool keepPart = !install && result.outcome == net::Download::Outcome::Failed && result.resumable && !diskFull_ &&
                    QFileInfo(partFile(options_.databaseFile)).size() > 0;
    if (keepPart && result.offset > 0)
        keepPart = false;
    if (!install && !keepPart)
        removePart(options_.databaseFile);
    if (!install) {
        readAhead_ = nullptr;
        const Outcome outcome =
            result.outcome == net::Download::Outcome::NotModified ? Outcome::Updated : Outcome::NotUpdated;
        reopenIfClosed(outcome, outcome == Outcome::NotUpdated ? why : QString());
        return;
    }

    // The old file stays open under the new one's name until the swap. The part is renamed here, not
    // through jet::ReplacingFile: it keeps one name across runs so that a cut body is resumed under
    // its record, where a ReplacingFile's temporary is named afresh and removed when its writer goes.
    // The rule is the same: complete and on the disk first, then renamed over the target, the
    // directory forced.
    try {
        // Stale validators must never describe the new file, even if we are killed right after the rename.
        QFile::remove(validatorsFile(options_.databaseFile));
        QFile::remove(partRecordFile(options_.databaseFile));
        const bool signedPair = !options_.catalogueKey.trimmed().isEmpty();
        // An unsigned catalogue has no signature; the old one's must not describe it.
        if (!signedPair)
            QFile::remove(signatureFile(options_.databaseFile));
        std::error_code ec;
        std::filesystem::rename(pathOf(partFile(options_.databaseFile)), pathOf(options_.databaseFile), ec);
        if (ec)
            throw std::runtime_error("не удалось поставить новый каталог на место: " + ec.message());
        const auto target = pathOf(options_.databaseFile);
        const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        jet::syncDirectory(folder);
        if (signedPair) {
            // Failing, it is finished at the next start: the part is gone.
            std::filesystem::rename(pathOf(pendingSignatureFile(options_.databaseFile)),
                                    pathOf(signatureFile(options_.databaseFile)), ec);
            if (!ec)
                jet::syncDirectory(folder);
        }
    } catch (...) {
        // The old catalogue was never closed.
        QFile::remove(pendingSignatureFile(options_.databaseFile));
        removePart(options_.databaseFile);
        finish(Outcome::NotUpdated, messageOf(std::current_exception()));
        return;
    }
    reopen([this, validators = result.validators](std::exception_ptr error) {
        if (error) {
            finish(Outcome::ReopenFailed, messageOf(error));
            return;
        }
        writeValidators(options_.databaseFile, validators);
        finish(Outcome::Updated, QString());
    });
}

void CatalogueRefresh::stopAtDeadline() {
    // Only a transfer is stopped: the check and the reopen end by themselves, soon.
    for (net::Download* d : {download_.get(), signatureDownload_.get()})
        if (d && d->isRunning()) {
            timedOut_ = true;
            d->abort();
        }
}

void CatalogueRefresh::finish(Outcome outcome, const QString& message_) {
    QString message = message_;
    if (timedOut_ && outcome == Outcome::NotUpdated)
        message = options_.timeoutMs % 60000 == 0
                      ? QStringLiteral("загрузка не уложилась в %1 мин").arg(options_.timeoutMs / 60000)
                      : QStringLiteral("загрузка не уложилась в %1 мс").arg(options_.timeoutMs);
    deadline_.stop();
    timedOut_ = false;
    if (outcome == Outcome::Updated)
        lastGood_ = QDateTime::currentDateTimeUtc();
    // One line a refresh for the operator's journal; the address without any password it carries.
    const QString status = status_ > 0 ? QString::number(status_) : QStringLiteral("-");
    // A 304 counts as up to date on the screen, but the operator is told nothing new was installed.
    const char* said = outcome == Outcome::Updated && status_ == 304 ? "не изменился" : outcomeName(outcome);
    QString line = QStringLiteral("Обновление каталога: %1; HTTP %2; %3 байт; %4 мс; %5")
                       .arg(QString::fromUtf8(said), status)
                       .arg(moved_)
                       .arg(timer_.isValid() ? timer_.elapsed() : 0)
                       .arg(options_.url.toDisplayString(QUrl::RemoveUserInfo));
    if (!message.isEmpty())
        line += QStringLiteral("; ") + message;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    status_ = 0;
    moved_ = 0;
    readAhead_ = nullptr;
    // A receiver that throws must not unwind through the network layer or the event loop: the
    // journal names it.
    try {
        emit finished(outcome, message);
    } catch (...) {
        std::fprintf(stderr, "Обновление каталога: %s\n",
                     messageOf(std::current_exception()).toLocal8Bit().constData());
        std::fflush(stderr);
    }
    running_ = false;
}

}  // namespace data
