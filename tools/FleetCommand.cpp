// fbase-fleet: the boards of a fleet as the update server's access logs show them, the silent
// and the behind flagged, with an exit status for cron or a monitor.

#include <chrono>
#include <iostream>

#include "CommandLine.h"
#include "FleetLog.h"
#include "FleetReport.h"

namespace fbase {

namespace {

constexpr const char* kUsage =
    "Использование:\n"
    "  fbase-fleet [--published ФАЙЛ] [--interval МИНУТ] [--prometheus ФАЙЛ] [--json]\n"
    "              [--now ВРЕМЯ] ЖУРНАЛ...\n"
    "      табло из журналов доступа nginx (формат vestograd из nginx-vestograd.conf,\n"
    "      простые или сжатые gzip): по строке на табло\n"
    "  --published ФАЙЛ   опубликованный каталог или его .minisig: кто держит другой\n"
    "                     через час после публикации, тот «отстаёт»\n"
    "  --interval МИНУТ   UpdateIntervalMinutes табло (по умолчанию 30): кто молчит\n"
    "                     три интервала, тот «молчит»\n"
    "  --prometheus ФАЙЛ  ещё и файл для textfile collector node_exporter\n"
    "  --json             строки в виде JSON вместо таблицы\n"
    "  --now ВРЕМЯ        время отчёта (ISO 8601), по умолчанию сейчас\n"
    "  fbase-fleet --version\n"
    "Код выхода: 0 — все табло в порядке, 1 — какое-то молчит или отстаёт или в журналах\n"
    "нет ни одного, 2 — ошибка в параметрах или файл не читается.\n";

constexpr int kExitTrouble = 1, kExitError = 2;

}  // namespace

int fleetMain(int argc, char** argv) {
    Arguments args;
    int interval = 30;
    std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    try {
        args = parseArguments(argc, argv, {"--published", "--interval", "--prometheus", "--now"},
                              {"--json", "--help", "-h", "--version"});
        if (args.has("--help") || args.has("-h")) {
            std::cout << kUsage;
            return kExitOk;
        }
        if (args.has("--version")) {
            std::cout << "fbase-fleet " VESTOGRAD_VERSION "\n";
            return kExitOk;
        }
        if (const auto v = args.value("--interval")) {
            std::size_t used = 0;
            try {
                interval = std::stoi(*v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != v->size() || interval <= 0)
                throw UsageError("--interval — целое число минут больше 0");
        }
        if (const auto v = args.value("--now")) {
            const auto t = fleet::parseTime(*v);
            if (!t)
                throw UsageError("--now — время в ISO 8601, например 2026-12-26T12:00:00+03:00");
            now = *t;
        }
        if (args.positional.empty())
            throw UsageError("нужен хотя бы один журнал");
    } catch (const UsageError& e) {
        std::cerr << "fbase-fleet: " << e.what() << "\n" << kUsage;
        return kExitError;
    }
    try {
        std::optional<fleet::Published> published;
        if (const auto p = args.value("--published"))
            published = fleet::readPublished(*p);
        std::int64_t named = 0;
        fleet::Reader reader(now, published ? &*published : nullptr,
                             [&named](const std::string& file, std::int64_t line) {
                                 // A log gone wrong would bury the table; the count follows.
                                 if (++named <= 20)
                                     std::cerr << "fbase-fleet: " << file << ", строка " << line
                                               << ": не строка журнала vestograd, пропущена\n";
                             });
        for (const std::string& log : args.positional)
            reader.read(log);
        if (reader.fleet().damaged > 20)
            std::cerr << "fbase-fleet: всего пропущено повреждённых строк: " << reader.fleet().damaged << "\n";
        const fleet::Verdict verdict = fleet::judge(reader.fleet(), published ? &*published : nullptr, now, interval);
        if (const auto file = args.value("--prometheus"))
            fleet::writeAtomically(*file, fleet::prometheus(verdict));
        std::cout << (args.has("--json") ? fleet::json(verdict) : fleet::table(verdict, now));
        // Logs that name no board at all are no news that all is well: a fleet gone dark, or the
        // wrong log or log_format.
        if (verdict.rows.empty()) {
            std::cerr << "fbase-fleet: в журналах нет ни одного запроса табло (тот ли журнал и log_format "
                         "vestograd?)\n";
            return kExitTrouble;
        }
        return verdict.allWell() ? kExitOk : kExitTrouble;
    } catch (const std::exception& e) {
        std::cerr << "fbase-fleet: " << e.what() << "\n";
        return kExitError;
    }
}

}  // namespace fbase
