// fbase-dump: prints a catalogue file as the canonical JSON dump or one table as CSV.

#include <algorithm>
#include <iostream>
#include <sstream>

#include "CatalogueSource.h"
#include "CommandLine.h"
#include "DumpFormat.h"
#include "Password.h"
#include "platform/jet/Database.h"
#include "platform/jet/ReplacingFile.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-dump [--password-file ФАЙЛ] --json КАТАЛОГ.mdb\n"
    "      все таблицы пользователя в виде JSON\n"
    "  fbase-dump [--password-file ФАЙЛ] КАТАЛОГ.mdb ТАБЛИЦА\n"
    "      одна таблица в виде CSV, который читает fbase-build\n"
    "  fbase-dump [--password-file ФАЙЛ] --all ПАПКА КАТАЛОГ.mdb\n"
    "      каждая таблица в ПАПКА/<таблица>.csv: папка, из которой fbase-build\n"
    "      собирает тот же каталог (ПАПКА создаётся; файлы таблиц в ней заменяются)\n"
    "  fbase-dump --version\n"
    "Пароль базы — первая строка файла --password-file, иначе DatabasePassword\n"
    "из vestograd.ini в рабочей папке, иначе пароль, заданный при сборке.\n";

}  // namespace

int dumpMain(int argc, char** argv) {
    Arguments args;
    try {
        args = parseArguments(argc, argv, {"--password-file", "--all"}, {"--json", "--help", "-h", "--version"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        if (args.has("--version")) {
            std::cout << "fbase-dump " VESTOGRAD_VERSION "\n";
            return kExitOk;
        }
        const bool json = args.has("--json"), all = args.value("--all").has_value();
        if (json && all)
            throw UsageError("--json и --all вместе не указываются");
        if (args.positional.size() != (json || all ? 1u : 2u))
            throw UsageError(json  ? "для --json нужен ровно один файл"
                             : all ? "для --all нужен ровно один файл каталога"
                                   : "нужны файл каталога и имя таблицы");
    } catch (const UsageError& e) {
        std::cerr << "fbase-dump: " << e.what() << "\n" << kUsage;
        return kExitUsage;
    }

    const auto file = argumentPath(args.positional[0]);
    try {
        std::optional<std::filesystem::path> passwordFile;
        if (auto p = args.value("--password-file"))
            passwordFile = argumentPath(*p);
        // The reader would only say it cannot read the file to its end.
        if (std::error_code ec; std::filesystem::is_directory(file, ec)) {
            std::cerr << "fbase-dump: " << displayPath(file) << " — это папка, а не файл каталога\n";
            return kExitFile;
        }
        const auto db = jet::Database::open(
            file, databasePassword(passwordFile, std::filesystem::current_path(), [](const std::string& line) {
                std::cerr << "fbase-dump: предупреждение: " << line << "\n";
            }));
        std::ios::sync_with_stdio(false);
        if (const auto all = args.value("--all")) {
            const auto dir = argumentPath(*all);
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            if (!std::filesystem::is_directory(dir, ec)) {
                std::cerr << "fbase-dump: папку " << displayPath(dir) << " не удалось создать"
                          << (ec ? ": " + ec.message() : std::string()) << "\n";
                return kExitFile;
            }
            // Each file whole or not at all: a dump cut short must not pass for a source.
            for (const auto& table : db.tableNames()) {
                std::ostringstream csv;
                writeCsvTable(db.readTable(table), csv);
                const std::string text = std::move(csv).str();
                jet::ReplacingFile out(dir / tableFileName(table));
                out.writeAt(0, jet::ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
                out.commit();
            }
            return kExitOk;
        }
        if (args.has("--json")) {
            writeJsonDump(db, std::cout);
        } else {
            const std::string& table = args.positional[1];
            const auto names = db.tableNames();
            if (std::find(names.begin(), names.end(), table) == names.end()) {
                std::string list;
                for (const auto& n : names)
                    list += (list.empty() ? "" : ", ") + n;
                std::cerr << "fbase-dump: в файле " << displayPath(file) << " нет таблицы «" << table
                          << "»; есть: " << list << "\n";
                return kExitUsage;
            }
            writeCsvTable(db.readTable(table), std::cout);
        }
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "fbase-dump: не удалось вывести результат\n";
            return kExitFile;
        }
    } catch (const std::exception& e) {
        // jet and settings errors already say which file and why, in Russian.
        std::cerr << "fbase-dump: " << e.what() << "\n";
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace fbase
