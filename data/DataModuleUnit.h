#pragma once
// The data module: the one owner of the catalogue connection, data sets and data sources.

#include <QObject>
#include <QString>

namespace db {
class Connection;
class DataSource;
class QueryDataSet;
class TableDataSet;
}  // namespace db

namespace data {

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString databaseFile = QStringLiteral("data/fbase.mdb");  // relative to the working directory
        QString password;                                         // DatabasePassword
    };
    // Opens the connection and the six tables; throws db::Error when any of them fails.
    explicit TDataModule1(const Options& options, QObject* parent = nullptr);
    ~TDataModule1() override;

    // After a refresh: opens the connection and the six tables again, queries closed.
    // Throws db::Error.
    void reopen();

    db::Connection* ADOConnection1 = nullptr;

    db::TableDataSet* BookName = nullptr;
    db::QueryDataSet* FindQuery = nullptr;
    db::TableDataSet* ADOTableTel = nullptr;
    db::QueryDataSet* FindQuery2 = nullptr;
    db::TableDataSet* ADOTableServicePrice = nullptr;
    db::TableDataSet* ADOTableBookCrossing = nullptr;
    db::TableDataSet* ADOTable100friends = nullptr;
    db::QueryDataSet* ADOQueryBook = nullptr;
    db::TableDataSet* MUPATP = nullptr;

    db::DataSource* DataSource1 = nullptr;
    db::DataSource* FindSource = nullptr;
    db::DataSource* DataSourceTel = nullptr;
    db::DataSource* FindSource2 = nullptr;
    db::DataSource* DataSourceServicePrice = nullptr;
    db::DataSource* DataSourceBookCrossing = nullptr;
    db::DataSource* DataSource100friends = nullptr;
    db::DataSource* DataSourceQueryBook = nullptr;
    db::DataSource* DataSourceMUPATP = nullptr;
};

// Reads every row of `file` as the module's tables and searches read them, keeping none:
// throws db::Error where the module could not open it as its catalogue.
void checkOpensAsCatalogue(const QString& file, const QString& password);

// The three catalogue operations; every character of `text` is matched as itself.
// Errors reach the caller (the default handler), except ColumnSort's.
void QuickFilter(db::TableDataSet& dataSet, const QString& field, const QString& text);
void CatalogueSearch(db::QueryDataSet& query, const QString& table, const QString& field, const QString& text);
void ColumnSort(db::TableDataSet& dataSet, const QString& field) noexcept;

}  // namespace data
