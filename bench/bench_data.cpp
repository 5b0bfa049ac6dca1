// The data module on the catalogue at ten times its real size (100 000 organisations,
// 300 000 services, ...), each figure beside its reference in the same run:
//  - a keystroke of the live filter on the organisations by activity, to the grid's
//    model being ready, against QSortFilterProxyModel with a case-insensitive fixed
//    string over the same rows;
//  - a search of the organisations by name from the file, against reading the table;
//  - a column sort of the organisations by name against a stable sort of the same rows by
//    QCollator sort keys, and the names' collation order alone on one thread against in pieces;
//  - a keystroke of the ads' live filter, whose descriptions rarely repeat, against
//    QSortFilterProxyModel over the same descriptions;
//  - the board's start to the main screen shown, with its peak memory, on this
//    catalogue and on the demo catalogue, and to every table open on this one.
//
//   bench_data [benchmark flags]     data: $VESTOGRAD_BENCH_DATA, else bench-data beside it

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <numeric>
#include <thread>
#include <tuple>
#include <vector>

#include "CatalogueGenerator.h"
#include "Iterations.h"
#include "data/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/TextOrder.h"
#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"
#include "tools/CatalogueSource.h"
#include "tools/Password.h"

extern char** environ;

namespace {

std::filesystem::path gData, gFile, gDemoFile, gPeakRss, gBoardStart;
std::string gPassword;
std::unique_ptr<data::DataModule> gModule;

// The word a visitor types into the organisations' search box, one letter at a time.
const QString kTyped = QStringLiteral("Ремонт");
const QString kTypedInAds = QStringLiteral("Доставка");

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double msSince(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Types the word, timing each keystroke; `clear` empties the box untimed.
template <class Keystroke, class Clear>
void typeWord(benchmark::State& state, Keystroke keystroke, Clear clear, const QString& typed = kTyped) {
    std::vector<double> times;
    for (auto _ : state) {
        clear();
        double total = 0;
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            keystroke(typed.left(n));
            QCoreApplication::sendPostedEvents();
            const double ms = msSince(t0);
            times.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000);
    }
    state.counters["keystroke_median_ms"] = median(times);
    state.counters["keystroke_max_ms"] = *std::max_element(times.begin(), times.end());
}

void BM_QuickFilter_Ours(benchmark::State& state) {
    data::CatalogueTable& organisations = gModule->tables.organisations;
    db::DbGrid grid;  // the organisations' grid, bound as the screen binds it
    grid.setDataSource(organisations.source);
    typeWord(
        state, [&](const QString& text) { data::QuickFilter(organisations, text); },
        [&] { data::QuickFilter(organisations, QString()); });
    state.counters["rows_shown"] = organisations.dataSet->rowCount();
    data::QuickFilter(organisations, QString());
}

// The ads' descriptions are sentences that seldom repeat: a keystroke there looks at most of the text.
void BM_QuickFilter_Ads(benchmark::State& state) {
    data::CatalogueTable& ads = gModule->tables.ads;
    db::DbGrid grid;
    grid.setDataSource(ads.source);
    state.counters["rows"] = double(ads.dataSet->rowCount());
    typeWord(
        state, [&](const QString& text) { data::QuickFilter(ads, text); }, [&] { data::QuickFilter(ads, QString()); },
        kTypedInAds);
    state.counters["rows_shown"] = ads.dataSet->rowCount();
    data::QuickFilter(ads, QString());
}

// The same words typed on a board that is up: its filter fields folded on a worker once the
// main screen shows, as the board does, before the visitor's first keystroke.
void BM_QuickFilter_FoldedAhead(benchmark::State& state) {
    data::DataModule module({QString::fromStdString(gFile.string()), QString::fromStdString(gPassword)});
    module.foldFiltersAhead();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double organisationsMax = 0, adsMax = 0, adsMedian = 0;
    for (const auto& [table, typed, max, median] :
         {std::tuple{&module.tables.organisations, kTyped, &organisationsMax, (double*)nullptr},
          std::tuple{&module.tables.ads, kTypedInAds, &adsMax, &adsMedian}}) {
        db::DbGrid grid;
        grid.setDataSource(table->source);
        std::vector<double> times;
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            data::QuickFilter(*table, typed.left(n));
            QCoreApplication::sendPostedEvents();
            times.push_back(msSince(t0));
        }
        *max = *std::max_element(times.begin(), times.end());
        if (median)
            *median = ::median(times);
        data::QuickFilter(*table, QString());
    }
    for (auto _ : state)
        state.SetIterationTime(organisationsMax / 1000);
    state.counters["organisations_max_ms"] = organisationsMax;
    state.counters["ads_max_ms"] = adsMax;
}

// The reference: the field's display texts in a QStringListModel behind a QSortFilterProxyModel.
void proxyFilter(benchmark::State& state, const db::TableDataSet& set, const char* field, const QString& typed) {
    QStringList texts;
    const int f = set.fieldIndex(strings::utf8(field));
    for (int r = 0; r < set.rowCount(); ++r)
        texts.append(set.displayText(r, f));
    QStringListModel rows(texts);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(0);
    QListView view;
    view.setModel(&proxy);
    typeWord(
        state, [&](const QString& text) { proxy.setFilterFixedString(text); },
        [&] { proxy.setFilterFixedString(QString()); }, typed);
    state.counters["rows_shown"] = proxy.rowCount();
}

void BM_QuickFilter_SortFilterProxy(benchmark::State& state) {
    proxyFilter(state, *gModule->tables.organisations.dataSet, schema::org::activity, kTyped);
}

void BM_QuickFilter_Ads_SortFilterProxy(benchmark::State& state) {
    proxyFilter(state, *gModule->tables.ads.dataSet, schema::ob::description, kTypedInAds);
}

void BM_CatalogueSearch(benchmark::State& state) {
    data::CatalogueTable& organisations = gModule->tables.organisations;
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        data::CatalogueSearch(organisations, strings::utf8(schema::org::name), QStringLiteral("ёлочка"));
        times.push_back(msSince(t0));
    }
    state.counters["median_ms"] = median(times);
    state.counters["rows_found"] = organisations.query->rowCount();
}

void BM_ReadOrgTable(benchmark::State& state) {
    for (auto _ : state) {
        const auto db = jet::Database::open(gFile, gPassword);
        benchmark::DoNotOptimize(db.readTable(schema::org::table).rows.size());
    }
}

void BM_ColumnSort(benchmark::State& state) {
    const data::CatalogueTable& organisations = gModule->tables.organisations;
    db::TableDataSet& tel = *organisations.dataSet;
    db::DbGrid grid;
    grid.setDataSource(organisations.source);
    double first = -1;
    std::vector<double> clicks;
    for (auto _ : state) {
        state.PauseTiming();
        data::ColumnSort(organisations, strings::utf8(schema::org::code));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        data::ColumnSort(organisations, strings::utf8(schema::org::name));
        QCoreApplication::sendPostedEvents();
        if (first < 0)
            first = msSince(t0);  // the first click also starts the helper threads and touches the names' text
        else
            clicks.push_back(msSince(t0));
    }
    state.counters["rows"] = tel.rowCount();
    state.counters["first_click_ms"] = first;
    // A click once the names are ranked, without the first, which the mean above includes.
    state.counters["click_median_ms"] = median(clicks);
    data::ColumnSort(organisations, strings::utf8(schema::org::code));
}

// The names' collation order alone, keyed and sorted on one thread and in as many pieces as the
// machine offers, over the same rows.
void orderNames(benchmark::State& state, int parts) {
    const db::TableDataSet& tel = *gModule->tables.organisations.dataSet;
    const int f = tel.fieldIndex(strings::utf8(schema::org::name));
    db::ColumnValues names(jet::ColumnType::Text);
    for (int r = 0; r < tel.rowCount(); ++r)
        names.append(tel.value(r, f));
    std::vector<int> rows(size_t(names.size()));
    for (auto _ : state) {
        std::iota(rows.begin(), rows.end(), 0);
        db::orderText(names, rows.begin(), rows.end(), QLocale(), parts);
    }
    state.counters["rows"] = double(rows.size());
}

void BM_OrderNames_OneThread(benchmark::State& state) { orderNames(state, 1); }

// The reference: the same rows stably sorted by one QCollator sort key a row, on one thread.
void BM_OrderNames_CollatorKeys(benchmark::State& state) {
    const db::TableDataSet& tel = *gModule->tables.organisations.dataSet;
    const int f = tel.fieldIndex(strings::utf8(schema::org::name));
    std::vector<int> rows(size_t(tel.rowCount()));
    for (auto _ : state) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(rows.size());
        for (int r = 0; r < tel.rowCount(); ++r)
            keys.push_back(collator.sortKey(tel.displayText(r, f)));
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}
void BM_OrderNames_Pieces(benchmark::State& state) { orderNames(state, 0); }

struct Child {
    int status = -1;
    long maxRssKb = 0;
};

// board_start in `dir` through peak_rss, offscreen.
Child startBoard(const std::filesystem::path& dir, bool ready = false) {
    const std::string rssFile = (gData / "board_rss.txt").string();
    std::vector<std::string> args = {gPeakRss.string(), rssFile, gBoardStart.string(), dir.string()};
    if (ready)
        args.emplace_back("--ready");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    Child child;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return child;
    int status = 0;
    waitpid(pid, &status, 0);
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::FILE* in = std::fopen(rssFile.c_str(), "r")) {
        if (std::fscanf(in, "%ld", &child.maxRssKb) != 1)
            child.maxRssKb = 0;
        std::fclose(in);
    }
    return child;
}

// A working directory whose data/fbase.mdb is `catalogue`.
std::filesystem::path workingDirectory(const char* name, const std::filesystem::path& catalogue) {
    const auto dir = gData / name;
    std::filesystem::create_directories(dir / "data");
    const auto link = dir / "data" / "fbase.mdb";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(std::filesystem::absolute(catalogue), link);
    return dir;
}

void startUp(benchmark::State& state, const std::filesystem::path& catalogue, const char* name, bool ready = false) {
    const auto dir = workingDirectory(name, catalogue);
    long rss = 0;
    for (auto _ : state) {
        const Child c = startBoard(dir, ready);
        if (c.status != 0)
            state.SkipWithError("board_start failed");
        rss = std::max(rss, c.maxRssKb);
    }
    state.counters["peak_rss_MB"] = double(rss) / 1e3;
    state.counters["file_MB"] = double(std::filesystem::file_size(catalogue)) / 1e6;
    state.counters["rss_per_file"] = double(rss) * 1e3 / double(std::filesystem::file_size(catalogue));
}

void BM_StartUp_Generated(benchmark::State& state) { startUp(state, gFile, "start-generated"); }
void BM_StartUp_Demo(benchmark::State& state) { startUp(state, gDemoFile, "start-demo"); }
// To every table open, the main screen shown.
void BM_StartUp_Ready(benchmark::State& state) { startUp(state, gFile, "start-generated", true); }

BENCHMARK(BM_QuickFilter_Ours)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20))->UseManualTime();
BENCHMARK(BM_QuickFilter_Ads)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20))->UseManualTime();
BENCHMARK(BM_QuickFilter_FoldedAhead)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1))->UseManualTime();
BENCHMARK(BM_QuickFilter_SortFilterProxy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(20))
    ->UseManualTime();
BENCHMARK(BM_QuickFilter_Ads_SortFilterProxy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5))
    ->UseManualTime();
BENCHMARK(BM_CatalogueSearch)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(21))->UseRealTime();
BENCHMARK(BM_ReadOrgTable)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10))->UseRealTime();
BENCHMARK(BM_ColumnSort)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10))->UseRealTime();
BENCHMARK(BM_OrderNames_OneThread)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10))->UseRealTime();
BENCHMARK(BM_OrderNames_Pieces)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10))->UseRealTime();
BENCHMARK(BM_OrderNames_CollatorKeys)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_StartUp_Generated)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_StartUp_Demo)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();
BENCHMARK(BM_StartUp_Ready)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto self = std::filesystem::canonical("/proc/self/exe").parent_path();
    const char* dataDir = std::getenv("VESTOGRAD_BENCH_DATA");
    gData = dataDir ? std::filesystem::path(dataDir) : self / "bench-data";
    gPeakRss = self / "peak_rss";
    gBoardStart = self / "board_start";
    gPassword = fbase::defaultDatabasePassword();
    try {
        gFile = bench::ensureCatalogue(gData, gPassword);
        gDemoFile = gData / "demo.mdb";
        jet::writeDatabase(gDemoFile, fbase::readCatalogueSources(VESTOGRAD_DEMO_DIR), jet::WriteOptions{gPassword});
        // The board's system locale decides the collation; the terminals are Russian.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        gModule = std::make_unique<data::DataModule>(
            data::DataModule::Options{QString::fromStdString(gFile.string()), QString::fromStdString(gPassword)});
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gModule.reset();
    return 0;
}
