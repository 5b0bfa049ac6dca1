#include "CatalogueRefresh.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "CatalogueCheck.h"
#include "platform/jet/FileSync.h"
#include "platform/jet/ReplacingFile.h"
#include "platform/net/Download.h"
#include "platform/net/OnlineCheck.h"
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

// What the kept part was cut from: the validator to send back as If-Range. Empty: not resumable.
QByteArray readPartRecord(const QString& databaseFile) {
    QFile file(partRecordFile(databaseFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("If-Range:"))
            return line.mid(9).trimmed();
    return {};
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

CatalogueRefresh::CatalogueRefresh(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    if (!options_.isReachable)
        options_.isReachable = net::isReachable;
    jet::ReplacingFile::removeLeftovers(pathOf(options_.databaseFile));
    // A part is kept only to be resumed, and only under the validator it was cut from;
    // one of the catalogue already installed is of no use.
    const QByteArray ifRange = readPartRecord(options_.databaseFile);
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

    const QString partName = partFile(options_.databaseFile);
    part_ = std::make_unique<QFile>(partName);
    if (!part_->open(QIODevice::ReadWrite)) {
        // Nothing to download into: ends as a failed download, on the loop like any other.
        partError_ = part_->errorString();
        part_.reset();
        QMetaObject::invokeMethod(this, &CatalogueRefresh::complete, Qt::QueuedConnection);
        return;
    }
    net::Resume resume;
    const QByteArray ifRange = readPartRecord(options_.databaseFile);
    if (!ifRange.isEmpty() && part_->size() > 0)
        resume = {part_->size(), ifRange};
    bodyStarted_ = false;
    if (!download_) {
        download_ = std::make_unique<net::Download>();
        connect(download_.get(), &net::Download::progress, this, &CatalogueRefresh::progress);
        connect(download_.get(), &net::Download::finished, this, &CatalogueRefresh::complete);
    }
    download_->start(
        options_.url, readValidators(options_.databaseFile),
        [this](qint64 at, const char* data, qint64 size) { write(at, data, size); }, resume);
}

void CatalogueRefresh::write(qint64 at, const char* data, qint64 size) {
    if (!bodyStarted_) {
        bodyStarted_ = true;
        const net::Download::Result& r = download_->result();
        if (at != part_->size() || at == 0) {
            // A whole body: what the part held was of another version, or cut elsewhere.
            QFile::remove(partRecordFile(options_.databaseFile));
            if (!part_->resize(0))
                throw std::runtime_error(part_->errorString().toStdString());
        }
        // The record goes before the bytes it describes; without one the part is swept.
        if (at == 0 && r.resumable) {
            QSaveFile record(partRecordFile(options_.databaseFile));
            if (record.open(QIODevice::WriteOnly)) {
                record.write("If-Range: " + r.ifRange + '\n');
                record.commit();
            }
        }
    }
    if (!part_->seek(at) || part_->write(data, size) != size)
        throw std::runtime_error(
            QStringLiteral("запись в «%1» не удалась: %2").arg(part_->fileName(), part_->errorString()).toStdString());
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
    moved_ = result.bytes;
    if (!part || result.outcome != net::Download::Outcome::Complete) {
        if (part)
            part->close();
        settle(result, false, why);
        return;
    }
    const std::filesystem::path path = pathOf(part->fileName());
    const std::string password = options_.password.toStdString();
    // Cut to the body's end, on the disk before it takes the catalogue's name, so a power cut leaves
    // the old file or the new one; then the check, which reads every row as the reopen will, for it
    // to take. On a worker, so the board goes on meanwhile: nothing else touches the part until it
    // reports back.
    readAhead_ = options_.catalogue.readAhead ? options_.catalogue.readAhead() : nullptr;
    work::run(
        this,
        [path, password, readRows = readAhead_, part = std::move(part), size = result.offset + result.bytes] {
            // The body may have come whole over a longer part.
            const bool cut = part->resize(size) && part->flush();
            const QString error = part->errorString();
            part->close();
            if (!cut)
                throw std::runtime_error(error.toStdString());
            jet::syncFile(path);
            checkCatalogue(path, password, readRows);
        },
        [this, result, why](std::exception_ptr error) { settle(result, !error, error ? messageOf(error) : why); },
        work::Priority::Behind);
}

void CatalogueRefresh::settle(const net::Download::Result& result, bool install, QString why) {
    // A cut body is kept for the next try when it can be continued; anything else goes.
    const bool keepPart = !install && result.outcome == net::Download::Outcome::Failed && result.resumable &&
                          QFileInfo(partFile(options_.databaseFile)).size() > 0;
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
        std::error_code ec;
        std::filesystem::rename(pathOf(partFile(options_.databaseFile)), pathOf(options_.databaseFile), ec);
        if (ec)
            throw std::runtime_error("не удалось поставить новый каталог на место: " + ec.message());
        const auto target = pathOf(options_.databaseFile);
        jet::syncDirectory(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    } catch (...) {
        // The old catalogue was never closed.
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

void CatalogueRefresh::finish(Outcome outcome, const QString& message) {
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
