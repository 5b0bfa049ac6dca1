// The catalogue refresh's download: a 200 MB body (or $VESTOGRAD_BENCH_BODY_BYTES) from a loopback server, fetched
// by the board's own refresh code and by curl from the same URL in the same run.
// Figures: throughput against curl's, growth of resident memory during the
// download, the longest stall of the event loop while the body streams; beside
// them the stall of the reopen (connection and six tables) on the catalogue of
// 100 000 organisations that bench_catalogue builds (built here when absent).
//
//   bench_refresh [benchmark flags]
// Data go to $VESTOGRAD_BENCH_DATA, else bench-data beside the program.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "CatalogueGenerator.h"
#include "Iterations.h"
#include "app/Allocator.h"
#include "data/CatalogueRefresh.h"
#include "data/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/jet/Writer.h"
#include "schema/CatalogueSchema.h"
#include "tools/CatalogueSource.h"
#include "tools/Password.h"

extern char** environ;

namespace {

// 200 MB, or $VESTOGRAD_BENCH_BODY_BYTES (the scaling bench sends its catalogue's size).
const qint64 bodySize = [] {
    const char* bytes = std::getenv("VESTOGRAD_BENCH_BODY_BYTES");
    return bytes && std::atoll(bytes) > 0 ? qint64(std::atoll(bytes)) : 200LL * 1000 * 1000;
}();
std::filesystem::path gData;
QString gCatalogue;
std::string gUrl;
std::filesystem::path gBig;  // bench_catalogue's catalogue

// Serves every request, one connection at a time, with a body of `size` bytes: `piece` over and over.
void serve(int listener, std::string piece, qint64 size) {
    for (;;) {
        const int c = ::accept(listener, nullptr, nullptr);
        if (c < 0)
            continue;
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, std::size_t(n));
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\nConnection: close\r\n\r\n";
        bool ok = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size());
        for (qint64 sent = 0; ok && sent < size;) {
            const qint64 at = sent % qint64(piece.size());
            const auto n = std::min<qint64>(qint64(piece.size()) - at, size - sent);
            const ssize_t w = ::send(c, piece.data() + at, std::size_t(n), MSG_NOSIGNAL);
            ok = w > 0;
            sent += w;
        }
        ::close(c);
    }
}

quint16 startServer(std::string piece, qint64 size) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(s, 4);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    std::thread(serve, s, std::move(piece), size).detach();
    return ntohs(a.sin_port);
}

double residentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_Refresh_Ours(benchmark::State& state) {
    double stallMs = 0, growthMiB = 0, toEndS = 0, completionMs = 0;
    for (auto _ : state) {
        data::CatalogueRefresh refresh(
            {gCatalogue,
             QStringLiteral("20100101"),
             QUrl(QString::fromStdString(gUrl)),
             [](const QUrl&) { return true; },
             {[] { return true; }, [](std::function<void(std::exception_ptr)> done) { done(nullptr); }, nullptr}});
        QEventLoop loop;
        QElapsedTimer clock, sinceTick;
        qint64 lastByteNs = 0, finishedNs = 0;
        double maxGapMs = 0;
        const double rssBefore = residentMiB();
        double rssMax = rssBefore;
        bool streaming = true;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (streaming)
                maxGapMs = std::max(maxGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            rssMax = std::max(rssMax, residentMiB());
        });
        QObject::connect(&refresh, &data::CatalogueRefresh::progress, [&](qint64 received, qint64 total) {
            if (received == total) {
                lastByteNs = clock.nsecsElapsed();
                streaming = false;
            }
        });
        QObject::connect(&refresh, &data::CatalogueRefresh::finished, [&] {
            finishedNs = clock.nsecsElapsed();
            loop.quit();
        });
        clock.start();
        sinceTick.start();
        ticker.start(1);
        refresh.start();
        loop.exec();
        state.SetIterationTime(double(lastByteNs) / 1e9);
        stallMs = std::max(stallMs, maxGapMs);
        growthMiB = std::max(growthMiB, rssMax - rssBefore);
        toEndS += double(finishedNs) / 1e9;
        completionMs = std::max(completionMs, double(finishedNs - lastByteNs) / 1e6);
    }
    state.SetBytesProcessed(state.iterations() * bodySize);
    state.counters["max_stall_ms"] = stallMs;
    state.counters["rss_growth_MiB"] = growthMiB;
    // Close, check and removal of the temporary file after the last byte: here the body is not a catalogue.
    state.counters["completion_ms"] = completionMs;
    // From the request to the end of the refresh, the file forced to the disk included.
    state.counters["to_end_s"] = toEndS / double(state.iterations());
}

void BM_Refresh_Curl(benchmark::State& state) {
    const std::string out = (gData / "refresh" / "curl.out").string();
    for (auto _ : state) {
        std::vector<std::string> args = {"curl", "-s", "-o", out, gUrl};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0)
            waitpid(pid, &status, 0);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (status != 0)
            state.SkipWithError("curl failed");
        std::filesystem::remove(out);
    }
    state.SetBytesProcessed(state.iterations() * bodySize);
}

// The one step on the event loop after a download: close the connection, open it and the six tables.
void BM_Reopen_Module(benchmark::State& state) {
    data::DataModule module(
        {QString::fromStdString(gBig.string()), QString::fromStdString(fbase::defaultDatabasePassword())});
    for (auto _ : state)
        module.reopen();
    state.counters["organisations"] = module.tables.organisations.dataSet->rowCount();
}

// The same reopen in the background: the longest the loop waits between two 1 ms ticks
// while the file is read on worker threads and swapped in, a live filter and an ordering kept.
void BM_Reopen_Background(benchmark::State& state) {
    data::DataModule module(
        {QString::fromStdString(gBig.string()), QString::fromStdString(fbase::defaultDatabasePassword())});
    data::QuickFilter(module.tables.organisations, QStringLiteral("а"));
    data::ColumnSort(module.tables.organisations, QString::fromUtf8(schema::org::name));
    double stallMs = 0, heldMiB = residentMiB(), peakMiB = heldMiB;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer sinceTick;
        double maxGapMs = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            maxGapMs = std::max(maxGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            peakMiB = std::max(peakMiB, residentMiB());
        });
        bool failed = false;
        sinceTick.start();
        ticker.start(1);
        module.reopenInBackground([&](std::exception_ptr error) {
            failed = bool(error);
            maxGapMs = std::max(maxGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            loop.quit();
        });
        loop.exec();
        if (failed)
            state.SkipWithError("the reopen failed");
        stallMs = std::max(stallMs, maxGapMs);
    }
    state.counters["max_stall_ms"] = stallMs;
    state.counters["organisations"] = module.tables.organisations.dataSet->rowCount();
    // The whole process while the old rows and the new are both held, against before.
    state.counters["rss_before_MiB"] = heldMiB;
    state.counters["rss_peak_MiB"] = peakMiB;
}

// A refresh that installs the 100 000-organisation catalogue into a board showing it, from
// the last byte to the swap: with the check's reading taken by the reopen (1), and with the
// check and the reopen each reading the file (0). The longest stall of the loop meanwhile.
void BM_Refresh_NewCatalogue(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    static const std::string url = [] {
        std::ifstream in(gBig, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto size = qint64(body.size());
        return "http://127.0.0.1:" + std::to_string(startServer(std::move(body), size)) + "/fbase.mdb";
    }();
    const auto dir = gData / "refresh-new" / "data";
    std::filesystem::create_directories(dir);
    const auto file = dir / "fbase.mdb";
    std::filesystem::copy_file(gBig, file, std::filesystem::copy_options::overwrite_existing);
    const QString password = QString::fromStdString(fbase::defaultDatabasePassword());
    data::DataModule module({QString::fromStdString(file.string()), password});
    data::QuickFilter(module.tables.organisations, QStringLiteral("а"));
    data::ColumnSort(module.tables.organisations, QString::fromUtf8(schema::org::name));
    double stallMs = 0, toSwapMs = 0;
    for (auto _ : state) {
        data::CatalogueHandle handle = data::catalogueOf(module);
        if (!shared)
            handle.readAhead = nullptr;
        data::CatalogueRefresh refresh({QString::fromStdString(file.string()), password,
                                        QUrl(QString::fromStdString(url)), [](const QUrl&) { return true; }, handle});
        QEventLoop loop;
        QElapsedTimer clock, sinceTick;
        qint64 lastByteNs = -1, finishedNs = 0;
        double maxGapMs = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (lastByteNs >= 0)
                maxGapMs = std::max(maxGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        QObject::connect(&refresh, &data::CatalogueRefresh::progress, [&](qint64 received, qint64 total) {
            if (received == total && lastByteNs < 0)
                lastByteNs = clock.nsecsElapsed();
        });
        data::CatalogueRefresh::Outcome outcome{};
        QObject::connect(&refresh, &data::CatalogueRefresh::finished,
                         [&](data::CatalogueRefresh::Outcome o, const QString&) {
                             outcome = o;
                             finishedNs = clock.nsecsElapsed();
                             maxGapMs = std::max(maxGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
                             loop.quit();
                         });
        clock.start();
        sinceTick.start();
        ticker.start(1);
        refresh.start();
        loop.exec();
        if (outcome != data::CatalogueRefresh::Outcome::Updated)
            state.SkipWithError("the new catalogue was not installed");
        state.SetIterationTime(double(finishedNs - std::max<qint64>(lastByteNs, 0)) / 1e9);
        stallMs = std::max(stallMs, maxGapMs);
        toSwapMs += double(finishedNs - std::max<qint64>(lastByteNs, 0)) / 1e6;
    }
    state.counters["max_stall_ms"] = stallMs;
    state.counters["last_byte_to_swap_ms"] = toSwapMs / double(state.iterations());
}

BENCHMARK(BM_Refresh_Ours)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseManualTime();
BENCHMARK(BM_Refresh_Curl)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseManualTime();
BENCHMARK(BM_Reopen_Module)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_Reopen_Background)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_Refresh_NewCatalogue)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3))
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    // The board's allocator, so that the memory a reopen holds is the board's.
    app::returnLargeBuffersWhenFreed();
    QCoreApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral("bench"));
    const char* env = std::getenv("VESTOGRAD_BENCH_DATA");
    gData = env ? std::filesystem::path(env)
                : std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "bench-data";
    std::filesystem::create_directories(gData / "refresh" / "data");
    gCatalogue = QString::fromStdString((gData / "refresh" / "data" / "fbase.mdb").string());
    jet::writeDatabase(gCatalogue.toStdString(), schema::catalogueSchema(), {"20100101"});
    std::string piece(4 << 20, '\0');
    for (std::size_t i = 0; i < piece.size(); ++i)
        piece[i] = char(i * 131 + (i >> 12));
    gUrl = "http://127.0.0.1:" + std::to_string(startServer(std::move(piece), bodySize)) + "/fbase.mdb";
    gBig = bench::ensureCatalogue(gData, fbase::defaultDatabasePassword());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
