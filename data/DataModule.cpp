#include "DataModule.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <optional>

#include "BoardReport.h"
#include "CatalogueDescription.h"
#include "KeyboardLayout.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/FileIdentity.h"
#include "platform/db/Snapshot.h"
#include "platform/jet/Database.h"
#include "platform/text/Utf8.h"
#include "platform/work/Work.h"
#include "schema/CatalogueSchema.h"

namespace data {

namespace {

// Setting a filter replaces the last one in one step: grids and the detail are told once a
// keystroke, twice when the text is taken as typed on the other layout. A failure leaves the
// data set unfiltered.
QString filter(CatalogueTable& table, const QString& field, const QString& text) {
    db::TableDataSet& dataSet = *table.dataSet;
    table.typedFilter = text;
    if (text.isEmpty()) {
        dataSet.clearFilter();
        return {};
    }
    try {
        dataSet.setFilter(field, text);
        if (dataSet.rowCount() > 0)
            return {};
        const QString retyped = retypedOnOtherLayout(text);
        if (retyped.isNull() || !dataSet.anyRowMatches(field, retyped))
            return {};
        dataSet.setFilter(field, retyped);
        return retyped;
    } catch (...) {
        dataSet.clearFilter();
        throw;
    }
}

// The filter's text as the visitor typed it, which a refresh applies again over the new rows:
// what it finds there may differ from what the same keys on the other layout find.
QString typedFilter(const CatalogueTable& table) {
    const QString& typed = table.typedFilter;
    const QString applied = table.dataSet->filterText();
    return typed == applied || retypedOnOtherLayout(typed) == applied ? typed : applied;
}

void order(db::TableDataSet& dataSet, const QString& field) noexcept {
    try {
        dataSet.setOrder(field);
    } catch (...) {
        // A column that cannot be ordered keeps the order it had, without a word.
    }
}

using Views = std::vector<db::TableDataSet::View>;  // one a table, in the description's order

// Every table as the module opens it, all at once: the tables share nothing but the file,
// whose pages each piece reads at their own offsets. Behind the board when the calling thread is.
std::vector<db::TableDataSet::Prepared> readTables(const jet::Database& database, const QString& file,
                                                   const Views& views) {
    const auto described = catalogueDescription();
    std::vector<std::optional<db::TableDataSet::Prepared>> read(described.size());
    // Every piece has ended before the file goes, and the first table's error in the opening order wins.
    work::pieces(described.size(), [&](size_t i) {
        const TableDescription& d = described[i];
        read[i] = db::TableDataSet::prepare(database, file, strings::utf8(d.table), d.fields(),
                                            strings::utf8(d.indexField), views[i]);
    });
    std::vector<db::TableDataSet::Prepared> tables;
    tables.reserve(read.size());
    for (auto& table : read)
        tables.push_back(std::move(*table));
    return tables;
}

}  // namespace

struct DataModule::Read {
    db::Connection::Opening opening;
    std::vector<db::TableDataSet::Prepared> tables;
    std::vector<db::TableDataSet::View> views;  // what the tables were prepared for
};

DataModule::DataModule(const Options& options, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));

    connection = new db::Connection(this);
    connection->setObjectName(QStringLiteral("ADOConnection1"));
    connection->setDatabase(options.databaseFile, options.password);
    connection->setMatchRule({options.yoAsYe});
    password_ = options.password;
    // Connected before any data set is, so the tables are still open when it runs.
    connect(connection, &db::Connection::closing, this, &DataModule::keepViews);

    for (const TableDescription& d : catalogueDescription()) {
        auto* set = new db::TableDataSet(connection, strings::utf8(d.table), this);
        set->setObjectName(strings::utf8(d.objectName));
        set->setFieldList(d.fields());
        set->setIndexFieldName(strings::utf8(d.indexField));
        auto* source = new db::DataSource(strings::utf8(d.sourceName), set, this);
        CatalogueTable& table = tables.*d.handle;
        table.dataSet = set;
        table.source = source;
        table.filterField = strings::utf8(d.filterField);
        if (const SearchDescription& s = d.search; s.objectName) {
            auto* query = new db::QueryDataSet(connection, strings::utf8(d.table), this);
            query->setObjectName(strings::utf8(s.objectName));
            if (s.fields)
                query->setFieldList(s.fields());
            auto* querySource = new db::DataSource(strings::utf8(s.sourceName), query, this);
            query->setRowsFrom(set);
            table.query = query;
            table.querySource = querySource;
            table.searchField = strings::utf8(s.field);
        }
    }
    kept_.resize(catalogueDescription().size());

    tables.services.dataSet->setMaster(tables.organisations.dataSet, strings::utf8(schema::org::code),
                                       strings::utf8(schema::servicePrice::orgCode));

    connection->open();
    // Folded and grouped on the workers too, so that neither the first keystroke nor opening waits.
    // The searches' fields wait for foldFiltersAhead, once the board is up: a search in the
    // first moments folds its field itself, as any search did before it was folded ahead.
    std::vector<db::TableDataSet::Prepared> read =
        readTables(connection->database(), connection->file(), currentViews(false));
    const auto described = catalogueDescription();
    for (size_t i = 0; i < described.size(); ++i)
        (tables.*described[i].handle).dataSet->open(std::move(read[i]));
}

DataModule::~DataModule() {
    // A job still running holds nothing of ours, and what it would hand back goes with us.
    // Every control bound here sees its data set close before anything is released.
    if (connection)
        connection->close();
}

void DataModule::keepViews() {
    // A table already closed, as after a reopen that failed part way, keeps what it had when it was open.
    const auto described = catalogueDescription();
    for (size_t i = 0; i < described.size(); ++i)
        if (const CatalogueTable& table = tables.*described[i].handle; table.dataSet->isOpen())
            kept_[i] = {table.dataSet->filterField(), typedFilter(table), table.dataSet->order()};
}

void DataModule::openKept(const std::function<bool(db::TableDataSet&, size_t)>& open) {
    // In the reopen order, each table with the filter and ordering it had.
    const auto described = catalogueDescription();
    for (const size_t i : reopenOrder()) {
        CatalogueTable& table = tables.*described[i].handle;
        db::TableDataSet& set = *table.dataSet;
        const bool filtered = open(set, i) && set.filtered();
        const View& view = kept_[i];
        if (!view.order.isEmpty())
            order(set, view.order);
        // Where the text as typed shows nothing, filter() tries the other layout, as a keystroke does.
        if (filtered && set.rowCount() > 0)
            table.typedFilter = view.filterText;
        else if (!view.filterField.isEmpty())
            filter(table, view.filterField, view.filterText);
        else if (set.filtered())
            set.clearFilter();
    }
}

void DataModule::reopen() {
    connection->close();
    connection->open();
    openKept([](db::TableDataSet& set, size_t) {
        set.open();
        return false;
    });
}

void DataModule::reopenInBackground(std::function<void(std::exception_ptr)> done) {
    waiting_.push_back(std::move(done));
    if (waiting_.size() > 1) {
        // The file may have changed again since the pending read began.
        readAgain_ = true;
        return;
    }
    std::shared_ptr<Read> ahead;
    if (const std::shared_ptr<Ahead> reading = ahead_.lock()) {
        const std::lock_guard lock(reading->mutex);
        ahead = std::move(reading->read);
    }
    // Read ahead from the file the path names now: the check's reading serves as the reopen's.
    if (ahead && ahead->opening.identity && db::identityOf(connection->file()) == ahead->opening.identity) {
        QMetaObject::invokeMethod(
            this, [this, ahead] { take(ahead, nullptr); }, Qt::QueuedConnection);
        return;
    }
    startReading();
}

std::vector<db::TableDataSet::View> DataModule::currentViews(bool searchFields) const {
    const auto described = catalogueDescription();
    Views views(described.size());
    for (size_t i = 0; i < described.size(); ++i) {
        const CatalogueTable& table = tables.*described[i].handle;
        const db::TableDataSet& set = *table.dataSet;
        const View kept = set.isOpen() ? View{set.filterField(), typedFilter(table), set.order()} : kept_[i];
        db::TableDataSet::View& view = views[i];
        view.order = kept.order;
        view.filterField = kept.filterField;
        view.filterText = kept.filterText;
        view.rule = connection->matchRule();
        view.detailField = set.detailField();
        view.fileOrder = table.query != nullptr;
        // The search's field too: a search reads the table's own rows while the file is unchanged.
        for (const char* field : {described[i].filterField, searchFields ? described[i].search.field : nullptr})
            if (field && !view.foldFields.contains(strings::utf8(field)))
                view.foldFields.append(strings::utf8(field));
    }
    return views;
}

std::function<void(const QString&)> DataModule::readAhead() {
    // The reading lives with the function, so a reading no reopen takes goes with it.
    auto ahead = std::make_shared<Ahead>();
    ahead_ = ahead;
    return [ahead, password = password_, views = currentViews()](const QString& file) {
        {
            const std::lock_guard lock(ahead->mutex);
            ahead->read.reset();
        }
        auto read = std::make_shared<Read>();
        read->opening = db::Connection::openApart(file, password);
        read->tables = readTables(*read->opening.database, file, views);
        // The searches' own field lists, which the tables do not read, against the columns just read.
        for (const TableDescription& d : catalogueDescription())
            if (d.search.objectName)
                db::SnapshotBuilder(strings::utf8(d.table), read->opening.database->columns(d.table),
                                    d.search.fields ? d.search.fields() : db::FieldList{}, file);
        read->views = views;
        const std::lock_guard lock(ahead->mutex);
        ahead->read = std::move(read);
    };
}

void DataModule::startReading() {
    // Ordered and folded on the workers as the tables are now; a change before the swap is made then.
    work::run(
        this,
        [file = connection->file(), password = password_, views = currentViews()] {
            auto read = std::make_shared<Read>();
            read->opening = db::Connection::openApart(file, password);
            read->tables = readTables(*read->opening.database, file, views);
            read->views = views;
            return read;
        },
        [this](std::shared_ptr<Read> read, std::exception_ptr error) { take(std::move(read), error); },
        work::Priority::Behind);
}

void DataModule::foldFiltersAhead() {
    std::vector<std::pair<std::shared_ptr<const db::Snapshot>, int>> columns;
    for (const TableDescription& d : catalogueDescription()) {
        const db::TableDataSet* set = (tables.*d.handle).dataSet;
        if (!set->isOpen())
            continue;
        for (const char* field : {d.filterField, d.search.field})
            if (const int f = field ? set->fieldIndex(strings::utf8(field)) : -1; f >= 0)
                columns.emplace_back(set->sharedSnapshot(), f);
    }
    // A keystroke meanwhile waits for its column's folding, no longer than it would have. The
    // worker holds the rows it folds, so a swap or the module's end meanwhile leaves it to finish.
    work::run(
        this,
        [columns = std::move(columns), rule = connection->matchRule()] {
            for (const auto& [snapshot, field] : columns)
                snapshot->folded(field, rule);
        },
        [](std::exception_ptr) {
            // Ahead of need only: a fold that failed here, or found no thread, is made again by the
            // keystroke that needs it, on this thread, where its failure reaches the default handler.
        },
        work::Priority::Behind);
}

struct DataModule::Retired {
    std::vector<std::shared_ptr<const db::Snapshot>> snapshots;
    std::unique_ptr<jet::Database> database;
    std::shared_ptr<Read> read;
};

void DataModule::release(Retired retired) {
    // Freeing a catalogue's rows takes the loop 10 ms and more at 100 000 organisations.
    work::run(
        this, [retired = std::move(retired)]() mutable { retired = {}; },
        [](std::exception_ptr) {
            // Freeing throws nothing; without a thread the rows went here all the same.
        },
        work::Priority::Behind);
}

void DataModule::take(std::shared_ptr<Read> read, std::exception_ptr error) {
    Retired retired;
    if (readAgain_) {
        readAgain_ = false;
        retired.read = std::move(read);
        release(std::move(retired));
        startReading();
        return;
    }
    if (!error) {
        try {
            // The old rows stay held here through the swap, to be freed apart.
            for (const TableDescription& d : catalogueDescription()) {
                const CatalogueTable& table = tables.*d.handle;
                retired.snapshots.push_back(table.dataSet->sharedSnapshot());
                if (table.query)
                    retired.snapshots.push_back(table.query->sharedSnapshot());
            }
            retired.database = connection->adopt(std::move(read->opening));
            openKept([this, &read](db::TableDataSet& set, size_t i) {
                set.open(std::move(read->tables[i]));
                // Matched on the worker: it stands unless the visitor has changed the filter since.
                const db::TableDataSet::View& prepared = read->views[i];
                return !kept_[i].filterField.isEmpty() && prepared.filterField == kept_[i].filterField &&
                       prepared.filterText == kept_[i].filterText;
            });
        } catch (...) {
            // Every caller hears of it; a table it left closed opens at the next reopen.
            error = std::current_exception();
        }
    }
    retired.read = std::move(read);
    release(std::move(retired));
    if (!error)
        foldFiltersAhead();
    std::vector<std::function<void(std::exception_ptr)>> waiting;
    waiting.swap(waiting_);
    for (auto& done : waiting)
        done(error);
}

bool DataModule::isOpen() const {
    if (!connection->isOpen())
        return false;
    for (const TableDescription& d : catalogueDescription())
        if (!(tables.*d.handle).dataSet->isOpen())
            return false;
    return true;
}

void checkOpensAsCatalogue(const QString& file, const QString& password) {
    db::Connection connection;
    connection.setDatabase(file, password);
    connection.open();
    for (const TableDescription& d : catalogueDescription()) {
        std::vector<db::FieldList> lists{d.fields()};
        if (d.search.objectName)
            lists.push_back(d.search.fields ? d.search.fields() : db::FieldList{});
        const QString table = strings::utf8(d.table);
        connection.scanTable(
            table, false,
            [&](const std::vector<jet::Column>& columns, size_t) {
                for (const db::FieldList& fields : lists)
                    db::SnapshotBuilder(table, columns, fields, file);
            },
            [](jet::Row&) {});
    }
}

QString QuickFilter(CatalogueTable& table, const QString& text) { return filter(table, table.filterField, text); }

QString CatalogueSearch(CatalogueTable& table, const QString& text) {
    return CatalogueSearch(table, table.searchField, text);
}

namespace {

db::QueryDataSet& searchQuery(const CatalogueTable& table) {
    if (!table.query)
        throw db::Error(QCoreApplication::translate("db::Error", "Таблица «%1» не ищется.")
                            .arg(table.dataSet->tableName())
                            .toStdString());
    return *table.query;
}

// The query's own table, for the text as typed or, when that finds nothing, the same keys typed
// on the other layout: the text it took instead, null when it took the text as typed.
QString searchAsTyped(db::QueryDataSet& query, const QString& field, const QString& text) {
    query.search(query.tableName(), field, text);
    if (query.rowCount() > 0)
        return {};
    const QString retyped = retypedOnOtherLayout(text);
    if (retyped.isNull())
        return {};
    query.search(query.tableName(), field, retyped);
    return query.rowCount() > 0 ? retyped : QString();
}

}  // namespace

QString Search::repeat(db::QueryDataSet& query) const {
    if (kind == Kind::AnyWord) {
        query.searchAny(query.tableName(), field, words);
        return {};
    }
    return searchAsTyped(query, field, words.value(0));
}

QString CatalogueSearch(CatalogueTable& table, const QString& field, const QString& text) {
    // Kept only once it ran, so that a refresh runs the same search over the new rows.
    Search search{Search::Kind::Typed, field, {text}};
    db::QueryDataSet& query = searchQuery(table);
    const QString used = search.repeat(query);
    table.lastSearch = std::move(search);
    countSearch(query.rowCount() == 0);
    return used;
}

void CatalogueSearchAny(CatalogueTable& table, const QString& field, const QStringList& words) {
    Search search{Search::Kind::AnyWord, field, words};
    db::QueryDataSet& query = searchQuery(table);
    search.repeat(query);
    table.lastSearch = std::move(search);
    countSearch(query.rowCount() == 0);
}

void DataModule::searchAgain() {
    for (const TableDescription& d : catalogueDescription()) {
        const CatalogueTable& table = tables.*d.handle;
        if (!table.query || !table.lastSearch)
            continue;
        // The text as the visitor typed it: over the new rows it may find what it did not before.
        try {
            table.lastSearch->repeat(*table.query);
        } catch (const std::exception&) {
            // The new catalogue cannot answer it: the results window stays closed, as a failed
            // search leaves it; the visitor's next search says why, and the refresh's line is the log's.
        }
    }
}

void ColumnSort(const CatalogueTable& table, const QString& field) noexcept { order(*table.dataSet, field); }

}  // namespace data
