// The catalogue at ten times its real size: reading it with our reader against
// mdb-export and mdb-reader on the same file, side by side; peak memory while
// reading; building it from CSV with our writer.
//
//   bench_catalogue [benchmark flags]
// Data go to $VESTOGRAD_BENCH_DATA, else bench-data beside the program; the
// sources are generated once and kept.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CatalogueGenerator.h"
#include "Iterations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"
#include "schema/CatalogueSchema.h"
#include "tools/CatalogueSource.h"
#include "tools/Password.h"

extern char** environ;

namespace {

std::filesystem::path gData;     // folder of the generated data
std::filesystem::path gSources;  // the CSV sources
std::filesystem::path gFile;     // the catalogue all readers read
std::filesystem::path gReadAll;  // our read_all program
std::filesystem::path gDump;     // the operator's fbase-dump
std::filesystem::path gPeakRss;  // peak_rss, which measures a command's memory
std::string gPassword;

struct ChildResult {
    int status = -1;
    long maxRssKb = 0;
};

// Runs argv through peak_rss with stdout to /dev/null.
ChildResult spawn(const std::vector<std::string>& command, const std::vector<std::string>& extraEnv = {}) {
    const std::string rssFile = (gData / "peak_rss.txt").string();
    std::vector<std::string> args = {gPeakRss.string(), rssFile};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const auto& e : extraEnv)
        envStore.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::FILE* in = std::fopen(rssFile.c_str(), "r")) {
            if (std::fscanf(in, "%ld", &result.maxRssKb) != 1)
                result.maxRssKb = 0;
            std::fclose(in);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

double fileMb(const std::filesystem::path& p) { return static_cast<double>(std::filesystem::file_size(p)) / 1e6; }

void reportMemory(benchmark::State& state, long maxRssKb) {
    state.counters["peak_rss_MB"] = static_cast<double>(maxRssKb) / 1e3;
    state.counters["rss_per_file"] =
        static_cast<double>(maxRssKb) * 1e3 / static_cast<double>(std::filesystem::file_size(gFile));
}

void BM_ReadAll_Ours(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto db = jet::Database::open(gFile, gPassword);
        rows = 0;
        for (const auto& name : db.tableNames())
            rows += db.readTable(name).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_MB"] = fileMb(gFile);
}

void BM_ReadAll_OursProcess(benchmark::State& state) {
    long rss = 0;
    for (auto _ : state) {
        const auto r = spawn({gReadAll.string(), gFile.string()});
        if (r.status != 0)
            state.SkipWithError("read_all failed");
        rss = std::max(rss, r.maxRssKb);
    }
    reportMemory(state, rss);
}

// Every table as JSON, as the operator dumps the catalogue, against mdb-export of every table.
void BM_DumpJson_Process(benchmark::State& state) {
    long rss = 0;
    for (auto _ : state) {
        const auto r = spawn({gDump.string(), "--json", gFile.string()});
        if (r.status != 0)
            state.SkipWithError("fbase-dump failed");
        rss = std::max(rss, r.maxRssKb);
    }
    reportMemory(state, rss);
}

void BM_ReadAll_MdbExport(benchmark::State& state) {
    long rss = 0;
    for (auto _ : state) {
        for (const auto& table : schema::catalogueSchema()) {
            const auto r = spawn({"mdb-export", gFile.string(), table.name});
            if (r.status != 0)
                state.SkipWithError("mdb-export failed");
            rss = std::max(rss, r.maxRssKb);
        }
    }
    reportMemory(state, rss);
}

void BM_ReadAll_MdbReader(benchmark::State& state) {
    const std::string script = VESTOGRAD_ORACLE_DIR "/read-all.mjs";
    long rss = 0;
    for (auto _ : state) {
        const auto r = spawn({"node", script, gFile.string()}, {"MDB_PASSWORD=" + gPassword});
        if (r.status != 0)
            state.SkipWithError("node read-all.mjs failed (npm ci in tests/oracle?)");
        rss = std::max(rss, r.maxRssKb);
    }
    reportMemory(state, rss);
}

void BM_BuildFromCsv(benchmark::State& state) {
    const auto out = gData / "built.mdb";
    for (auto _ : state) {
        const auto tables = fbase::readCatalogueSources(gSources);
        jet::writeDatabase(out, tables, jet::WriteOptions{gPassword});
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(out)));
    state.counters["file_MB"] = fileMb(out);
}

void BM_WriteOnly(benchmark::State& state) {
    const auto tables = fbase::readCatalogueSources(gSources);
    const auto out = gData / "written.mdb";
    for (auto _ : state)
        jet::writeDatabase(out, tables, jet::WriteOptions{gPassword});
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(out)));
}

void BM_ReadSourcesOnly(benchmark::State& state) {
    std::uintmax_t csvBytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(gSources))
        csvBytes += e.file_size();
    for (auto _ : state)
        benchmark::DoNotOptimize(fbase::readCatalogueSources(gSources));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csvBytes));
}

// The readers side by side, then the writer.
BENCHMARK(BM_ReadAll_Ours)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_ReadAll_OursProcess)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_DumpJson_Process)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_ReadAll_MdbExport)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_ReadAll_MdbReader)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_BuildFromCsv)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime();
BENCHMARK(BM_ReadSourcesOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime();
BENCHMARK(BM_WriteOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto self = std::filesystem::canonical("/proc/self/exe").parent_path();
    const char* data = std::getenv("VESTOGRAD_BENCH_DATA");
    gData = data ? std::filesystem::path(data) : self / "bench-data";
    gSources = gData / "sources";
    gReadAll = self / "read_all";
    gDump = self / "fbase-dump";
    gPeakRss = self / "peak_rss";
    gPassword = fbase::defaultDatabasePassword();
    try {
        gFile = bench::ensureCatalogue(gData, gPassword);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
