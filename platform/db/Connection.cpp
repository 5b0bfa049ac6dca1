#include "Connection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "Error.h"
#include "platform/jet/Database.h"

namespace db {

namespace {

std::filesystem::path toPath(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

jet::Database openFile(const QString& file, const QString& password) {
    const QFileInfo info(file);
    if (!info.exists())
        throw Error(
            QCoreApplication::translate("db::Error", "Файл базы данных «%1» не найден.").arg(file).toStdString());
    if (!info.isFile())
        throw Error(
            QCoreApplication::translate("db::Error", "«%1» не является файлом базы данных.").arg(file).toStdString());
    try {
        return jet::Database::open(toPath(file), password.toStdString());
    } catch (const jet::Error& e) {
        // The format code's messages name the file and the cause, never the password.
        throw Error(e.what());
    }
}

}  // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}
Connection::~Connection() = default;

void Connection::setDatabase(const QString& file, const QString& password) {
    file_ = file;
    password_ = password;
}

QString Connection::file() const { return file_; }

Connection::Opening Connection::openApart(const QString& file, const QString& password) {
    // Looked at before and after: a file swapped while it was opened is never taken as unchanged.
    const std::optional<FileIdentity> before = identityOf(file);
    Opening opening{std::make_unique<jet::Database>(openFile(file, password)), std::nullopt};
    if (before && identityOf(file) == before)
        opening.identity = before;
    return opening;
}

void Connection::open() {
    if (database_)
        return;
    Opening opening = openApart(file_, password_);
    database_ = std::move(opening.database);
    identity_ = opening.identity;
    emit opened();
}

std::unique_ptr<jet::Database> Connection::adopt(Opening opening) {
    std::unique_ptr<jet::Database> old = closeKeeping();
    database_ = std::move(opening.database);
    identity_ = opening.identity;
    emit opened();
    return old;
}

void Connection::close() { closeKeeping(); }

std::unique_ptr<jet::Database> Connection::closeKeeping() {
    if (!database_)
        return nullptr;
    // The data sets close while the file is still open.
    emit closing();
    identity_.reset();
    return std::move(database_);
}

bool Connection::unchanged() const { return database_ && identity_ && identityOf(file_) == identity_; }

bool Connection::isOpen() const { return database_ != nullptr; }

const jet::Database& Connection::database() const {
    if (!database_)
        throw Error(QCoreApplication::translate("db::Error", "Соединение с базой данных «%1» закрыто.")
                        .arg(file_)
                        .toStdString());
    return *database_;
}

void Connection::scanTable(const QString& table, bool fresh,
                           const std::function<void(const std::vector<jet::Column>&, size_t)>& onColumns,
                           const std::function<void(jet::Row&)>& onRow) const {
    const jet::Database& open = database();
    std::optional<jet::Database> reopened;
    if (fresh)
        reopened.emplace(openFile(file_, password_));
    scan(reopened ? *reopened : open, table, onColumns, onRow);
}

void Connection::scan(const jet::Database& db, const QString& table,
                      const std::function<void(const std::vector<jet::Column>&, size_t)>& onColumns,
                      const std::function<void(jet::Row&)>& onRow) {
    try {
        const std::string name = table.toStdString();
        onColumns(db.columns(name), db.rowCountHint(name));
        db.scanTable(name, onRow);
    } catch (const jet::Error& e) {
        throw Error(e.what());
    }
}

}  // namespace db
