#pragma once
// Replacing the catalogue by the update server's copy without stopping the board:
// the body streams to a part file beside the catalogue while every screen keeps
// reading the old one; when it has arrived and passed the check, it is renamed
// over the old one, read on workers, and swapped in at once on this thread. The
// catalogue file is the old one or the complete new one at every moment. A
// refresh that installs nothing leaves the open catalogue alone and the file byte
// for byte as it was; a body cut off part way is kept to be resumed when the
// server takes ranges.

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <functional>
#include <memory>

namespace jet {
class ReplacingFile;
}
#include "platform/net/Download.h"  // namespace net

namespace data {

class DataModule;

// What the refresh needs of the open catalogue.
struct CatalogueHandle {
    // The connection and every table open.
    std::function<bool()> isOpen;
    // The catalogue read on workers while the tables keep their rows, then swapped in at once,
    // queries closed; the old rows kept on failure, and a closed catalogue opened. Runs `done`
    // on this thread with the error, or null.
    std::function<void(std::function<void(std::exception_ptr)> done)> reopen;
    // Optional: a reading of a downloaded file that the check runs and the next reopen takes,
    // so the file is read once. The reading is held as long as the function it returns.
    std::function<std::function<void(const QString& file)>()> readAhead;
};
// The data module's connection and tables.
CatalogueHandle catalogueOf(DataModule& module);

class CatalogueRefresh : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Offline,       // nothing asked; the catalogue as it was
        Updated,       // a new catalogue installed, or the server's answer that ours is current
        NotUpdated,    // the download or the replacement failed; the old catalogue open
        ReopenFailed,  // opening the catalogue again failed; the message says why
    };
    Q_ENUM(Outcome)

    struct Options {
        QString databaseFile;                          // schema::catalogueFile
        QString password;                              // DatabasePassword
        QUrl url;                                      // UpdateServerUrl
        std::function<bool(const QUrl&)> isReachable;  // unset: net::isReachable
        CatalogueHandle catalogue;
        // CatalogueKey: minisign's public key line. Set, only a catalogue it signed is installed, with
        // its signature (the URL's file + ".minisig") kept beside it; empty, any whole catalogue.
        QString catalogueKey;
        qint64 maxBytes = qint64(1024) << 20;  // MaxCatalogueMegabytes: a larger body is stopped at once
        qint64 timeoutMs = 15 * 60 * 1000;     // UpdateTimeoutMinutes: a transfer still running then is stopped
        // BoardName, as data::boardName() gives it: in the User-Agent and X-Vestograd-Board of each
        // request. Empty: the host name.
        QString boardName;
    };

    // Removes a temporary file a killed run left beside the catalogue.
    explicit CatalogueRefresh(Options options, QObject* parent = nullptr);
    ~CatalogueRefresh() override;

    // Starts a refresh unless one is under way; finished() follows, at once when offline.
    void start();
    // From start() until every receiver of finished() has returned: a message box
    // opened by a receiver keeps it running, so retries cannot stack upon it.
    bool isRunning() const { return running_; }

    // The validators file kept beside the catalogue.
    static QString validatorsFile(const QString& databaseFile);
    // Where the body is written; a cut one stays there to be resumed when the server takes ranges.
    static QString partFile(const QString& databaseFile);
    // The installed catalogue's signature, kept beside it.
    static QString signatureFile(const QString& databaseFile);

signals:
    // `total` is -1 when the server gave no length.
    void progress(qint64 received, qint64 total);
    // `message`: why it failed, for NotUpdated and ReopenFailed.
    void finished(data::CatalogueRefresh::Outcome outcome, const QString& message);

private:
    // The refresh proper, once the catalogue held is named.
    void begin();
    // X-Vestograd-Board's name of the catalogue held: its signed sequence, else the first 12 hex
    // digits of its SHA-256; empty when none is held.
    QString heldCatalogue() const;
    void download(bool resuming);
    void complete();
    // The signature beside the URL into signature_; `then` gets why it did not come, or nothing.
    void fetchSignature(std::function<void(const QString& error)> then);
    void check(const net::Download::Result& result, QByteArray signature);
    // A joined body that failed its check: drops the part and asks again whole, once a refresh.
    bool downloadWholeAgain(const net::Download::Result& result);
    void write(qint64 at, const char* data, qint64 size);
    // Ends with `outcome`, once a catalogue left closed (by a reopen that failed part way) is open again.
    void reopenIfClosed(Outcome outcome, const QString& why);
    // The catalogue's reopen; `then` runs unless this refresh is gone by its end.
    void reopen(std::function<void(std::exception_ptr)> then);
    // What follows a finished download once the file has been checked (`install`) or not.
    void settle(const net::Download::Result& result, bool install, QString why);
    void finish(Outcome outcome, const QString& message);
    void stopAtDeadline();

    Options options_;
    std::unique_ptr<net::Download> download_;
    std::unique_ptr<QFile> part_;
    std::unique_ptr<net::Download> signatureDownload_;
    QByteArray signature_;                // as it comes
    bool signatureAhead_ = false;         // with a key: signature_ came before the body and holds it
    qint64 signedSize_ = -1;              // the size the key signed; a body past it is stopped
    std::unique_ptr<QFile> checkedPart_;  // the body's part, held while its signature comes
    QString keyError_;                    // why CatalogueKey cannot be used; nothing is installed then
    QString partError_;
    bool bodyStarted_ = false;
    bool wholeAgain_ = false;  // this refresh already asked again whole
    bool diskFull_ = false;    // the part met a full disk: it goes
    bool timedOut_ = false;    // the deadline stopped a transfer
    QTimer deadline_;
    bool running_ = false;
    QString boardName_;
    QDateTime lastGood_;     // the last refresh that ended Updated
    QByteArray hashedFile_;  // the fingerprint of the file heldHash_ is of
    QString heldHash_;
    QElapsedTimer timer_;
    int status_ = 0;    // of the refresh's answer, for the log
    qint64 moved_ = 0;  // body bytes it moved
    // The check's reading of the new file, for the reopen; let go when the refresh ends.
    std::function<void(const QString& file)> readAhead_;
};

}  // namespace data
