#include "Codec.h"

#include <bit>
#include <limits>

namespace jet {

const char* typeName(ColumnType type) {
    switch (type) {
        case ColumnType::Boolean:
            return "boolean";
        case ColumnType::Byte:
            return "byte";
        case ColumnType::Integer:
            return "integer";
        case ColumnType::Long:
            return "long";
        case ColumnType::Currency:
            return "currency";
        case ColumnType::Single:
            return "single";
        case ColumnType::Double:
            return "double";
        case ColumnType::DateTime:
            return "datetime";
        case ColumnType::Binary:
            return "binary";
        case ColumnType::Text:
            return "text";
        case ColumnType::Ole:
            return "ole";
        case ColumnType::Memo:
            return "memo";
        case ColumnType::RepId:
            return "repid";
        case ColumnType::Numeric:
            return "numeric";
    }
    return "unknown";
}

namespace codec {
namespace {

[[noreturn]] void mismatch(ColumnType type) {
    throw Error(std::string("Значение не подходит к типу столбца ") + typeName(type));
}

std::int64_t wholeIn(const Value& v, ColumnType type, std::int64_t lo, std::int64_t hi) {
    const auto* i = std::get_if<std::int64_t>(&v);
    if (!i)
        mismatch(type);
    if (*i < lo || *i > hi)
        throw Error(std::string("Число вне диапазона типа ") + typeName(type));
    return *i;
}

double realOf(const Value& v, ColumnType type) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* f = std::get_if<float>(&v))
        return *f;
    mismatch(type);
}

}  // namespace

std::int64_t readByte(ByteSpan s) { return getU8(s, 0); }
void writeByte(std::int64_t v, std::uint8_t* out) { putU8(out, static_cast<std::uint8_t>(v)); }

std::int64_t readInteger(ByteSpan s) { return static_cast<std::int16_t>(getU16(s, 0)); }
void writeInteger(std::int64_t v, std::uint8_t* out) { putU16(out, static_cast<std::uint16_t>(v)); }

std::int64_t readLong(ByteSpan s) { return static_cast<std::int32_t>(getU32(s, 0)); }
void writeLong(std::int64_t v, std::uint8_t* out) { putU32(out, static_cast<std::uint32_t>(v)); }

Currency readCurrency(ByteSpan s) { return Currency{static_cast<std::int64_t>(getU64(s, 0))}; }
void writeCurrency(Currency v, std::uint8_t* out) { putU64(out, static_cast<std::uint64_t>(v.scaled)); }

float readSingle(ByteSpan s) { return std::bit_cast<float>(getU32(s, 0)); }
void writeSingle(float v, std::uint8_t* out) { putU32(out, std::bit_cast<std::uint32_t>(v)); }

double readDouble(ByteSpan s) { return std::bit_cast<double>(getU64(s, 0)); }
void writeDouble(double v, std::uint8_t* out) { putU64(out, std::bit_cast<std::uint64_t>(v)); }

DateTime readDateTime(ByteSpan s) { return DateTime{readDouble(s)}; }
void writeDateTime(DateTime v, std::uint8_t* out) { writeDouble(v.days, out); }

Guid readGuid(ByteSpan s) {
    need(s, 0, 16);
    Guid g;
    for (std::size_t i = 0; i < 16; ++i)
        g.bytes[i] = s[i];
    return g;
}
void writeGuid(const Guid& v, std::uint8_t* out) {
    for (std::size_t i = 0; i < 16; ++i)
        out[i] = v.bytes[i];
}

Numeric readNumeric(ByteSpan s, std::uint8_t precision, std::uint8_t scale) {
    need(s, 0, 17);
    if (getU32(s, 1) != 0)
        throwCorrupt("десятичное число длиннее 96 бит");
    Numeric n;
    n.negative = (s[0] & 0x80) != 0;
    n.precision = precision;
    n.scale = scale;
    n.magnitude[2] = getU32(s, 5);
    n.magnitude[1] = getU32(s, 9);
    n.magnitude[0] = getU32(s, 13);
    return n;
}
void writeNumeric(const Numeric& v, std::uint8_t* out) {
    putU8(out, v.negative ? 0x80 : 0x00);
    putU32(out + 1, 0);
    putU32(out + 5, v.magnitude[2]);
    putU32(out + 9, v.magnitude[1]);
    putU32(out + 13, v.magnitude[0]);
}

std::size_t fixedSize(ColumnType type) {
    switch (type) {
        case ColumnType::Byte:
            return 1;
        case ColumnType::Integer:
            return 2;
        case ColumnType::Long:
        case ColumnType::Single:
            return 4;
        case ColumnType::Currency:
        case ColumnType::Double:
        case ColumnType::DateTime:
            return 8;
        case ColumnType::RepId:
            return 16;
        case ColumnType::Numeric:
            return 17;
        default:
            return 0;
    }
}

bool isFixedType(ColumnType type) { return type == ColumnType::Boolean || fixedSize(type) != 0; }

bool isKnownType(std::uint8_t code) { return (code >= 0x01 && code <= 0x0C) || code == 0x0F || code == 0x10; }

Value readFixed(const Column& column, ByteSpan s) {
    switch (column.type) {
        case ColumnType::Byte:
            return readByte(s);
        case ColumnType::Integer:
            return readInteger(s);
        case ColumnType::Long:
            return readLong(s);
        case ColumnType::Currency:
            return readCurrency(s);
        case ColumnType::Single:
            return readSingle(s);
        case ColumnType::Double:
            return readDouble(s);
        case ColumnType::DateTime:
            return readDateTime(s);
        case ColumnType::RepId:
            return readGuid(s);
        case ColumnType::Numeric:
            return readNumeric(s, column.precision, column.scale);
        default:
            throwCorrupt("неизвестный тип столбца постоянной длины");
    }
}

void writeFixed(ColumnType type, const Value& v, std::uint8_t* out) {
    switch (type) {
        case ColumnType::Byte:
            return writeByte(wholeIn(v, type, 0, 255), out);
        case ColumnType::Integer:
            return writeInteger(
                wholeIn(v, type, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()),
                out);
        case ColumnType::Long:
            return writeLong(
                wholeIn(v, type, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
                out);
        case ColumnType::Currency:
            if (const auto* c = std::get_if<Currency>(&v))
                return writeCurrency(*c, out);
            mismatch(type);
        case ColumnType::Single:
            return writeSingle(static_cast<float>(realOf(v, type)), out);
        case ColumnType::Double:
            return writeDouble(realOf(v, type), out);
        case ColumnType::DateTime:
            if (const auto* d = std::get_if<DateTime>(&v))
                return writeDateTime(*d, out);
            mismatch(type);
        case ColumnType::RepId:
            if (const auto* g = std::get_if<Guid>(&v))
                return writeGuid(*g, out);
            mismatch(type);
        case ColumnType::Numeric:
            if (const auto* n = std::get_if<Numeric>(&v))
                return writeNumeric(*n, out);
            mismatch(type);
        default:
            mismatch(type);
    }
}

}  // namespace codec
}  // namespace jet
