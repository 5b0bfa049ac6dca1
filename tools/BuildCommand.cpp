// fbase-build: builds the catalogue file from the CSV sources of its six tables.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "CatalogueDiff.h"
#include "CatalogueSource.h"
#include "CommandLine.h"
#include "CsvCell.h"
#include "Interruption.h"
#include "Password.h"
#include "Signing.h"
#include "Terminal.h"
#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"
#include "schema/CatalogueRule.h"
#include "schema/CatalogueSchema.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-build [--password-file ФАЙЛ] [--against ОПУБЛИКОВАННЫЙ.mdb [--force] [--list]] [--quiet]\n"
    "              [--sign СЕКРЕТНЫЙ.key [--sequence N] [--key-password-file ФАЙЛ]]\n"
    "              (--out КАТАЛОГ.mdb | --check) ПАПКА\n"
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
    "из таблицы уйдёт больше половины опубликованных строк, в том числе при\n"
    "перенумерации (--force: всё равно записать); --list: показать сами строки:\n"
    "номер, столбец, было и стало.\n"
    "--check: только проверить исходные данные (и с --against — опубликованный\n"
    "каталог), ничего не записывая; --out тогда не нужен.\n"
    "--quiet: не показывать ход работы и итог. --version: версия программы.\n"
    "--sign: подписать каталог ключом minisign, подпись — в КАТАЛОГ.mdb.minisig;\n"
    "в её доверенном комментарии размер, время сборки (UTC) и номер выпуска\n"
    "(--sequence, по умолчанию время сборки в секундах); табло не ставит выпуск\n"
    "с номером меньше установленного.\n"
    "--new-key: создать пару ключей (СЕКРЕТНЫЙ.key и СЕКРЕТНЫЙ.pub) и вывести\n"
    "открытый ключ для CatalogueKey. Пароль ключа — первая строка\n"
    "--key-password-file, иначе спрашивается с терминала; --no-key-password —\n"
    "ключ без пароля.\n"
    "В итоге сказано, откуда взят пароль базы (но не сам пароль).\n";

constexpr const char* kTool = "fbase-build: ";

// Multi-line messages get the tool's name on every line.
void printError(const std::string& message) {
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);)
        std::cerr << kTool << line << "\n";
}

// The same file, whatever path names it: through a symlink, a hard link or `..`.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec)
        return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// The files the build reads, which the catalogue must never be written over.
std::optional<std::string> overwritesAnInput(const std::filesystem::path& out, const std::filesystem::path& sources,
                                             const std::optional<std::filesystem::path>& passwordFile,
                                             const std::optional<std::filesystem::path>& against,
                                             const std::filesystem::path& ini) {
    const auto names = [&](const std::filesystem::path& input, const std::string& what) -> std::optional<std::string> {
        if (sameFile(out, input))
            return "--out " + displayPath(out) + " называет " + what + " " + displayPath(input) +
                   "; каталог пишется в другой файл";
        return std::nullopt;
    };
    for (const auto& table : schema::catalogueSchema())
        if (auto m = names(sources / tableFileName(table.name), "исходный файл"))
            return m;
    if (passwordFile)
        if (auto m = names(*passwordFile, "файл пароля"))
            return m;
    if (against)
        if (auto m = names(*against, "опубликованный каталог (--against)"))
            return m;
    return names(ini, "файл настроек");
}

// The one date the format records. Not the clock: the same sources and password give the
// same bytes, so an unchanged catalogue keeps its ETag on every server.
jet::DateTime creationDate() {
    constexpr double kUnixEpoch = 25569.0, kFixed = 36526.0;  // days since 1899-12-30: 1970-01-01, 2000-01-01
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch)
        return jet::DateTime{kFixed};
    std::int64_t seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [at, ec] = std::from_chars(epoch, end, seconds);
    // Years 1970 to 9999, which the format and every reader hold.
    if (ec != std::errc() || at != end || seconds < 0 || seconds > 253402300799)
        throw std::runtime_error("SOURCE_DATE_EPOCH=" + std::string(epoch) +
                                 " — не число секунд с 1970-01-01 до 9999 года");
    return jet::DateTime{kUnixEpoch + static_cast<double>(seconds) / 86400.0};
}

// Byte for byte; false when either cannot be read.
bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(b, ec) ||
        std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec)
        return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 16), q(1 << 16);
    while (x && y) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin()))
            return false;
    }
    return x.eof() && y.eof();
}

// A cell as an operator reads it in the CSV.
std::string cellText(const jet::Value& value) {
    if (jet::isNull(value))
        return "пусто";
    bool quoted = false;
    return "«" + csvCell(value, quoted) + "»";
}

// The cells of a row that hold something, but its number.
std::string rowText(const jet::TableData& table, const jet::Row& row) {
    std::string text;
    for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c)
        if (!jet::isNull(row[c]) && table.columns[c].name != schema::org::code)
            text += (text.empty() ? "" : "; ") + ("«" + table.columns[c].name + "» ") + cellText(row[c]);
    return text.empty() ? "пустая строка" : text;
}

void printRows(const std::vector<TableChange>& changes, const std::vector<jet::TableData>& tables) {
    for (std::size_t t = 0; t < changes.size(); ++t)
        for (const auto& r : changes[t].rows) {
            const jet::TableData& table = tables[t];
            std::cout << "  " << table.name;
            if (r.key)
                std::cout << ", Код " << *r.key;
            switch (r.kind) {
                case RowChange::Changed:
                    std::cout << ", «" << table.columns[r.column].name << "»: " << cellText(r.before[r.column]) << " → "
                              << cellText(r.after[r.column]) << "\n";
                    break;
                case RowChange::Added:
                    std::cout << ": добавится: " << rowText(table, r.after) << "\n";
                    break;
                case RowChange::Removed:
                    std::cout << ": уйдёт: " << rowText(table, r.before) << "\n";
                    break;
            }
        }
    std::cout.flush();
}

// Warnings of one kind past the first 20 are counted, not shown: 500 lines hide the one that matters.
void printWarnings(const CatalogueSources& sources) {
    constexpr std::size_t kShown = 20;
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < sources.warnings.size(); ++i) {
        const std::string kind = i < sources.warningKinds.size() ? sources.warningKinds[i] : std::string();
        if (++seen[kind] <= kShown)
            std::cerr << kTool << "предупреждение: " << sources.warnings[i] << "\n";
    }
    for (const auto& [kind, count] : seen)
        if (count > kShown)
            std::cerr << kTool << "предупреждение: и ещё " << count - kShown << " таких же (всего " << count << ")\n";
}

std::string rows(std::size_t n) { return countOf(n, "строка", "строки", "строк"); }

void printChanges(const std::vector<TableChange>& changes, const std::filesystem::path& published) {
    std::cout << "по сравнению с " << displayPath(published) << ":\n";
    for (const auto& c : changes)
        std::cout << "  " << c.table << ": добавится " << c.added << ", уйдёт " << c.removed << ", изменится "
                  << c.changed << " (было " << c.before << ", станет " << c.after << "; строки сопоставлены "
                  << (c.byKey ? "по «Код»" : "по содержимому") << ")\n";
    if (std::all_of(changes.begin(), changes.end(),
                    [](const TableChange& c) { return c.added == 0 && c.removed == 0 && c.changed == 0; }))
        std::cout << "изменений нет\n";
    std::cout.flush();
}

}  // namespace

int buildMain(int argc, char** argv) {
    Arguments args;
    try {
        args = parseArguments(argc, argv,
                              {"--out", "--password-file", "--against", "--sign", "--sequence",
                               "--key-password-file", "--new-key"},
                              {"--help", "-h", "--quiet", "--force", "--list", "--check", "--version",
                               "--no-key-password"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        if (args.has("--version")) {
            std::cout << "fbase-build " VESTOGRAD_VERSION "\n";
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
                              << displayPath(publicKeyPath(secret)) << "; строка выше — CatalogueKey табло\n";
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
        if (!args.value("--out") && !args.has("--check"))
            throw UsageError("не указан файл каталога (--out ФАЙЛ)");
        if (args.positional.size() != 1)
            throw UsageError("нужна ровно одна папка с исходными данными");
        if (args.has("--force") && !args.value("--against"))
            throw UsageError("--force имеет смысл только вместе с --against");
        if (args.has("--list") && !args.value("--against"))
            throw UsageError("--list имеет смысл только вместе с --against");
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
    const bool check = args.has("--check");
    // A check builds where no one looks and keeps nothing: the writer's temporary file beside a
    // target that is never made.
    const auto out = args.value("--out") ? argumentPath(*args.value("--out"))
                                         : std::filesystem::temp_directory_path() / "fbase-build-check.mdb";
    const auto refuse = [&](const std::string& message) {
        printError(message);
        if (args.value("--out"))
            std::cerr << kTool << "каталог " << displayPath(out) << " не изменён\n";
        return kExitFile;
    };
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(out, ec))
            return refuse(displayPath(out) + " — это папка; --out называет файл каталога");

        std::optional<std::filesystem::path> passwordFile, against;
        if (auto p = args.value("--password-file"))
            passwordFile = argumentPath(*p);
        if (auto p = args.value("--against"))
            against = argumentPath(*p);
        const auto workingDir = std::filesystem::current_path();
        // Before anything is read: a source written over is lost for good.
        if (auto message = overwritesAnInput(out, argumentPath(args.positional[0]), passwordFile, against,
                                             workingDir / "vestograd.ini"))
            return refuse(*message);
        jet::WriteOptions options;
        options.created = creationDate();
        options.password = databasePassword(passwordFile, workingDir, [](const std::string& line) {
            std::cerr << kTool << "предупреждение: " << line << "\n";
        });
        // Where it came from, never what it is.
        const std::string passwordLine = "пароль базы — " + databasePasswordSource(passwordFile, workingDir);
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
        printWarnings(sources);

        if (against) {
            const auto& published = *against;
            if (std::filesystem::is_directory(published, ec))
                return refuse(displayPath(published) + " — это папка; --against называет файл каталога");
            progress.show("сравнение с " + displayPath(published.filename()));
            const auto changes = compareCatalogues(sources, jet::Database::open(published, options.password));
            progress.clear();
            printChanges(changes, published);
            if (args.has("--list"))
                printRows(changes, sources.tables);
            std::string losses;
            for (const auto& c : changes)
                if (c.losesMostRows())
                    losses += "таблица " + c.table + " потеряет больше половины строк: было " +
                              std::to_string(c.before) + ", станет " + std::to_string(c.after) +
                              // Renumbered rows come back as others: the count alone does not show it.
                              (c.removed != c.before - std::min(c.before, c.after)
                                   ? ", из опубликованных уйдёт " + std::to_string(c.removed)
                                   : std::string()) +
                              "\n";
            if (!losses.empty() && !args.has("--force"))
                return refuse(losses + "если так и задумано, запустите ещё раз с --force");
        }

        options.onTable = [&](const std::string& table, std::size_t index, std::size_t count) {
            progress.show("запись " + std::to_string(index + 1) + "/" + std::to_string(count) + ": " + table);
        };
        // What the boards would refuse is refused here by their own rule, on the very file they would get.
        options.beforeReplacing = [&](const std::filesystem::path& temporary) {
            if (const auto problem =
                    schema::catalogueProblem(jet::Database::open(temporary, options.password), options.password))
                throw std::runtime_error("такой каталог не примет ни одно табло: " + *problem);
            // The same bytes keep their file and its modification time, so servers keep its ETag and
            // no board downloads it again.
            return !check && !sameContent(temporary, out);
        };
        Interruption interruption;
        options.onTemporary = [&](const std::filesystem::path& temporary) { interruption.removeOnSignal(temporary); };
        // The writer replaces `out` only once the new file is complete.
        const std::time_t built = std::time(nullptr);
        const bool replaced = jet::writeDatabase(out, sources.tables, options);
        progress.clear();
        if (signer && !check) {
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

        if (check) {
            if (!quiet)
                std::cerr << kTool << "проверка пройдена: " << passwordLine << "; ничего не записано\n";
        } else if (!replaced) {
            if (!quiet)
                std::cerr << kTool << "каталог " << displayPath(out) << " уже такой, файл оставлен как был\n";
        } else if (!quiet) {
            for (const auto& table : sources.tables)
                std::cerr << kTool << table.name << ": " << rows(table.rows.size()) << "\n";
            const auto size = std::filesystem::file_size(out, ec);
            std::cerr << kTool << "записан " << displayPath(out);
            if (!ec)
                std::cerr << ", " << countOf(size, "байт", "байта", "байт");
            std::cerr << "\n";
            if (signer)
                std::cerr << kTool << "подпись " << displayPath(signaturePath(out)) << "\n";
            std::cerr << kTool << passwordLine << "\n";
        }
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    return kExitOk;
}

}  // namespace fbase
