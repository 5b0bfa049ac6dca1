// The search results window: one grid over whichever query a caller bound, shown over
// the caller, hidden by Esc or its close button, keeping its place once placed.

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "ScreenDriver.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "screens/Search.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using fixture::text;

namespace {

fixture::Catalogue catalogue() {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.org(3, text("Аптека №2"), text("лекарства, витамины"));
    c.add(schema::ob::table, {fixture::whole(2), text("Куплю"), text("Диван"), text("Пётр"), text("Мира, 3"),
                              text("41-00-03"), fixture::date(2011, 3, 2), text("Недорого")});
    return c;
}

db::DbGrid* resultsGrid(QWidget* window) { return BoardFixture::item<db::DbGrid>(window, "DBGrid1"); }

}  // namespace

class TestResults : public QObject {
    Q_OBJECT

    // A search as every caller runs it, from a box of its own.
    static void searchOrganisations(BoardFixture& f, const QString& name) {
        QLineEdit box(name);
        auto& dm = *f.board->dataModule;
        screens::searchIntoResults(dm.tables.organisations, QStringLiteral("Организация"), box,
                                   *f.board->resultsWindow);
    }
    static void searchAds(BoardFixture& f, const QString& words) {
        QLineEdit box(words);
        auto& dm = *f.board->dataModule;
        screens::searchIntoResults(dm.tables.ads, QStringLiteral("Описание"), box, *f.board->resultsWindow);
    }

private slots:
    void theWindowIsAToolWindowWithOneGridThatFillsIt() {
        BoardFixture f(catalogue());
        auto* w = f.board->resultsWindow;
        QVERIFY(w->windowFlags() & Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(resultsGrid(w)->font().pixelSize(), 13);
        QCOMPARE(resultsGrid(w)->horizontalHeader()->font().pixelSize(), 11);
        QCOMPARE(resultsGrid(w)->accessibleName(), QStringLiteral("Результат поиска"));
        // Bound to the organisation search from the start, before anyone searched.
        QCOMPARE(resultsGrid(w)->dataSource(), f.board->dataModule->tables.organisations.querySource);
        searchOrganisations(f, QStringLiteral("Аптека"));
        QCOMPARE(resultsGrid(w)->geometry(), w->rect());
        w->resize(640, 250);
        QCOMPARE(resultsGrid(w)->geometry(), QRect(0, 0, 640, 250));
    }

    void firstShowIsCentredOverTheMainWindowAndKeptOnTheDesktop_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("inside the desktop") << QPoint(300, 200);
        QTest::newRow("past the top-left corner") << QPoint(-350, -250);
    }
    void firstShowIsCentredOverTheMainWindowAndKeptOnTheDesktop() {
        QFETCH(QPoint, mainAt);
        BoardFixture f(catalogue());
        f.board->start();
        f.board->mainScreen->move(mainAt);
        // The main screen need not be visible: the organisation directory is.
        f.board->mainScreen->hide();
        f.board->organisationDirectory->show();
        searchOrganisations(f, QStringLiteral("Аптека"));
        const QPoint centred = f.board->mainScreen->frameGeometry().center() - QPoint(990 / 2, 388 / 2);
        const QRect desktop = f.board->resultsWindow->screen()->virtualGeometry();
        QCOMPARE(f.board->resultsWindow->pos(),
                 QPoint(std::max(centred.x(), desktop.left()), std::max(centred.y(), desktop.top())));
        QCOMPARE(f.board->resultsWindow->size(), QSize(990, 388));
    }

    void showingItLeavesTheCallerOpenAndPutsTheFocusInTheGrid() {
        BoardFixture f(catalogue());
        f.board->start();
        searchOrganisations(f, QStringLiteral("Аптека"));
        auto* w = f.board->resultsWindow;
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->isVisible() && f.board->mainScreen->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(QApplication::focusWidget(), resultsGrid(w));
        QCOMPARE(driver::column(resultsGrid(w), QStringLiteral("Организация")),
                 (QStringList{QStringLiteral("Аптека «Здоровье»"), QStringLiteral("Аптека №2")}));
    }

    void escAndTheCloseButtonHideItAndTheNextSearchShowsItWhereItWas_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc in the grid") << true;
        QTest::newRow("close button") << false;
    }
    void escAndTheCloseButtonHideItAndTheNextSearchShowsItWhereItWas() {
        QFETCH(bool, esc);
        BoardFixture f(catalogue());
        f.board->start();
        auto* w = f.board->resultsWindow;
        searchOrganisations(f, QStringLiteral("Аптека"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QRect moved(w->pos() + QPoint(40, 30), QSize(700, 300));
        w->setGeometry(moved);
        if (esc)
            QTest::keyClick(resultsGrid(w), Qt::Key_Escape);
        else
            w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(f.board->mainScreen->isVisible());
        // Nothing else happens: the query keeps its rows and the grid its binding.
        QCOMPARE(f.board->dataModule->tables.organisations.query->rowCount(), 2);
        QCOMPARE(resultsGrid(w)->dataSource(), f.board->dataModule->tables.organisations.querySource);
        searchOrganisations(f, QStringLiteral("Ёлоч"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), moved);
        QCOMPARE(driver::column(resultsGrid(w), QStringLiteral("Организация")), QStringList{QStringLiteral("Ёлочка")});
    }

    void aSecondSearchWhileOpenReplacesTheRowsInPlace() {
        BoardFixture f(catalogue());
        f.board->start();
        auto* w = f.board->resultsWindow;
        searchOrganisations(f, QStringLiteral("Аптека"));
        w->move(w->pos() + QPoint(15, 25));
        const QRect where = w->geometry();
        f.board->mainScreen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.board->mainScreen));
        searchOrganisations(f, QStringLiteral("ёлочка"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->geometry(), where);
        QCOMPARE(driver::column(resultsGrid(w), QStringLiteral("Организация")), QStringList{QStringLiteral("Ёлочка")});
    }

    // A window manager may iconify it whatever its frame says; the next search brings it back,
    // in front and active, rather than filling a window nobody can see.
    void aSearchBringsBackAMinimisedWindow() {
        BoardFixture f(catalogue());
        f.board->start();
        auto* w = f.board->resultsWindow;
        searchOrganisations(f, QStringLiteral("Аптека"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        searchOrganisations(f, QStringLiteral("ёлочка"));
        QVERIFY(!w->isMinimized());
        QVERIFY(w->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(driver::column(resultsGrid(w), QStringLiteral("Организация")), QStringList{QStringLiteral("Ёлочка")});
    }

    void aRebindingRebuildsTheColumnsFromTheNewDataSet_data() {
        QTest::addColumn<bool>("adsFirst");
        QTest::newRow("ads, then organisations") << true;
        QTest::newRow("organisations twice") << false;
    }
    void aRebindingRebuildsTheColumnsFromTheNewDataSet() {
        QFETCH(bool, adsFirst);
        BoardFixture f(catalogue());
        f.board->start();
        auto* grid = resultsGrid(f.board->resultsWindow);
        if (adsFirst) {
            searchAds(f, QStringLiteral("нет такого"));
            // Nothing found: the ad columns' titles and no rows.
            QCOMPARE(driver::titles(grid),
                     (QStringList{"Категория", "Тема", "Контактное лицо", "Адрес", "Телефон", "Дата", "Описание"}));
            QCOMPARE(grid->model()->rowCount(), 0);
            QVERIFY(f.board->resultsWindow->isVisible());
        } else {
            searchOrganisations(f, QStringLiteral("Аптека"));
        }
        // The visitor drags a title and a column edge.
        grid->horizontalHeader()->moveSection(0, 3);
        grid->horizontalHeader()->resizeSection(1, 333);
        searchOrganisations(f, QString());
        const QStringList orgColumns{"Телефон",          "Организация",       "Улица",       "Дом",
                                     "Официальный сайт", "Электронная почта", "Деятельность"};
        QCOMPARE(driver::titles(grid), orgColumns);
        for (int c = 0; c < orgColumns.size(); ++c)
            QCOMPARE(grid->columnWidth(c), grid->defaultColumnWidth(c));
        QCOMPARE(grid->model()->rowCount(), 3);
    }

    void titlesDoNotSortAndNoKeyChangesARow_data() {
        QTest::addColumn<QString>("action");
        for (const char* a : {"title", "typing", "Insert", "Ctrl+Delete", "Delete", "F2", "Enter"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void titlesDoNotSortAndNoKeyChangesARow() {
        QFETCH(QString, action);
        BoardFixture f(catalogue());
        f.board->start();
        searchOrganisations(f, QString());
        auto* grid = resultsGrid(f.board->resultsWindow);
        QVERIFY(QTest::qWaitForWindowActive(f.board->resultsWindow));
        const int names = 1;  // Организация
        const QStringList before = driver::column(grid, names);
        grid->setCurrentIndex(grid->model()->index(1, names));
        if (action == QLatin1String("title"))
            driver::clickTitle(grid, names);
        else if (action == QLatin1String("typing"))
            QTest::keyClicks(grid, QStringLiteral("xyz"));
        else
            QTest::keySequence(grid, QKeySequence(action));
        QCOMPARE(driver::column(grid, names), before);
        // No cell editor opened: the focus is still the grid's own.
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(f.board->dataModule->tables.organisations.query->rowCount(), 3);
        QVERIFY(f.board->resultsWindow->isVisible());
    }
};

VESTOGRAD_TEST_MAIN(TestResults)
#include "test_results.moc"
