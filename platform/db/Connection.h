#pragma once
// One catalogue file, opened for reading only and shared with other processes.
// Closing it closes every data set on it; opening it opens none of them.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FileIdentity.h"
#include "TextMatch.h"
#include "platform/jet/Value.h"

namespace jet {
class Database;
}

namespace db {

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setDatabase(const QString& file, const QString& password);
    QString file() const;
    // How the data sets on this file match a filter's or a search's text.
    void setMatchRule(MatchRule rule) { matchRule_ = rule; }
    MatchRule matchRule() const { return matchRule_; }

    // Throws db::Error naming the file and the cause, never the password.
    void open();
    void close();
    bool isOpen() const;

    // The open file. Throws db::Error when closed.
    const jet::Database& database() const;
    // The path still names the file open() opened, unchanged: rows read from it are current.
    bool unchanged() const;

    // An opening of the file made apart from any connection, on any thread. Throws db::Error.
    struct Opening {
        std::unique_ptr<jet::Database> database;
        std::optional<FileIdentity> identity;  // empty when the file changed while it was opened
    };
    static Opening openApart(const QString& file, const QString& password);
    // Closes as close() does, then takes `opening` as the open file. The file closed is given
    // back, for the caller to release where its cost does not show.
    std::unique_ptr<jet::Database> adopt(Opening opening);

    // scanTable() over a database opened apart; safe on any thread.
    static void scan(const jet::Database& database, const QString& table,
                     const std::function<void(const std::vector<jet::Column>&, size_t)>& onColumns,
                     const std::function<void(jet::Row&)>& onRow);

    // The table one row at a time, never held whole: `onColumns` with its columns and a
    // row count for reserving (not to be trusted as the count), then
    // `onRow` with each row in file order (the Row is reused; move values out to keep them).
    // `fresh` reads the file as it holds it now, through a fresh opening of it (a file
    // replaced since open() is seen); otherwise the file opened by open() is read.
    // Throws db::Error naming the file and table.
    void scanTable(const QString& table, bool fresh,
                   const std::function<void(const std::vector<jet::Column>&, size_t)>& onColumns,
                   const std::function<void(jet::Row&)>& onRow) const;

signals:
    void opened();
    // Sent before the file is let go; the data sets on it close themselves.
    void closing();

private:
    // Closes as close() does, handing the file back.
    std::unique_ptr<jet::Database> closeKeeping();
    QString file_;
    QString password_;
    MatchRule matchRule_;
    std::unique_ptr<jet::Database> database_;
    std::optional<FileIdentity> identity_;
};

}  // namespace db
