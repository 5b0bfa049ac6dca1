#pragma once
// The data module: the one owner of the catalogue connection, data sets and data sources.

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/db/DataSet.h"
#include "schema/CatalogueSchema.h"

namespace db {
class Connection;
class DataSource;
class QueryDataSet;
class TableDataSet;
}  // namespace db

namespace data {

// A search as the visitor made it, kept to run again over the rows of a new catalogue.
struct Search {
    enum class Kind {
        Typed,  // the one text of `words`, as typed: the other layout is tried when it finds nothing
        AnyWord,
    };
    Kind kind = Kind::Typed;
    QString field;
    QStringList words;
    // Runs it over `query`'s table as it is open now: the text it took on the other layout
    // instead of the typed one, or null. Throws db::Error.
    QString repeat(db::QueryDataSet& query) const;
};

// One catalogue table as the screens hand it to the operations: its data set and source,
// the search query over it, and the fields its live filter and its search read.
struct CatalogueTable {
    db::TableDataSet* dataSet = nullptr;
    db::DataSource* source = nullptr;
    db::QueryDataSet* query = nullptr;      // null: nothing searches this table
    db::DataSource* querySource = nullptr;  // the results window's
    QString filterField;                    // QuickFilter's; empty: no live filter
    QString searchField;                    // CatalogueSearch's unless the caller names another
    // The live filter's text as the visitor typed it, which a refresh applies again over the
    // new rows: there it may find what the same keys on the other layout found before.
    QString typedFilter;
    std::optional<Search> lastSearch;  // the query's; none: it never searched
};

struct CatalogueTables {
    CatalogueTable ads;
    CatalogueTable organisations;
    CatalogueTable services;
    CatalogueTable crossingOffers;
    CatalogueTable hundredFriends;
    CatalogueTable busRoutes;
};

class DataModule : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString databaseFile = QString::fromUtf8(schema::catalogueFile);  // relative to the working directory
        QString password;                                                 // DatabasePassword
        bool yoAsYe = true;                                               // SearchYoAsYe
    };
    // Opens the connection and the six tables; throws db::Error when any of them fails.
    explicit DataModule(const Options& options, QObject* parent = nullptr);
    ~DataModule() override;

    // After a refresh: opens the connection and the six tables again, queries closed. Each
    // table gets back the filter and the ordering it had when the connection last closed,
    // as its search box and clicked title still show them. Throws db::Error.
    void reopen();
    // The same without stopping the board: the file is read on workers while every
    // screen goes on with the rows it has; then, on this thread in one step, the connection
    // takes the new file and each table its new rows, with the filter and the ordering it has
    // at that moment, queries closed. On failure the old rows stay open. `done` runs on this
    // thread with the error, or null. A call while one is pending reads the file once more
    // after it, and both callers hear of that read.
    void reopenInBackground(std::function<void(std::exception_ptr)> done);
    bool reopenPending() const { return !waiting_.empty(); }
    // A reading of another file as reopenInBackground reads the catalogue, with the tables'
    // views as they are now, to run on any thread. It throws db::Error where a reopen of that
    // file would fail, so a check of a new file may take it as its reading of every row. The
    // next reopenInBackground takes what it read while the catalogue's path names that file
    // and the function, or a copy of it, is still held.
    std::function<void(const QString& file)> readAhead();
    // Folds each table's filter and search fields on a worker, so a visitor's first keystroke or
    // search does not wait for it: the board asks once its main screen is up, and a swap asks
    // again for the new rows.
    void foldFiltersAhead();
    // The connection and every table open.
    bool isOpen() const;

    db::Connection* connection = nullptr;

    // Every table the screens show, filter, search and order, and the only way to them.
    CatalogueTables tables;

    // Each query that has searched runs its last search again over the rows open now; one the
    // catalogue cannot answer stays closed.
    void searchAgain();

private:
    // What the visitor last made of a table.
    struct View {
        QString filterField;
        QString filterText;
        QString order;
    };
    // Opens each table with `open`, true when that opened it with its kept filter already, and
    // gives it back its kept filter and ordering.
    void openKept(const std::function<bool(db::TableDataSet&, size_t)>& open);
    void keepViews();
    void startReading();
    // Without `searchFields` the views fold the filters' fields alone.
    std::vector<db::TableDataSet::View> currentViews(bool searchFields = true) const;
    struct Read;
    void take(std::shared_ptr<Read> read, std::exception_ptr error);
    struct Retired;  // what a swap let go of
    void release(Retired retired);

    QString password_;
    std::vector<View> kept_;                                        // one a catalogue table, in the description's order
    std::vector<std::function<void(std::exception_ptr)>> waiting_;  // callers of the pending reopen
    bool readAgain_ = false;
    struct Ahead {
        std::mutex mutex;
        std::shared_ptr<Read> read;
    };
    std::weak_ptr<Ahead> ahead_;  // the last readAhead()'s, while its function lives
};

// Reads every row of `file` as the module's tables and searches read them, keeping none:
// throws db::Error where the module could not open it as its catalogue.
void checkOpensAsCatalogue(const QString& file, const QString& password);

// The catalogue operations; every character of `text` is matched as itself, under the
// connection's match rule. Errors reach the caller (the default handler), except ColumnSort's.
//
// A filter or a search whose text finds nothing, typed with the other keyboard layout on
// (Russian or Latin), matches the text those keys make there instead when that finds rows, and
// returns it; otherwise they return a null string.
QString QuickFilter(CatalogueTable& table, const QString& text);
// The table's own query, on its search field or on `field`.
QString CatalogueSearch(CatalogueTable& table, const QString& text);
QString CatalogueSearch(CatalogueTable& table, const QString& field, const QString& text);
// The table's own query: the rows whose `field` contains any of `words`, each matched as itself.
void CatalogueSearchAny(CatalogueTable& table, const QString& field, const QStringList& words);
void ColumnSort(const CatalogueTable& table, const QString& field) noexcept;

}  // namespace data
