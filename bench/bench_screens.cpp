// The catalogue screens on the catalogue at ten times its real size, through the real
// board offscreen: a keystroke in the organisation directory's filter box, a double click
// to the services tab, and a name search into the results window. Each is timed from the
// visitor's input until the screen has painted it; a plain repaint of the same screen,
// timed in the same run, is the yardstick beside the frame budget.
//
//   bench_screens [benchmark flags]
// Data go to $VESTOGRAD_BENCH_DATA, else bench-data beside the program (shared with
// bench_catalogue); the sources are generated once and kept.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "CatalogueGenerator.h"
#include "app/Application.h"
#include "app/Board.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/jet/Writer.h"
#include "platform/scene/Item.h"
#include "platform/scene/Shapes.h"
#include "platform/text/Font.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "screens/SearchBox.h"
#include "tools/CatalogueSource.h"
#include "tools/Password.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

std::unique_ptr<app::Board> gBoard;

using Clock = std::chrono::steady_clock;

// The visitor's input has been handled and the screen painted.
void settle() { QApplication::processEvents(); }

struct Medians {
    std::vector<double> ms;
    void add(Clock::time_point start) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    void report(benchmark::State& state) {
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    }
};

void click(scene::Item* item) { QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center()); }

screens::OrganisationDirectory* organisations() { return gBoard->organisationDirectory; }

void typeKey(QWidget* w, QChar ch) {
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

void BM_Repaint(benchmark::State& state) {
    auto* form = organisations();
    Medians m;
    for (auto _ : state) {
        const auto start = Clock::now();
        form->repaint();
        m.add(start);
    }
    m.report(state);
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// One keystroke of "ремонт", typed and then deleted again, over and over.
void BM_FilterKeystroke(benchmark::State& state) {
    auto* form = organisations();
    auto* box = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    const QString word = QStringLiteral("ремонт");
    box->clear();
    settle();
    Medians m;
    int step = 0;
    for (auto _ : state) {
        const int at = step % (2 * word.size());
        const auto start = Clock::now();
        if (at < word.size())
            typeKey(box, word[at]);
        else
            QTest::keyClick(box, Qt::Key_Backspace);
        settle();
        m.add(start);
        ++step;
    }
    state.counters["rows_listed"] = form->findChild<db::DbGrid*>(QStringLiteral("DBGrid1"))->model()->rowCount();
    m.report(state);
    box->clear();
    settle();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// From the double click on an organisation to its services shown on the second tab.
void BM_DoubleClickToServices(benchmark::State& state) {
    auto* form = organisations();
    auto* grid = form->findChild<db::DbGrid*>(QStringLiteral("DBGrid1"));
    QTabBar* bar = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabBar();
    Medians m;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        settle();
        const QPoint at = grid->visualRect(grid->model()->index(row++ % 20, 0)).center();
        state.ResumeTiming();
        const auto start = Clock::now();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        settle();
        m.add(start);
    }
    m.report(state);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    settle();
}
BENCHMARK(BM_DoubleClickToServices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// From Enter in the filter box to the results window shown with the name matches.
void BM_NameSearch(benchmark::State& state) {
    auto* form = organisations();
    auto* box = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    Medians m;
    for (auto _ : state) {
        state.PauseTiming();
        gBoard->resultsWindow->hide();
        form->activateWindow();
        box->setFocus();
        box->setText(QStringLiteral("Ангара"));
        settle();
        state.ResumeTiming();
        const auto start = Clock::now();
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        m.add(start);
    }
    state.counters["rows_found"] =
        gBoard->resultsWindow->findChild<db::DbGrid*>(QStringLiteral("DBGrid1"))->model()->rowCount();
    m.report(state);
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

// The search alone, as the data module runs it, without any screen.
void BM_SearchOnly(benchmark::State& state) {
    auto& dm = *gBoard->dataModule;
    Medians m;
    for (auto _ : state) {
        const auto start = Clock::now();
        data::CatalogueSearch(dm.tables.organisations, QStringLiteral("Организация"), QStringLiteral("Ангара"));
        m.add(start);
    }
    m.report(state);
}
BENCHMARK(BM_SearchOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);
    typeface::setUp();
    benchmark::Initialize(&argc, argv);

    const auto self = std::filesystem::canonical("/proc/self/exe").parent_path();
    const char* dataDir = std::getenv("VESTOGRAD_BENCH_DATA");
    const std::filesystem::path data = dataDir ? std::filesystem::path(dataDir) : self / "bench-data";
    const std::filesystem::path sources = data / "sources";
    const std::filesystem::path file = data / "catalogue.mdb";
    settings::Settings settings = settings::Settings::defaults();
    try {
        if (!std::filesystem::exists(sources / "org.csv")) {
            std::cerr << "generating the sources in " << sources << "\n";
            bench::writeCatalogueSources(sources, bench::CatalogueSize{});
        }
        if (!std::filesystem::exists(file)) {
            std::cerr << "building " << file << "\n";
            jet::writeDatabase(file, fbase::readCatalogueSources(sources),
                               jet::WriteOptions{fbase::defaultDatabasePassword()});
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    if (settings.DatabasePassword.toStdString() != fbase::defaultDatabasePassword()) {
        std::cerr << "the board's and the tools' default passwords differ\n";
        return 2;
    }

    // The board opens data/fbase.mdb of its working directory.
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("data"));
    std::filesystem::create_symlink(std::filesystem::absolute(file),
                                    std::filesystem::path(work.path().toStdString()) / "data" / "fbase.mdb");
    QDir::setCurrent(work.path());
    QRandomGenerator random(1);
    gBoard = std::make_unique<app::Board>(
        app::Board::Options{settings, app::loadAphorisms(), &random, [](const QUrl&) { return false; }, [] {}});
    gBoard->start();
    click(gBoard->mainScreen->findChild<scene::Item*>(QStringLiteral("Image1")));
    click(gBoard->generalDirectory->findChild<scene::Item*>(QStringLiteral("Image2")));
    if (!QTest::qWaitForWindowExposed(gBoard->organisationDirectory)) {
        std::cerr << "the organisation directory was not shown\n";
        return 2;
    }
    settle();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gBoard.reset();
    return 0;
}
