#pragma once
// The stored form of each fixed-size column type, read and write side by side.
// Booleans live in the row's null mask and text, memo, OLE and binary are
// variable-length, so they are not here.

#include <cstdint>

#include "Bytes.h"
#include "Value.h"

namespace jet::codec {

std::int64_t readByte(ByteSpan s);
void writeByte(std::int64_t v, std::uint8_t* out);

std::int64_t readInteger(ByteSpan s);
void writeInteger(std::int64_t v, std::uint8_t* out);

std::int64_t readLong(ByteSpan s);
void writeLong(std::int64_t v, std::uint8_t* out);

Currency readCurrency(ByteSpan s);
void writeCurrency(Currency v, std::uint8_t* out);

float readSingle(ByteSpan s);
void writeSingle(float v, std::uint8_t* out);

double readDouble(ByteSpan s);
void writeDouble(double v, std::uint8_t* out);

DateTime readDateTime(ByteSpan s);
void writeDateTime(DateTime v, std::uint8_t* out);

Guid readGuid(ByteSpan s);
void writeGuid(const Guid& v, std::uint8_t* out);

// 17 bytes: a sign byte, then four little-endian 32-bit words, most significant first.
Numeric readNumeric(ByteSpan s, std::uint8_t precision, std::uint8_t scale);
void writeNumeric(const Numeric& v, std::uint8_t* out);

// Bytes the type takes in the fixed part of a row; 0 for variable-length types and boolean.
std::size_t fixedSize(ColumnType type);
bool isFixedType(ColumnType type);
bool isKnownType(std::uint8_t code);

// Reads a fixed-size value of `column`'s type from exactly fixedSize() bytes.
Value readFixed(const Column& column, ByteSpan s);
// Writes `v` as `type` into fixedSize(type) bytes. Throws Error when the value
// does not fit the type (wrong alternative, out of range).
void writeFixed(ColumnType type, const Value& v, std::uint8_t* out);

}  // namespace jet::codec
