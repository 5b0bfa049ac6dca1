#pragma once
// The data module: the one owner of the catalogue connection, data sets and data sources.

#include <QObject>
#include <QString>

#include "schema/CatalogueSchema.h"

namespace db {
class Connection;
class DataSource;
class QueryDataSet;
class TableDataSet;
}  // namespace db

namespace data {

class DataModule : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString databaseFile = QString::fromUtf8(schema::catalogueFile);  // relative to the working directory
        QString password;                                                 // DatabasePassword
    };
    // Opens the connection and the six tables; throws db::Error when any of them fails.
    explicit DataModule(const Options& options, QObject* parent = nullptr);
    ~DataModule() override;

    // After a refresh: opens the connection and the six tables again, queries closed.
    // Throws db::Error.
    void reopen();

    db::Connection* connection = nullptr;

    db::TableDataSet* ads = nullptr;
    db::QueryDataSet* adSearch = nullptr;
    db::TableDataSet* organisations = nullptr;
    db::QueryDataSet* organisationSearch = nullptr;
    db::TableDataSet* services = nullptr;
    db::TableDataSet* crossingOffers = nullptr;
    db::TableDataSet* hundredFriends = nullptr;
    db::QueryDataSet* crossingSearch = nullptr;
    db::TableDataSet* busRoutes = nullptr;

    db::DataSource* adsSource = nullptr;
    db::DataSource* adSearchSource = nullptr;
    db::DataSource* organisationsSource = nullptr;
    db::DataSource* organisationSearchSource = nullptr;
    db::DataSource* servicesSource = nullptr;
    db::DataSource* crossingOffersSource = nullptr;
    db::DataSource* hundredFriendsSource = nullptr;
    db::DataSource* crossingSearchSource = nullptr;
    db::DataSource* busRoutesSource = nullptr;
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
