#include "TableWriter.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "Codec.h"
#include "LongValue.h"
#include "RowCodec.h"
#include "Text.h"
#include "UsageMap.h"

namespace jet {
namespace {

constexpr std::size_t kMaxNameUnits = 64;
constexpr std::uint16_t kMaxTextBytes = 510;
constexpr std::size_t kMaxCompressedMemoUnits = 1024;  // longer memo text is stored plain
constexpr std::size_t kChainChunk = kMaxLongValueRow - 4;

// Long values of one column go to LVAL pages of their own, so the column's
// usage map lists exactly its pages.
class LongValueWriter {
public:
    explicit LongValueWriter(PageSink& sink) : sink_(sink) {}

    // The 12-byte header in the row, followed by the data when stored inline.
    std::vector<std::uint8_t> store(ByteSpan value, bool inlineAllowed) {
        if (value.size() > (std::size_t{1} << 30) - 1)
            throw Error("Длинное значение больше 1 ГБ");
        const auto length = static_cast<std::uint32_t>(value.size());
        std::vector<std::uint8_t> head(kLongValueHeader, 0);
        if (inlineAllowed && value.size() <= kMaxInlineLongValue) {
            putU32(head.data(), length | kLongValueInline);
            head.insert(head.end(), value.begin(), value.end());
        } else if (value.size() <= kMaxLongValueRow) {
            putU32(head.data(), length | kLongValueSinglePage);
            putU32(head.data() + 4, addRow(value).value());
        } else {
            // The chain is laid down from its end, so each link already knows the next.
            std::uint32_t next = 0;
            const std::size_t chunks = (value.size() + kChainChunk - 1) / kChainChunk;
            std::vector<std::uint8_t> row;
            for (std::size_t k = chunks; k-- > 0;) {
                const std::size_t from = k * kChainChunk;
                const std::size_t to = std::min(value.size(), from + kChainChunk);
                row.assign(4, 0);
                putU32(row.data(), next);
                row.insert(row.end(), value.begin() + static_cast<std::ptrdiff_t>(from),
                           value.begin() + static_cast<std::ptrdiff_t>(to));
                next = addRow(row).value();
            }
            putU32(head.data(), length);
            putU32(head.data() + 4, next);
        }
        return head;
    }

    void flush() {
        if (page_ != 0 && !builder_.empty())
            sink_.write(page_, builder_.take());
        page_ = 0;
    }
    const std::vector<std::uint32_t>& pages() const { return pages_; }

private:
    RowPointer addRow(ByteSpan row) {
        if (page_ == 0 || !builder_.fits(row.size())) {
            flush();
            page_ = sink_.allocate();
            pages_.push_back(page_);
        }
        return {page_, builder_.add(row)};
    }

    PageSink& sink_;
    PageBuilder builder_ = PageBuilder::longValues();
    std::uint32_t page_ = 0;
    std::vector<std::uint32_t> pages_;
};

bool isLongValue(ColumnType t) { return t == ColumnType::Memo || t == ColumnType::Ole; }

void checkName(const std::string& name, const char* what) {
    const std::u16string units = utf8ToUtf16(name);
    if (units.empty())
        throw Error(std::string("Пустое имя ") + what);
    if (units.size() > kMaxNameUnits)
        throw Error(std::string("Имя ") + what + " «" + name + "» длиннее 64 знаков");
    if (units.front() == u' ')
        throw Error(std::string("Имя ") + what + " «" + name + "» начинается с пробела");
    for (char16_t u : units)
        if (u < 0x20 || u == u'.' || u == u'!' || u == u'`' || u == u'[' || u == u']')
            throw Error(std::string("Имя ") + what + " «" + name + "» содержит знак, недопустимый в Access");
}

}  // namespace

RowPointer MapRows::addRow(const std::vector<std::uint8_t>& row) {
    if (page_ == 0 || !builder_.fits(row.size())) {
        flush();
        page_ = sink_.allocate();
    }
    return {page_, builder_.add(row)};
}

void MapRows::flush() {
    if (page_ != 0 && !builder_.empty())
        sink_.write(page_, builder_.take());
    page_ = 0;
}

RowPointer MapRows::add(const std::vector<std::uint32_t>& pages) {
    if (fitsInline(pages))
        return addRow(inlineMapRow(pages));
    std::vector<std::uint32_t> mapPages(referenceWindows(pages), 0);
    for (std::size_t w = 0; w < mapPages.size(); ++w) {
        const Page page = mapPageFor(pages, w);
        if (std::all_of(page.begin() + 4, page.end(), [](std::uint8_t b) { return b == 0; }))
            continue;
        mapPages[w] = sink_.allocate();
        sink_.write(mapPages[w], page);
    }
    return addRow(referenceMapRow(mapPages));
}

TableLayout layoutTable(const std::string& name, const std::vector<Column>& columns, std::uint8_t tableType,
                        std::uint8_t extraFlags) {
    checkName(name, "таблицы");
    const std::string where = "Таблица «" + name + "»: ";
    if (columns.empty())
        throw Error(where + "нет столбцов");
    if (columns.size() > kMaxColumns)
        throw Error(where + "больше 255 столбцов");
    TableLayout layout;
    layout.name = name;
    layout.tableType = tableType;
    std::vector<std::u16string> seen;
    std::uint16_t fixedOffset = 0;
    std::uint16_t varIndex = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& in = columns[i];
        checkName(in.name, "столбца");
        const std::u16string key = foldedName(in.name);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            throw Error(where + "столбец «" + in.name + "» повторяется");
        seen.push_back(key);

        ColumnDef d;
        d.column.name = in.name;
        d.column.type = in.type;
        d.column.number = static_cast<std::uint16_t>(i);
        d.column.autoIncrement = in.autoIncrement;
        if (in.autoIncrement && in.type != ColumnType::Long)
            throw Error(where + "счётчиком может быть только столбец типа long («" + in.name + "»)");
        switch (in.type) {
            case ColumnType::Text:
            case ColumnType::Binary:
                d.column.size = in.size == 0 ? kMaxTextBytes : in.size;
                if (d.column.size > kMaxTextBytes || (in.type == ColumnType::Text && d.column.size % 2 != 0))
                    throw Error(where + "недопустимый размер столбца «" + in.name + "» (не больше 255 знаков)");
                break;
            case ColumnType::Memo:
            case ColumnType::Ole:
                d.column.size = 0;
                break;
            case ColumnType::Boolean:
                d.column.size = 1;
                break;
            case ColumnType::Numeric:
                d.column.precision = in.precision == 0 ? 18 : in.precision;
                d.column.scale = in.scale;
                if (d.column.precision > 28 || d.column.scale > d.column.precision)
                    throw Error(where + "недопустимая точность столбца «" + in.name + "»");
                d.column.size = static_cast<std::uint16_t>(codec::fixedSize(in.type));
                break;
            default:
                d.column.size = static_cast<std::uint16_t>(codec::fixedSize(in.type));
        }
        d.column.fixedLength = codec::isFixedType(in.type);
        if (d.column.fixedLength) {
            d.flags = kColumnFixed | kColumnNullable | extraFlags;
            if (in.autoIncrement)
                d.flags |= kColumnAutoLong;
            if (in.type != ColumnType::Boolean) {
                d.fixedOffset = fixedOffset;
                fixedOffset = static_cast<std::uint16_t>(fixedOffset + d.column.size);
            }
        } else {
            d.flags = kColumnNullable | extraFlags;
            d.varIndex = varIndex++;
            if ((in.type == ColumnType::Text || in.type == ColumnType::Memo) && tableType == kTableUser)
                d.extFlags = kColumnExtCompressed;
        }
        layout.columns.push_back(std::move(d));
    }
    return layout;
}

void writeTable(PageSink& sink, MapRows& maps, const TableLayout& layout, const std::vector<Row>& rows,
                std::uint32_t tdefPage) {
    const auto& cols = layout.columns;
    std::size_t fixedBytes = 0;
    std::uint16_t varColumns = 0;
    for (const auto& d : cols) {
        if (d.column.fixedLength && d.column.type != ColumnType::Boolean)
            fixedBytes = std::max<std::size_t>(fixedBytes, d.fixedOffset + d.column.size);
        if (!d.column.fixedLength)
            ++varColumns;
    }

    std::vector<std::optional<LongValueWriter>> longValues(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (isLongValue(cols[i].column.type))
            longValues[i].emplace(sink);

    std::int64_t autoNumber = 0;
    PageBuilder data(tdefPage);
    std::vector<std::uint32_t> dataPages;
    const auto flushData = [&] {
        if (data.empty())
            return;
        const std::uint32_t page = sink.allocate();
        dataPages.push_back(page);
        sink.write(page, data.take());
    };

    std::vector<EncodedColumn> cells(cols.size());
    std::vector<std::vector<std::uint8_t>> longBytes(cols.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        std::size_t c = 0;
        try {
            if (row.size() != cols.size())
                throw Error("значений " + std::to_string(row.size()) + ", а столбцов " + std::to_string(cols.size()));
            std::size_t longTotal = 0;
            for (c = 0; c < cols.size(); ++c) {
                const ColumnDef& d = cols[c];
                const Value& v = row[c];
                EncodedColumn& cell = cells[c];
                cell.def = &d;
                cell.bytes.clear();
                cell.present = !isNull(v);
                longBytes[c].clear();
                switch (d.column.type) {
                    case ColumnType::Boolean:
                        if (cell.present && !std::holds_alternative<bool>(v))
                            throw Error("значение не подходит к типу boolean");
                        cell.present = cell.present && std::get<bool>(v);
                        break;
                    case ColumnType::Text:
                    case ColumnType::Memo: {
                        if (!cell.present)
                            break;
                        const auto* s = std::get_if<std::string>(&v);
                        if (!s)
                            throw Error(std::string("значение не подходит к типу ") + typeName(d.column.type));
                        const std::u16string units = utf8ToUtf16(*s);
                        if (d.column.type == ColumnType::Text) {
                            if (units.size() * 2 > d.column.size)
                                throw Error("текст длиннее " + std::to_string(d.column.size / 2) + " знаков");
                            cell.bytes = encodeText(units, d.extFlags & kColumnExtCompressed);
                        } else {
                            longBytes[c] = encodeText(
                                units, (d.extFlags & kColumnExtCompressed) && units.size() <= kMaxCompressedMemoUnits);
                            longTotal += kLongValueHeader + longBytes[c].size();
                        }
                        break;
                    }
                    case ColumnType::Binary:
                    case ColumnType::Ole: {
                        if (!cell.present)
                            break;
                        const auto* b = std::get_if<Bytes>(&v);
                        if (!b)
                            throw Error(std::string("значение не подходит к типу ") + typeName(d.column.type));
                        if (d.column.type == ColumnType::Binary) {
                            if (b->size() > d.column.size)
                                throw Error("двоичное значение длиннее " + std::to_string(d.column.size) + " байт");
                            cell.bytes = *b;
                        } else {
                            longBytes[c] = *b;
                            longTotal += kLongValueHeader + b->size();
                        }
                        break;
                    }
                    default: {
                        Value numbered;
                        const Value* value = &v;
                        if (d.column.autoIncrement) {
                            if (!cell.present) {
                                if (autoNumber >= std::numeric_limits<std::int32_t>::max())
                                    throw Error("счётчик вышел за предел long");
                                numbered = autoNumber + 1;
                                value = &numbered;
                                cell.present = true;
                            }
                            if (const auto* n = std::get_if<std::int64_t>(value))
                                autoNumber = std::max(autoNumber, *n);
                        }
                        if (!cell.present)
                            break;
                        // A decimal's digits mean nothing at another scale; storing them would change the value.
                        if (const auto* n = std::get_if<Numeric>(value); n && n->scale != d.column.scale)
                            throw Error("число с " + std::to_string(n->scale) + " знаками после запятой, а у столбца " +
                                        std::to_string(d.column.scale));
                        cell.bytes.resize(codec::fixedSize(d.column.type));
                        codec::writeFixed(d.column.type, *value, cell.bytes.data());
                    }
                }
            }
            // Small long values go inline unless that would make the row too long.
            std::size_t base = 2 + fixedBytes + 2 * (varColumns + 2u) + (cols.size() + 7) / 8;
            for (const auto& cell : cells)
                if (!cell.def->column.fixedLength)
                    base += cell.bytes.size();
            const bool inlineAllowed = base + longTotal <= PageBuilder::kMaxRowSize;
            for (c = 0; c < cols.size(); ++c)
                if (longValues[c] && cells[c].present)
                    cells[c].bytes = longValues[c]->store(longBytes[c], inlineAllowed);
            c = cols.size();
            const std::vector<std::uint8_t> stored =
                encodeRow(static_cast<std::uint16_t>(cols.size()), varColumns, fixedBytes, cells);
            if (stored.size() > PageBuilder::kMaxRowSize)
                throw Error("строка занимает " + std::to_string(stored.size()) +
                            " байт, больше предела Access в 4060 байт");
            if (!data.fits(stored.size()))
                flushData();
            data.add(stored);
        } catch (const Error& e) {
            std::string at = "Таблица «" + layout.name + "», строка " + std::to_string(r + 1);
            if (c < cols.size())
                at += ", столбец «" + cols[c].column.name + "»";
            throw Error(at + ": " + e.what());
        }
    }
    flushData();
    for (auto& lv : longValues)
        if (lv)
            lv->flush();

    TableDefFields fields;
    fields.tableType = layout.tableType;
    if (rows.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error("Таблица «" + layout.name + "»: слишком много строк");
    fields.rowCount = static_cast<std::uint32_t>(rows.size());
    fields.lastAutoNumber = static_cast<std::uint32_t>(autoNumber);
    fields.columns = cols;
    fields.usedPages = maps.add(dataPages);
    fields.freePages = maps.add({});
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (!longValues[i])
            continue;
        TableDefFields::LongValueMaps m;
        m.column = cols[i].column.number;
        m.used = maps.add(longValues[i]->pages());
        m.free = maps.add({});
        fields.longValueMaps.push_back(m);
    }
    writeTableDefPages(
        encodeTableDef(fields), tdefPage, [&] { return sink.allocate(); },
        [&](std::uint32_t n, const Page& p) { sink.write(n, p); });
}

}  // namespace jet
