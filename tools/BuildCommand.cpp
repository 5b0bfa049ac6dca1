// fbase-build: builds the catalogue file from the CSV sources of its six tables.

#include <charconv>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>

#include "CatalogueDiff.h"
#include "CatalogueSource.h"
#include "CommandLine.h"
#include "Password.h"
#include "Signing.h"
#include "Terminal.h"
#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-build [--password-file ФАЙЛ] [--against ОПУБЛИКОВАННЫЙ.mdb [--force]] [--quiet]\n"
    "              [--sign СЕКРЕТНЫЙ.key [--sequence N] [--key-password-file ФАЙЛ]]\n"
    "              --out КАТАЛОГ.mdb ПАПКА\n"
    "  fbase-build --new-key СЕКРЕТНЫЙ.key [--key-password-file ФАЙЛ | --no-key-password]\n"
    "Собирает каталог из ПАПКА/<таблица>.csv: Ob.csv, org.csv, ServicePrice.csv,\n"
    "BookThingCrossing.csv, 100Друзей.csv, МУПАТП.csv. Нужны все шесть файлов, в\n"
    "заголовке каждого — все столбцы таблицы (кроме счётчика «Код»); у пустой\n"
    "таблицы в файле одна строка — заголовок.\n"
    "Пароль базы — первая строка файла --password-file, иначе DatabasePassword\n"
    "из vestograd.ini в рабочей папке, иначе пароль, заданный при сборке;\n"
    "не пустой и не длиннее 20 знаков.\n"
    "--against: до записи показать, сколько строк каждой таблицы добавится, уйдёт\n"
    "и изменится по сравнению с опубликованным каталогом, и отказаться, если\n"
    "таблица потеряет больше половины строк (--force: всё равно записать).\n"
    "--quiet: не показывать ход работы и итог.\n"
    "--sign: подписать каталог ключом minisign, подпись — в КАТАЛОГ.mdb.minisig;\n"
    "в её доверенном комментарии размер, время сборки (UTC) и номер выпуска\n"
    "(--sequence, по умолчанию время сборки в секундах); плата не ставит выпуск\n"
    "с номером меньше установленного.\n"
    "--new-key: создать пару ключей (СЕКРЕТНЫЙ.key и СЕКРЕТНЫЙ.pub) и вывести\n"
    "открытый ключ для CatalogueKey. Пароль ключа — первая строка\n"
    "--key-password-file, иначе спрашивается с терминала; --no-key-password —\n"
    "ключ без пароля.\n";

constexpr const char* kTool = "fbase-build: ";

// Multi-line messages get the tool's name on every line.
void printError(const std::string& message) {
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);)
        std::cerr << kTool << line << "\n";
}

std::string rows(std::size_t n) { return countOf(n, "строка", "строки", "строк"); }

void printChanges(const std::vector<TableChange>& changes, const std::filesystem::path& published) {
    std::cout << "по сравнению с " << displayPath(published) << ":\n";
    for (const auto& c : changes)
        std::cout << "  " << c.table << ": добавится " << c.added << ", уйдёт " << c.removed << ", изменится "
                  << c.changed << " (было " << c.before << ", станет " << c.after << "; строки сопоставлены "
                  << (c.byKey ? "по «Код»" : "по содержимому") << ")\n";
    std::cout.flush();
}

}  // namespace

int buildMain(int argc, char** argv) {
    Arguments args;
    try {
        args = parseArguments(
            argc, argv,
            {"--out", "--password-file", "--against", "--sign", "--sequence", "--key-password-file", "--new-key"},
            {"--help", "-h", "--quiet", "--force", "--no-key-password"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        if (args.has("--no-key-password") && args.value("--key-password-file"))
            throw UsageError("--no-key-password и --key-password-file вместе не имеют смысла");
        if (const auto key = args.value("--new-key")) {
            if (args.value("--out") || !args.positional.empty() || args.value("--sign"))
                throw UsageError("--new-key только создаёт ключи; каталог собирается отдельно");
            KeyPassword password{args.value("--key-password-file")
                                     ? std::optional(argumentPath(*args.value("--key-password-file")))
                                     : std::nullopt,
                                 args.has("--no-key-password")};
            try {
                const auto secret = argumentPath(*key);
                std::cout << makeKeyPair(secret, password) << "\n";
                if (!args.has("--quiet"))
                    std::cerr << kTool << "секретный ключ " << displayPath(secret) << ", открытый "
                              << displayPath(publicKeyPath(secret)) << "; строка выше — CatalogueKey платы\n";
            } catch (const std::exception& e) {
                printError(e.what());
                return kExitFile;
            }
            return kExitOk;
        }
        if (args.has("--no-key-password"))
            throw UsageError("--no-key-password — только вместе с --new-key");
        if ((args.value("--sequence") || args.value("--key-password-file")) && !args.value("--sign"))
            throw UsageError("--sequence и --key-password-file — только вместе с --sign");
        if (!args.value("--out"))
            throw UsageError("не указан файл каталога (--out ФАЙЛ)");
        if (args.positional.size() != 1)
            throw UsageError("нужна ровно одна папка с исходными данными");
        if (args.has("--force") && !args.value("--against"))
            throw UsageError("--force имеет смысл только вместе с --against");
    } catch (const UsageError& e) {
        std::cerr << kTool << e.what() << "\n" << kUsage;
        return kExitUsage;
    }

    std::optional<std::uint64_t> sequence;
    if (const auto text = args.value("--sequence")) {
        std::uint64_t n = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), n);
        if (text->empty() || error != std::errc() || end != text->data() + text->size()) {
            std::cerr << kTool << "--sequence: нужно целое число от 0, а не «" << *text << "»\n" << kUsage;
            return kExitUsage;
        }
        sequence = n;
    }

    const bool quiet = args.has("--quiet");
    const auto out = argumentPath(*args.value("--out"));
    const auto refuse = [&](const std::string& message) {
        printError(message);
        std::cerr << kTool << "каталог " << displayPath(out) << " не изменён\n";
        return kExitFile;
    };
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(out, ec))
            return refuse(displayPath(out) + " — это папка; --out называет файл каталога");

        std::optional<std::filesystem::path> passwordFile;
        if (auto p = args.value("--password-file"))
            passwordFile = argumentPath(*p);
        const auto workingDir = std::filesystem::current_path();
        jet::WriteOptions options;
        options.password = databasePassword(passwordFile, workingDir);
        // Without a password every board would open the catalogue, and so would anyone else.
        if (options.password.empty())
            return refuse("пароль базы данных пуст (" + databasePasswordSource(passwordFile, workingDir) +
                          "); каталог без пароля не собирается");

        // The key first: a wrong password leaves the published catalogue as it was.
        std::unique_ptr<Signer> signer;
        if (const auto key = args.value("--sign")) {
            KeyPassword password;
            if (const auto p = args.value("--key-password-file"))
                password.file = argumentPath(*p);
            signer = std::make_unique<Signer>(argumentPath(*key), password);
        }

        Progress progress(std::cerr, !quiet && standardErrorIsTerminal());
        const auto sources = readCatalogue(argumentPath(args.positional[0]), [&](const std::filesystem::path& file,
                                                                                 std::size_t index, std::size_t count) {
            progress.show("чтение " + std::to_string(index + 1) + "/" + std::to_string(count) + ": " +
                          displayPath(file.filename()));
        });
        progress.clear();
        for (const auto& warning : sources.warnings)
            std::cerr << kTool << "предупреждение: " << warning << "\n";

        if (const auto against = args.value("--against")) {
            const auto published = argumentPath(*against);
            if (std::filesystem::is_directory(published, ec))
                return refuse(displayPath(published) + " — это папка; --against называет файл каталога");
            progress.show("сравнение с " + displayPath(published.filename()));
            const auto changes = compareCatalogues(sources, jet::Database::open(published, options.password));
            progress.clear();
            printChanges(changes, published);
            std::string losses;
            for (const auto& c : changes)
                if (c.losesMostRows())
                    losses += "таблица " + c.table + " потеряет больше половины строк: было " +
                              std::to_string(c.before) + ", станет " + std::to_string(c.after) + "\n";
            if (!losses.empty() && !args.has("--force"))
                return refuse(losses + "если так и задумано, запустите ещё раз с --force");
        }

        options.onTable = [&](const std::string& table, std::size_t index, std::size_t count) {
            progress.show("запись " + std::to_string(index + 1) + "/" + std::to_string(count) + ": " + table);
        };
        // The writer replaces `out` only once the new file is complete.
        const std::time_t built = std::time(nullptr);
        jet::writeDatabase(out, sources.tables, options);
        progress.clear();
        if (signer) {
            progress.show("подпись");
            try {
                signer->sign(out, built, sequence);
            } catch (const std::exception& e) {
                std::cerr << kTool << "подпись не записана: " << e.what() << "\n";
                std::cerr << kTool << "каталог " << displayPath(out) << " записан без новой подписи\n";
                return kExitFile;
            }
            progress.clear();
        }

        if (!quiet) {
            for (const auto& table : sources.tables)
                std::cerr << kTool << table.name << ": " << rows(table.rows.size()) << "\n";
            const auto size = std::filesystem::file_size(out, ec);
            std::cerr << kTool << "записан " << displayPath(out);
            if (!ec)
                std::cerr << ", " << countOf(size, "байт", "байта", "байт");
            std::cerr << "\n";
            if (signer)
                std::cerr << kTool << "подпись " << displayPath(signaturePath(out)) << "\n";
        }
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    return kExitOk;
}

}  // namespace fbase
