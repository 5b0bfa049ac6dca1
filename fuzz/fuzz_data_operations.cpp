// libFuzzer target over the data module's three operations. The input is a small
// catalogue and a run of visitor actions, one a line; the catalogue goes through
// our writer into a file, the data module opens it, and after every action each
// data set must show what a plain model of the rules says: the same rows, in the
// same order, with the same current row, and an error exactly where one is due.
//
//   o code|name|activity|street|phone    an organisation
//   s code|org|service|goods|price       a service of organisation `org` (price in ten-thousandths)
//   b code|subject|days|description      an advertisement (date as days since 1899-12-30)
//   c code|name|description              a crossing entry
//   F set|field|text                     QuickFilter, the set's filter field taken to be `field`
//   P set|field|row|from|length          QuickFilter by a piece of a shown value, its letters' case turned
//   S set|field                          ColumnSort
//   M set|row                            a move of the current row
//   Q query|how|field|text               CatalogueSearch (how 0: on `field`, else on the table's search field)
//   R                                    the catalogue closed and opened again, as a refresh does,
//                                        each table keeping its filter and ordering
// Sets: 0 organisations (master), 1 services (detail), 2 ads, 3 crossing board. Queries: 0 ads,
// 1 organisations, 2 crossing board. A field is picked by number among the set's text and whole
// number fields (all its fields for S, the table's such columns for Q); the two numbers past
// them name a field that is not there and "". A value "~" is null.

#include <unistd.h>

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/jet/Writer.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"
#include "tests/Catalogue.h"
#include "tests/MatchModel.h"

namespace {

constexpr std::size_t kMaxInput = 8192;
constexpr std::size_t kMaxRows = 40;  // a table's rows
constexpr std::size_t kMaxActions = 80;

// One catalogue file a process, removed after every input: libFuzzer ends a process without
// running destructors. The writer syncs what it writes; in memory that costs nothing, on disk
// it would be most of every run.
const std::filesystem::path& catalogueFile() {
    static const std::filesystem::path file = [] {
        std::error_code ec;
        const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        return root / ("fuzz_data_operations-" + std::to_string(::getpid()) + ".mdb");
    }();
    return file;
}

using strings::utf8;

struct RemovedAfterwards {
    ~RemovedAfterwards() {
        std::error_code ec;
        std::filesystem::remove(catalogueFile(), ec);
    }
};

std::vector<std::string_view> split(std::string_view line, std::size_t parts) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos)
            break;
        out.push_back(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    out.push_back(line);
    out.resize(parts);
    return out;
}

std::int64_t number(std::string_view s, std::int64_t low, std::int64_t high) {
    std::int64_t n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return std::clamp(n, low, high);
}

// A cell as the catalogue holds it: text is kept as valid UTF-8, as the writer takes it.
jet::Value textCell(std::string_view s) {
    if (s == "~")
        return {};
    QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    text.truncate(255);
    return text.toStdString();
}

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

std::string show(const jet::Value& v) {
    if (jet::isNull(v))
        return "null";
    if (const auto* s = std::get_if<std::string>(&v))
        return '"' + *s + '"';
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (const auto* c = std::get_if<jet::Currency>(&v))
        return std::to_string(c->scaled) + "/10000";
    if (const auto* d = std::get_if<jet::DateTime>(&v))
        return std::to_string(d->days) + " days";
    return "?";
}

// ---- the catalogue as written

using fixture::Catalogue;

// A row as Catalogue::addCells makes it, while the table holds fewer than kMaxRows.
void addRow(Catalogue& c, const char* table, Catalogue::Cells cells) {
    if (c.table(table).rows.size() < kMaxRows)
        c.addCells(table, cells);
}

void readCatalogueLine(Catalogue& c, char kind, std::string_view rest) {
    using namespace schema;
    auto code = [](std::string_view s) { return jet::Value(number(s, 0, 1000)); };
    switch (kind) {
        case 'o': {
            const auto f = split(rest, 5);
            addRow(c, org::table,
                   {{org::code, code(f[0])},
                    {org::name, textCell(f[1])},
                    {org::activity, textCell(f[2])},
                    {org::street, textCell(f[3])},
                    {org::phone, textCell(f[4])}});
            break;
        }
        case 's': {
            const auto f = split(rest, 5);
            const jet::Value price = f[4] == "~"
                                         ? jet::Value{}
                                         : jet::Value(jet::Currency{number(f[4], -1000000000000000, 1000000000000000)});
            addRow(c, servicePrice::table,
                   {{servicePrice::code, code(f[0])},
                    {servicePrice::orgCode, f[1] == "~" ? jet::Value{} : code(f[1])},
                    {servicePrice::service, textCell(f[2])},
                    {servicePrice::goods, textCell(f[3])},
                    {servicePrice::price, price}});
            break;
        }
        case 'b': {
            const auto f = split(rest, 4);
            const jet::Value date =
                f[2] == "~" ? jet::Value{} : jet::Value(jet::DateTime{double(number(f[2], -600000, 2900000))});
            addRow(c, ob::table,
                   {{ob::code, code(f[0])},
                    {ob::subject, textCell(f[1])},
                    {ob::date, date},
                    {ob::description, textCell(f[3])}});
            break;
        }
        case 'c': {
            const auto f = split(rest, 3);
            addRow(c, crossing::table,
                   {{crossing::code, code(f[0])},
                    {crossing::name, textCell(f[1])},
                    {crossing::description, textCell(f[2])}});
            break;
        }
        default:
            break;
    }
}

// ---- the plain model of the rules

using model::yoAsYe;

// A whole number matches by its digits.
bool matches(const jet::Value& v, const QString& text) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return QString::number(*i).contains(yoAsYe(text));
    const auto* s = std::get_if<std::string>(&v);
    return s && yoAsYe(utf8(*s)).contains(yoAsYe(text), Qt::CaseInsensitive);
}

using model::retyped;

// Fields the model matches: text first, then whole numbers.
template <typename Named>
QStringList matchable(const Named& fields) {
    QStringList text, whole;
    for (const auto& [name, type] : fields)
        if (type == jet::ColumnType::Text || type == jet::ColumnType::Memo)
            text.append(name);
        else if (type == jet::ColumnType::Long)
            whole.append(name);
    return text + whole;
}

// Ascending, nulls first; text by the collation ignoring case, the rest by value.
bool less(const jet::Value& a, const jet::Value& b, const QCollator& collator) {
    if (jet::isNull(b))
        return false;
    if (jet::isNull(a))
        return true;
    // By the collation's keys: QCollator::compare puts an empty text before texts the
    // collation holds equal to it (only ignorable characters), its keys do not.
    if (const auto* s = std::get_if<std::string>(&a))
        return collator.sortKey(utf8(*s)).compare(collator.sortKey(utf8(std::get<std::string>(b)))) < 0;
    if (const auto* i = std::get_if<std::int64_t>(&a))
        return *i < std::get<std::int64_t>(b);
    if (const auto* m = std::get_if<jet::Currency>(&a))
        return m->scaled < std::get<jet::Currency>(b).scaled;
    if (const auto* d = std::get_if<jet::DateTime>(&a))
        return d->days < std::get<jet::DateTime>(b).days;
    finding("a value the model does not order: " + show(a));
}

const QString unknownField = QStringLiteral("Нет такого поля");

QString pick(const QStringList& names, std::string_view s) {
    const auto n = number(s, 0, 1000) % (names.size() + 2);
    return n < names.size() ? names[n] : n == names.size() ? unknownField : QString();
}

struct SetModel {
    SetModel(const char* name, data::CatalogueTable& handle, const jet::TableData& table,
             const char* openingOrder)
        : name(name), handle(&handle), set(handle.dataSet), table(&table), openingOrder(openingOrder) {}
    const char* name;
    data::CatalogueTable* handle;
    db::TableDataSet* set;
    const jet::TableData* table;
    const char* openingOrder;  // nullptr: the table's own
    std::vector<int> opening;
    QStringList allFields, textFields;  // text fields: those the model can match
    bool filtered = false;
    QString filterField, filterText;
    QString typed;  // the filter's text as typed, which a reopen applies again
    QString order;
    int current = -1;
};

struct QueryModel {
    QueryModel(const char* name, data::CatalogueTable& handle, const jet::TableData& table)
        : name(name), handle(&handle), query(handle.query), table(&table) {}
    const char* name;
    data::CatalogueTable* handle;
    db::QueryDataSet* query;
    const jet::TableData* table;
    QStringList textColumns;
    bool open = false;
    std::vector<int> rows;
    int current = -1;
};

class Model {
public:
    Model(const Catalogue& c, data::DataModule& dm) : dm_(dm), collator_(QLocale()) {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        using namespace schema;
        sets_ = {{"ADOTableTel", dm.tables.organisations, c.table(org::table), org::code},
                 {"ADOTableServicePrice", dm.tables.services, c.table(servicePrice::table), servicePrice::orgCode},
                 {"BookName", dm.tables.ads, c.table(ob::table), nullptr},
                 {"ADOTableBookCrossing", dm.tables.crossingOffers, c.table(crossing::table), nullptr}};
        for (SetModel& s : sets_) {
            std::vector<std::pair<QString, jet::ColumnType>> named;
            for (const db::Field& f : s.set->fields()) {
                s.allFields.append(f.def.name);
                named.emplace_back(f.def.name, f.type);
            }
            s.textFields = matchable(named);
            s.opening.resize(s.table->rows.size());
            for (std::size_t r = 0; r < s.opening.size(); ++r)
                s.opening[r] = int(r);
            if (s.openingOrder)
                sortBy(s, utf8(s.openingOrder), s.opening);
        }
        queries_ = {{"FindQuery", dm.tables.ads, c.table(ob::table)},
                    {"FindQuery2", dm.tables.organisations, c.table(org::table)},
                    {"ADOQueryBook", dm.tables.crossingOffers, c.table(crossing::table)}};
        for (QueryModel& m : queries_) {
            std::vector<std::pair<QString, jet::ColumnType>> named;
            for (const jet::Column& col : m.table->columns)
                named.emplace_back(utf8(col.name), col.type);
            m.textColumns = matchable(named);
        }
        reopened();
    }

    void run(char kind, std::string_view rest, const std::string& line) {
        line_ = line;
        switch (kind) {
            case 'F': {
                const auto f = split(rest, 3);
                SetModel& s = set(f[0]);
                quickFilter(s, pick(s.textFields, f[1]), QString::fromUtf8(f[2].data(), qsizetype(f[2].size())));
                break;
            }
            case 'P': {
                const auto f = split(rest, 5);
                SetModel& s = set(f[0]);
                const QString field = pick(s.textFields, f[1]);
                const std::vector<int> shown = view(s);
                QString piece;
                if (!shown.empty() && !field.isEmpty()) {
                    const int c = Catalogue::column(*s.table, field);
                    const jet::Value& v =
                        s.table->rows[std::size_t(shown[std::size_t(number(f[2], 0, 1000)) % shown.size()])]
                                     [std::size_t(std::max(c, 0))];
                    const QString shownText = std::holds_alternative<std::int64_t>(v)
                                                  ? QString::number(std::get<std::int64_t>(v))
                                              : std::holds_alternative<std::string>(v) ? utf8(std::get<std::string>(v))
                                                                                       : QString();
                    if (c >= 0)
                        piece = shownText.mid(number(f[3], 0, 300), number(f[4], 0, 300));
                }
                for (qsizetype i = 0; i < piece.size(); ++i)
                    piece[i] = i % 2 ? piece[i].toLower() : piece[i].toUpper();
                quickFilter(s, field, piece);
                break;
            }
            case 'S': {
                const auto f = split(rest, 2);
                SetModel& s = set(f[0]);
                columnSort(s, pick(s.allFields, f[1]));
                break;
            }
            case 'M': {
                const auto f = split(rest, 2);
                SetModel& s = set(f[0]);
                const int row = int(number(f[1], -1, 1000));
                s.set->setCurrentRow(row);
                if (row >= 0 && row < int(view(s).size()) && row != s.current) {
                    s.current = row;
                    if (&s == &sets_[0])
                        detailFollows();
                }
                break;
            }
            case 'Q': {
                const auto f = split(rest, 4);
                QueryModel& m = queries_[std::size_t(number(f[0], 0, 1000)) % queries_.size()];
                const bool named = number(f[1], 0, 1) == 0;
                search(m, named ? pick(m.textColumns, f[2]) : m.handle->searchField, named,
                       QString::fromUtf8(f[3].data(), qsizetype(f[3].size())));
                break;
            }
            case 'R':
                dm_.connection->close();
                dm_.reopen();
                reopened();
                break;
            default:
                return;
        }
        check();
    }

    void check() const {
        for (const SetModel& s : sets_)
            compare(s.name, *s.set, *s.table, view(s), s.current, true);
        for (const QueryModel& m : queries_) {
            if (m.query->isOpen() != m.open)
                finding(std::string(m.name) + (m.open ? " is closed" : " is open") + " after «" + line_ + "»");
            compare(m.name, *m.query, *m.table, m.rows, m.current, m.open);
        }
    }

private:
    SetModel& set(std::string_view s) { return sets_[std::size_t(number(s, 0, 1000)) % sets_.size()]; }

    int first(const SetModel& s) const { return view(s).empty() ? -1 : 0; }

    // The filter's text as typed; where that shows nothing, the same keys on the other layout,
    // when they find any row of the table.
    void applyTyped(SetModel& s) const {
        s.filterText = s.typed;
        if (s.filtered && view(s).empty()) {
            const QString other = retyped(s.typed);
            const jet::TableData& t = *s.table;
            const std::size_t c = std::size_t(Catalogue::column(t, s.filterField));
            if (!other.isNull() &&
                std::any_of(t.rows.begin(), t.rows.end(), [&](const jet::Row& row) { return matches(row[c], other); }))
                s.filterText = other;
        }
    }

    // Filters and orderings stay, each filter applied again as typed, the master's before its
    // detail's: what the other layout finds depends on the master's row then. Each table
    // shows its first row.
    void reopened() {
        for (SetModel& s : sets_) {
            if (s.filtered)
                applyTyped(s);
            s.current = first(s);
        }
        for (QueryModel& m : queries_) {
            m.open = false;
            m.rows.clear();
            m.current = -1;
        }
    }

    void detailFollows() { sets_[1].current = first(sets_[1]); }

    void sortBy(const SetModel& s, const QString& field, std::vector<int>& rows) const {
        const std::size_t c = std::size_t(Catalogue::column(*s.table, field));
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return less(s.table->rows[std::size_t(a)][c], s.table->rows[std::size_t(b)][c], collator_);
        });
    }

    std::vector<int> view(const SetModel& s) const {
        std::vector<int> rows = s.opening;
        if (!s.order.isEmpty())
            sortBy(s, s.order, rows);
        const jet::TableData& t = *s.table;
        if (s.filtered) {
            const std::size_t c = std::size_t(Catalogue::column(t, s.filterField));
            std::erase_if(rows, [&](int r) { return !matches(t.rows[std::size_t(r)][c], s.filterText); });
        }
        if (&s == &sets_[1]) {
            // The services of the organisation that is the master's current row.
            const SetModel& master = sets_[0];
            const std::vector<int> shown = view(master);
            if (master.current < 0 || master.current >= int(shown.size()))
                return {};
            const jet::Value key =
                master.table->rows[std::size_t(shown[std::size_t(master.current)])]
                                  [std::size_t(Catalogue::column(*master.table, utf8(schema::org::code)))];
            const std::size_t c = std::size_t(Catalogue::column(t, utf8(schema::servicePrice::orgCode)));
            std::erase_if(rows, [&](int r) { return jet::isNull(key) || t.rows[std::size_t(r)][c] != key; });
        }
        return rows;
    }

    void quickFilter(SetModel& s, const QString& field, const QString& text) {
        const bool unknown = !s.allFields.contains(field);
        const bool errorDue = !text.isEmpty() && unknown;
        bool failed = false;
        // A copy names the field; the text as typed, which a reopen applies again, is the table's own.
        data::CatalogueTable table = *s.handle;
        table.filterField = field;
        try {
            data::QuickFilter(table, text);
        } catch (const db::Error&) {
            failed = true;
        }
        s.handle->typedFilter = table.typedFilter;
        if (failed != errorDue)
            finding(std::string("QuickFilter on ") + s.name + (failed ? " failed" : " did not fail") + " for «" +
                    line_ + "»");
        s.filtered = !text.isEmpty() && !unknown;
        s.filterField = field;
        s.typed = text;
        applyTyped(s);
        s.current = first(s);
        if (&s == &sets_[0])
            detailFollows();
    }

    void columnSort(SetModel& s, const QString& field) {
        data::ColumnSort(*s.handle, field);
        if (!s.allFields.contains(field) || field == s.order)
            return;
        s.order = field;
        s.current = first(s);
        if (&s == &sets_[0])
            detailFollows();
    }

    void search(QueryModel& m, const QString& field, bool named, const QString& text) {
        const int c = Catalogue::column(*m.table, field);
        const bool errorDue = c < 0;
        bool failed = false;
        try {
            if (named)
                data::CatalogueSearch(*m.handle, field, text);
            else
                data::CatalogueSearch(*m.handle, text);
        } catch (const db::Error&) {
            failed = true;
        }
        if (failed != errorDue)
            finding(std::string("CatalogueSearch on ") + m.name + (failed ? " failed" : " did not fail") + " for «" +
                    line_ + "»");
        if (failed)
            return;
        m.open = true;
        const auto find = [&](const QString& looked) {
            m.rows.clear();
            for (std::size_t r = 0; r < m.table->rows.size(); ++r)
                if (matches(m.table->rows[r][std::size_t(c)], looked))
                    m.rows.push_back(int(r));
        };
        find(text);
        // Nothing found: the same keys on the other layout.
        if (const QString other = retyped(text); m.rows.empty() && !other.isNull())
            find(other);
        m.current = m.rows.empty() ? -1 : 0;
    }

    void compare(const char* name, const db::DataSet& set, const jet::TableData& t, const std::vector<int>& rows,
                 int current, bool open) const {
        auto fail = [&](const std::string& why) {
            std::string codes;
            for (int r : rows)
                codes += ' ' + show(t.rows[std::size_t(r)][0]);
            std::string got;
            for (int r = 0; r < set.rowCount(); ++r)
                got += ' ' + show(set.value(r, set.fieldIndex(utf8(t.columns[0].name))));
            finding(std::string(name) + " after «" + line_ + "»: " + why + "\n  expected codes:" + codes +
                    "\n  shown codes:   " + got);
        };
        if (set.rowCount() != int(rows.size()))
            fail(std::to_string(set.rowCount()) + " rows, not " + std::to_string(rows.size()));
        if (!open)
            return;
        std::vector<std::size_t> columns;
        for (const db::Field& f : set.fields())
            columns.push_back(std::size_t(Catalogue::column(t, f.def.name)));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const jet::Row& expected = t.rows[std::size_t(rows[r])];
            for (int f = 0; f < set.fields().size(); ++f) {
                const std::size_t c = columns[std::size_t(f)];
                if (set.value(int(r), f) != expected[c])
                    fail("row " + std::to_string(r) + ", field " + set.fields()[f].def.name.toStdString() + ": " +
                         show(set.value(int(r), f)) + ", not " + show(expected[c]));
            }
        }
        if (set.currentRow() != current)
            fail("current row " + std::to_string(set.currentRow()) + ", not " + std::to_string(current));
    }

    data::DataModule& dm_;
    QCollator collator_;
    std::vector<SetModel> sets_;
    std::vector<QueryModel> queries_;
    std::string line_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text orders by the board's locale: Russian, as on the terminals.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    std::vector<std::string_view> lines;
    for (std::string_view text(reinterpret_cast<const char*>(data), size); !text.empty();) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0)
            lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }

    Catalogue catalogue;
    const RemovedAfterwards removed;
    for (std::string_view line : lines)
        if (std::islower(static_cast<unsigned char>(line[0])))
            readCatalogueLine(catalogue, line[0], line.substr(1));
    try {
        jet::writeDatabase(catalogueFile(), catalogue.tables);
    } catch (const jet::Error&) {
        return 0;  // a catalogue the writer refuses, with its message, is no catalogue to browse
    }

    try {
        data::DataModule dm({QString::fromStdU16String(catalogueFile().u16string()), QString()});
        Model model(catalogue, dm);
        model.check();
        std::size_t actions = 0;
        for (std::string_view line : lines)
            if (std::isupper(static_cast<unsigned char>(line[0])) && ++actions <= kMaxActions)
                model.run(line[0], line.substr(1), std::string(line));
    } catch (const std::exception& e) {
        finding(std::string("unexpected error: ") + e.what());
    }
    return 0;
}
