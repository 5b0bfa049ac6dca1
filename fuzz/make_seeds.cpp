// Writes the seed corpus for fuzz_jet_reader: small files from our writer that
// reach every kind of page and value (long values inline, on one page and in
// chains; a reference usage map; a password; encoded pages).
//
//   fuzz_seed_writer DIR

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/jet/Writer.h"

namespace {

jet::Column col(const char* name, jet::ColumnType type, std::uint16_t size = 0, bool autoIncrement = false) {
    jet::Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.autoIncrement = autoIncrement;
    return c;
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_writer DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    using T = jet::ColumnType;
    try {
        jet::TableData types{"Типы",
                             {col("Код", T::Long, 0, true), col("t", T::Text, 100), col("m", T::Memo),
                              col("b", T::Byte), col("i", T::Integer), col("s", T::Single), col("d", T::Double),
                              col("c", T::Currency), col("dt", T::DateTime), col("f", T::Boolean),
                              col("bin", T::Binary, 16), col("o", T::Ole), col("g", T::RepId), col("n", T::Numeric)},
                             {}};
        // Decimals must carry their column's scale.
        types.columns[13].precision = 18;
        types.columns[13].scale = 2;
        for (int i = 0; i < 12; ++i) {
            jet::Row r(types.columns.size());
            r[1] = std::string("строка ") + std::to_string(i) + " mixed text";
            r[2] = repeat(i % 2 ? "Д" : "memo ", static_cast<std::size_t>(i) * 400);
            r[3] = std::int64_t{i};
            r[4] = std::int64_t{-i};
            r[5] = 0.5f * static_cast<float>(i);
            r[6] = 1.0 / (i + 1);
            r[7] = jet::Currency{i * 12345};
            r[8] = jet::DateTime{40000.0 + i};
            r[9] = i % 3 == 0;
            r[10] = jet::Bytes{1, 2, 3, static_cast<std::uint8_t>(i)};
            r[11] = jet::Bytes(static_cast<std::size_t>(i) * 700, static_cast<std::uint8_t>(i));
            r[12] = jet::Guid{{static_cast<std::uint8_t>(i), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
            r[13] = jet::Numeric{i % 2 == 1, 18, 2, {static_cast<std::uint32_t>(i * 1000), 0, 0}};
            if (i == 5)
                r = jet::Row(types.columns.size());
            types.rows.push_back(r);
        }
        jet::writeDatabase(dir / "types.mdb", {types});

        jet::TableData many{"А/ст Падун", {col("n", T::Long), col("t", T::Text, 510)}, {}};
        for (int i = 0; i < 4500; ++i)
            many.rows.push_back(jet::Row{std::int64_t{i}, repeat("Ж", 240)});
        jet::writeDatabase(dir / "reference-map.mdb", {many});

        jet::TableData small{"100Друзей",
                             {col("Код", T::Integer), col("Тымне", T::Text, 510)},
                             {jet::Row{std::int64_t{1}, std::string("x")}, jet::Row{std::int64_t{2}, jet::Value{}}}};
        jet::WriteOptions encoded;
        encoded.encodingKey = 0x1B2C3D4E;
        jet::writeDatabase(dir / "encoded.mdb", {small}, encoded);
        jet::writeDatabase(dir / "two-tables.mdb", {small, jet::TableData{"МУПАТП", {col("a", T::Text, 20)}, {}}});
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
