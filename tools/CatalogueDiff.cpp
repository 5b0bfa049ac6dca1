#include "CatalogueDiff.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>

namespace fbase {

namespace {

constexpr char kKeyColumn[] = "Код";

// A published row laid out in the built table's column order.
std::vector<jet::Row> alignRows(const jet::TableData& built, const jet::TableData& published) {
    std::vector<std::optional<std::size_t>> from(built.columns.size());
    for (std::size_t c = 0; c < built.columns.size(); ++c)
        for (std::size_t p = 0; p < published.columns.size(); ++p)
            if (published.columns[p].name == built.columns[c].name)
                from[c] = p;
    std::vector<jet::Row> rows;
    rows.reserve(published.rows.size());
    for (const auto& row : published.rows) {
        jet::Row aligned(built.columns.size());
        for (std::size_t c = 0; c < from.size(); ++c)
            if (from[c] && *from[c] < row.size())
                aligned[c] = row[*from[c]];
        rows.push_back(std::move(aligned));
    }
    return rows;
}

void appendRaw(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

// One cell as bytes that tell any two different values apart.
void appendCell(std::string& out, const jet::Value& value) {
    out += static_cast<char>(value.index());
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, jet::Bytes>) {
                const std::size_t size = v.size();
                appendRaw(out, &size, sizeof size);
                appendRaw(out, v.data(), v.size());
            } else if constexpr (std::is_same_v<T, jet::Currency>) {
                appendRaw(out, &v.scaled, sizeof v.scaled);
            } else if constexpr (std::is_same_v<T, jet::DateTime>) {
                appendRaw(out, &v.days, sizeof v.days);
            } else if constexpr (std::is_same_v<T, jet::Guid>) {
                appendRaw(out, v.bytes.data(), v.bytes.size());
            } else if constexpr (std::is_same_v<T, jet::Numeric>) {
                out += static_cast<char>(v.negative);
                out += static_cast<char>(v.precision);
                out += static_cast<char>(v.scale);
                appendRaw(out, v.magnitude.data(), sizeof v.magnitude);
            } else if constexpr (!std::is_same_v<T, std::monostate>) {
                appendRaw(out, &v, sizeof v);
            }
        },
        value);
}

// Rows without column `skip` (out of range: none) as byte strings beside their rows, sorted so
// that equal ones sit together.
std::vector<std::pair<std::string, const jet::Row*>> contentOf(const std::vector<const jet::Row*>& rows,
                                                               std::size_t skip) {
    std::vector<std::pair<std::string, const jet::Row*>> out;
    out.reserve(rows.size());
    for (const auto* row : rows) {
        std::string bytes;
        for (std::size_t c = 0; c < row->size(); ++c)
            if (c != skip)
                appendCell(bytes, (*row)[c]);
        out.emplace_back(std::move(bytes), row);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return out;
}

std::optional<std::int64_t> keyOf(const jet::Row& row, std::size_t key) {
    if (key < row.size())
        if (const auto* k = std::get_if<std::int64_t>(&row[key]))
            return *k;
    return std::nullopt;
}

// Rows of `after` not in `before` and the other way round, as multisets.
void matchByContent(const std::vector<const jet::Row*>& before, const std::vector<const jet::Row*>& after,
                    std::size_t skip, std::size_t key, TableChange& change) {
    const auto a = contentOf(before, skip), b = contentOf(after, skip);
    const auto gone = [&](const jet::Row& row) {
        ++change.removed;
        change.rows.push_back({RowChange::Removed, keyOf(row, key), 0, row, {}});
    };
    const auto come = [&](const jet::Row& row) {
        ++change.added;
        change.rows.push_back({RowChange::Added, keyOf(row, key), 0, {}, row});
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].first < b[j].first) {
            gone(*a[i++].second);
        } else if (b[j].first < a[i].first) {
            come(*b[j++].second);
        } else {
            ++i, ++j;
        }
    }
    for (; i < a.size(); ++i)
        gone(*a[i].second);
    for (; j < b.size(); ++j)
        come(*b[j].second);
}

}  // namespace

std::vector<TableChange> compareCatalogues(const CatalogueSources& built, const jet::Database& published) {
    const auto names = published.tableNames();
    std::vector<TableChange> changes;
    for (std::size_t t = 0; t < built.tables.size(); ++t) {
        const auto& table = built.tables[t];
        TableChange change;
        change.table = table.name;
        change.after = table.rows.size();
        std::vector<jet::Row> old;
        if (std::find(names.begin(), names.end(), table.name) != names.end())
            old = alignRows(table, published.readTable(table.name));
        change.before = old.size();

        std::size_t key = 0;
        while (key < table.columns.size() && table.columns[key].name != kKeyColumn)
            ++key;
        change.byKey = key < table.columns.size() && t < built.info.size() && key < built.info[t].fieldOf.size() &&
                       built.info[t].fieldOf[key] != 0;

        std::vector<const jet::Row*> oldRest, newRest;
        if (change.byKey) {
            // Rows without a number fall back to their content.
            std::multimap<std::int64_t, const jet::Row*> oldByKey;
            for (const auto& row : old) {
                if (const auto* k = std::get_if<std::int64_t>(&row[key]))
                    oldByKey.emplace(*k, &row);
                else
                    oldRest.push_back(&row);
            }
            for (const auto& row : table.rows) {
                const auto* k = std::get_if<std::int64_t>(&row[key]);
                if (!k) {
                    newRest.push_back(&row);
                    continue;
                }
                const auto it = oldByKey.find(*k);
                if (it == oldByKey.end()) {
                    ++change.added;
                    change.rows.push_back({RowChange::Added, *k, 0, {}, row});
                    continue;
                }
                const jet::Row& was = *it->second;
                if (was != row) {
                    ++change.changed;
                    for (std::size_t c = 0; c < row.size(); ++c)
                        if (c >= was.size() || was[c] != row[c])
                            change.rows.push_back({RowChange::Changed, *k, c, was, row});
                }
                oldByKey.erase(it);
            }
            change.removed += oldByKey.size();
            for (const auto& [k, row] : oldByKey)
                change.rows.push_back({RowChange::Removed, k, 0, *row, {}});
        } else {
            for (const auto& row : old)
                oldRest.push_back(&row);
            for (const auto& row : table.rows)
                newRest.push_back(&row);
        }
        matchByContent(oldRest, newRest, change.byKey ? table.columns.size() : key, key, change);
        std::stable_sort(change.rows.begin(), change.rows.end(), [](const RowChange& x, const RowChange& y) {
            return std::tie(x.key, x.kind) < std::tie(y.key, y.kind);
        });
        changes.push_back(std::move(change));
    }
    return changes;
}

}  // namespace fbase
