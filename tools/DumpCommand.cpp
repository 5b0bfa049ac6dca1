// fbase-dump: prints a catalogue file as the canonical JSON dump or one table as CSV.

#include <algorithm>
#include <iostream>

#include "CommandLine.h"
#include "DumpFormat.h"
#include "Password.h"
#include "platform/jet/Database.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-dump [--password-file ФАЙЛ] --json КАТАЛОГ.mdb\n"
    "      все таблицы пользователя в виде JSON\n"
    "  fbase-dump [--password-file ФАЙЛ] КАТАЛОГ.mdb ТАБЛИЦА\n"
    "      одна таблица в виде CSV, который читает fbase-build\n"
    "Пароль базы — первая строка файла --password-file, иначе DatabasePassword\n"
    "из vestograd.ini в рабочей папке, иначе пароль, заданный при сборке.\n";

}  // namespace

int dumpMain(int argc, char** argv) {
    Arguments args;
    try {
        args = parseArguments(argc, argv, {"--password-file"}, {"--json", "--help", "-h"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        const bool json = args.has("--json");
        if (args.positional.size() != (json ? 1u : 2u))
            throw UsageError(json ? "для --json нужен ровно один файл" : "нужны файл каталога и имя таблицы");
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
