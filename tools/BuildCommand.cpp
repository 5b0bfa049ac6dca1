// fbase-build: builds the catalogue file from the CSV sources of its six tables.

#include <iostream>

#include "CatalogueSource.h"
#include "CommandLine.h"
#include "Password.h"
#include "platform/jet/Writer.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-build [--password-file ФАЙЛ] --out КАТАЛОГ.mdb ПАПКА\n"
    "Собирает каталог из ПАПКА/<таблица>.csv: Ob.csv, org.csv, ServicePrice.csv,\n"
    "BookThingCrossing.csv, 100Друзей.csv, МУПАТП.csv (нет файла — пустая таблица).\n"
    "Пароль базы — первая строка файла --password-file, иначе DatabasePassword\n"
    "из vestograd.ini в рабочей папке, иначе пароль, заданный при сборке;\n"
    "не длиннее 20 знаков.\n";

}  // namespace

int buildMain(int argc, char** argv) {
    Arguments args;
    try {
        args = parseArguments(argc, argv, {"--out", "--password-file"}, {"--help", "-h"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        if (!args.value("--out"))
            throw UsageError("не указан файл каталога (--out ФАЙЛ)");
        if (args.positional.size() != 1)
            throw UsageError("нужна ровно одна папка с исходными данными");
    } catch (const UsageError& e) {
        std::cerr << "fbase-build: " << e.what() << "\n" << kUsage;
        return kExitUsage;
    }

    const auto out = argumentPath(*args.value("--out"));
    try {
        std::optional<std::filesystem::path> passwordFile;
        if (auto p = args.value("--password-file"))
            passwordFile = argumentPath(*p);
        jet::WriteOptions options;
        options.password = databasePassword(passwordFile, std::filesystem::current_path());

        std::vector<std::filesystem::path> ignored;
        const auto tables = readCatalogueSources(argumentPath(args.positional[0]), &ignored);
        for (const auto& file : ignored)
            std::cerr << "fbase-build: файл " << displayPath(file) << " не относится ни к одной таблице — пропущен\n";
        // The writer replaces `out` only once the new file is complete.
        jet::writeDatabase(out, tables, options);
    } catch (const std::exception& e) {
        std::cerr << "fbase-build: " << e.what() << "\n";
        std::cerr << "fbase-build: каталог " << displayPath(out) << " не изменён\n";
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace fbase
