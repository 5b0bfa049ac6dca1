#include "CatalogueRefresh.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "CatalogueCheck.h"
#include "platform/jet/ReplacingFile.h"
#include "platform/net/Download.h"
#include "platform/net/OnlineCheck.h"

namespace data {

namespace {

std::filesystem::path pathOf(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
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

}  // namespace

QString CatalogueRefresh::validatorsFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".validators");
}

CatalogueRefresh::CatalogueRefresh(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    if (!options_.isReachable)
        options_.isReachable = net::isReachable;
    jet::ReplacingFile::removeLeftovers(pathOf(options_.databaseFile));
}

CatalogueRefresh::~CatalogueRefresh() {
    if (checker_.joinable())
        checker_.join();
}

void CatalogueRefresh::start() {
    if (running_)
        return;
    running_ = true;
    if (!options_.isReachable(options_.url)) {
        try {
            if (!options_.catalogue.isOpen())
                options_.catalogue.reopen();
        } catch (...) {
            finish(Outcome::ReopenFailed, messageOf(std::current_exception()));
            return;
        }
        finish(Outcome::Offline, {});
        return;
    }

    written_ = 0;
    try {
        file_ = std::make_unique<jet::ReplacingFile>(pathOf(options_.databaseFile));
    } catch (...) {
        // Nothing to download into: ends as a failed download, on the loop like any other.
        QMetaObject::invokeMethod(this, &CatalogueRefresh::complete, Qt::QueuedConnection);
        return;
    }
    if (!download_) {
        download_ = std::make_unique<net::Download>();
        connect(download_.get(), &net::Download::progress, this, &CatalogueRefresh::progress);
        connect(download_.get(), &net::Download::finished, this, &CatalogueRefresh::complete);
    }
    download_->start(options_.url, readValidators(options_.databaseFile), [this](const char* data, qint64 size) {
        file_->writeAt(written_, jet::ByteSpan(reinterpret_cast<const std::uint8_t*>(data), std::size_t(size)));
        written_ += quint64(size);
    });
}

void CatalogueRefresh::complete() {
    const net::Download::Result result =
        file_ && download_ ? download_->result() : net::Download::Result{net::Download::Outcome::Failed, {}, {}, 0};
    if (!file_ || result.outcome != net::Download::Outcome::Complete || !options_.catalogue.reopenInBackground) {
        install(result, true);
        return;
    }
    // The check reads every row: on a worker, so the board goes on meanwhile.
    if (checker_.joinable())
        checker_.join();
    // Closing forces the file to the disk, and the check reads every row: both on a worker, so the
    // board goes on meanwhile. Nothing else touches the file until the worker reports back.
    checker_ = std::thread([this, result, file = file_.get(), password = options_.password.toStdString()] {
        QString error;
        try {
            file->close();
            checkCatalogue(file->temporary(), password);
        } catch (...) {
            error = messageOf(std::current_exception());
        }
        QMetaObject::invokeMethod(
            this, [this, result, error] { install(result, false, error); }, Qt::QueuedConnection);
    });
}

void CatalogueRefresh::install(const net::Download::Result& result, bool checkHere, const QString& checkError) {
    std::unique_ptr<jet::ReplacingFile> file = std::move(file_);
    QString why = file ? result.error : QStringLiteral("не удалось создать временный файл");
    bool install = false;
    if (file && result.outcome == net::Download::Outcome::Complete) {
        try {
            file->close();
            if (checkHere)
                checkCatalogue(file->temporary(), options_.password.toStdString());
            else if (!checkError.isEmpty())
                throw std::runtime_error(checkError.toStdString());
            install = true;
        } catch (...) {
            why = messageOf(std::current_exception());
        }
    }
    // What may not replace the catalogue is gone before the catalogue is touched.
    if (!install)
        file.reset();
    Outcome outcome =
        install || result.outcome == net::Download::Outcome::NotModified ? Outcome::Updated : Outcome::NotUpdated;

    // One step on this thread, so no catalogue operation ever meets the catalogue closed.
    const bool inBackground = bool(options_.catalogue.reopenInBackground);
    try {
        // Read in the background, the old file stays open under the new one's name until the swap.
        if (!inBackground)
            options_.catalogue.close();
        if (install) {
            try {
                // Stale validators must never describe the new file, even if we are killed right after the rename.
                QFile::remove(validatorsFile(options_.databaseFile));
                file->commit();
            } catch (...) {
                outcome = Outcome::NotUpdated;
                why = messageOf(std::current_exception());
                install = false;
            }
            file.reset();
        }
        if (inBackground) {
            options_.catalogue.reopenInBackground([self = QPointer(this), install, outcome, why,
                                                   validators = result.validators](std::exception_ptr error) {
                if (!self)
                    return;
                if (error)
                    self->finish(Outcome::ReopenFailed, messageOf(error));
                else
                    self->reopened(install, outcome, why, validators);
            });
            return;
        }
        options_.catalogue.reopen();
    } catch (...) {
        finish(Outcome::ReopenFailed, messageOf(std::current_exception()));
        return;
    }
    reopened(install, outcome, why, result.validators);
}

void CatalogueRefresh::reopened(bool install, Outcome outcome, const QString& why, const net::Validators& validators) {
    if (install)
        writeValidators(options_.databaseFile, validators);
    // The visitor sees only that there was no update; the operator's log gets the reason.
    if (outcome == Outcome::NotUpdated)
        std::fprintf(stderr, "Каталог не обновлён: %s\n", why.toLocal8Bit().constData());
    finish(outcome, outcome == Outcome::NotUpdated ? why : QString());
}

void CatalogueRefresh::finish(Outcome outcome, const QString& message) {
    // A receiver that throws must not unwind through the network layer or the event loop.
    try {
        emit finished(outcome, message);
    } catch (...) {
    }
    running_ = false;
}

}  // namespace data
