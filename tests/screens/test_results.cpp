// The search results window: one grid over whichever query a caller bound, shown over
// the caller, hidden by Esc or its close button, keeping its place once placed.

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "BoardFixture.h"
#include "QtTestMain.h"
#include "ScreenDriver.h"
#include "data/DataModuleUnit.h"
#include "db/Controls.h"
#include "db/DataSet.h"
#include "screens/Search.h"
#include "screens/Unit10.h"
#include "screens/Unit6.h"
#include "screens/x.h"

using fixture::text;

namespace {

fixture::Catalogue catalogue() {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.org(3, text("Аптека №2"), text("лекарства, витамины"));
    c.add(schema::ob::table, {fixture::whole(2), text("Куплю"), text("Диван"), text("Пётр"), text("Мира, 3"),
                              text("41-00-03"), fixture::date(2011, 3, 2), text("Недорого")});
    return c;
}

}  // namespace

class TestResults : public QObject {
    Q_OBJECT

    // A search as every caller runs it, from a box of its own.
    static void searchOrganisations(BoardFixture& f, const QString& name) {
        QLineEdit box(name);
        auto& dm = *f.board->DataModule1;
        screens::searchIntoResults(
            {dm.FindQuery2, QStringLiteral("org"), QStringLiteral("Организация"), dm.FindSource2}, box,
            *f.board->Form10);
    }
    static void searchAds(BoardFixture& f, const QString& words) {
        QLineEdit box(words);
        auto& dm = *f.board->DataModule1;
        screens::searchIntoResults({dm.FindQuery, QStringLiteral("Ob"), QStringLiteral("Описание"), dm.FindSource}, box,
                                   *f.board->Form10);
    }

private slots:
    void theWindowIsAToolWindowWithOneGridThatFillsIt() {
        BoardFixture f(catalogue());
        auto* w = f.board->Form10;
        QVERIFY(w->windowFlags() & Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(w->DBGrid1->font().pixelSize(), 13);
        QCOMPARE(w->DBGrid1->horizontalHeader()->font().pixelSize(), 11);
        QCOMPARE(w->DBGrid1->accessibleName(), QStringLiteral("Результат поиска"));
        // Bound to the organisation search from the start, before anyone searched.
        QCOMPARE(w->DBGrid1->dataSource(), f.board->DataModule1->FindSource2);
        searchOrganisations(f, QStringLiteral("Аптека"));
        QCOMPARE(w->DBGrid1->geometry(), w->rect());
        w->resize(640, 250);
        QCOMPARE(w->DBGrid1->geometry(), QRect(0, 0, 640, 250));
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
        f.board->Form1->move(mainAt);
        // The main screen need not be visible: the organisation directory is.
        f.board->Form1->hide();
        f.board->Form6->show();
        searchOrganisations(f, QStringLiteral("Аптека"));
        const QPoint centred = f.board->Form1->frameGeometry().center() - QPoint(990 / 2, 388 / 2);
        const QRect desktop = f.board->Form10->screen()->virtualGeometry();
        QCOMPARE(f.board->Form10->pos(),
                 QPoint(std::max(centred.x(), desktop.left()), std::max(centred.y(), desktop.top())));
        QCOMPARE(f.board->Form10->size(), QSize(990, 388));
    }

    void showingItLeavesTheCallerOpenAndPutsTheFocusInTheGrid() {
        BoardFixture f(catalogue());
        f.board->start();
        searchOrganisations(f, QStringLiteral("Аптека"));
        auto* w = f.board->Form10;
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->isVisible() && f.board->Form1->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(QApplication::focusWidget(), w->DBGrid1);
        QCOMPARE(driver::column(w->DBGrid1, QStringLiteral("Организация")),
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
        auto* w = f.board->Form10;
        searchOrganisations(f, QStringLiteral("Аптека"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QRect moved(w->pos() + QPoint(40, 30), QSize(700, 300));
        w->setGeometry(moved);
        if (esc)
            QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
        else
            w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(f.board->Form1->isVisible());
        // Nothing else happens: the query keeps its rows and the grid its binding.
        QCOMPARE(f.board->DataModule1->FindQuery2->rowCount(), 2);
        QCOMPARE(w->DBGrid1->dataSource(), f.board->DataModule1->FindSource2);
        searchOrganisations(f, QStringLiteral("Ёлоч"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), moved);
        QCOMPARE(driver::column(w->DBGrid1, QStringLiteral("Организация")), QStringList{QStringLiteral("Ёлочка")});
    }

    void aSecondSearchWhileOpenReplacesTheRowsInPlace() {
        BoardFixture f(catalogue());
        f.board->start();
        auto* w = f.board->Form10;
        searchOrganisations(f, QStringLiteral("Аптека"));
        w->move(w->pos() + QPoint(15, 25));
        const QRect where = w->geometry();
        f.board->Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.board->Form1));
        searchOrganisations(f, QStringLiteral("ёлочка"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->geometry(), where);
        QCOMPARE(driver::column(w->DBGrid1, QStringLiteral("Организация")), QStringList{QStringLiteral("Ёлочка")});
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
        auto* grid = f.board->Form10->DBGrid1;
        if (adsFirst) {
            searchAds(f, QStringLiteral("нет такого"));
            // Nothing found: the ad columns' titles and no rows.
            QCOMPARE(driver::titles(grid),
                     (QStringList{"Категория", "Тема", "Контактное лицо", "Адрес", "Телефон", "Дата", "Описание"}));
            QCOMPARE(grid->model()->rowCount(), 0);
            QVERIFY(f.board->Form10->isVisible());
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
        auto* grid = f.board->Form10->DBGrid1;
        QVERIFY(QTest::qWaitForWindowActive(f.board->Form10));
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
        QCOMPARE(f.board->DataModule1->FindQuery2->rowCount(), 3);
        QVERIFY(f.board->Form10->isVisible());
    }
};

VESTOGRAD_TEST_MAIN(TestResults)
#include "test_results.moc"
