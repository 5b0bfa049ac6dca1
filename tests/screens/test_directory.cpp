// The general directory as a visitor uses it: the activity search into the results window,
// the timetable tile and panel, picking a route, and the panel after each way out.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "ScreenDriver.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "screens/SearchBox.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

Catalogue directory() {
    Catalogue c;
    c.org(1, text("Аптека «Здоровье»"), text("Лекарства и витамины"));
    c.org(2, text("Праздник"), text("Ёлки и игрушки"));
    c.org(3, text("Без дела"), none());
    c.org(4, text("Аптека №2"), text("лекарства оптом"));
    const auto route = [&](std::int64_t code, const char* name, jet::Value ges, jet::Value padun, const char* days) {
        c.add(schema::routes::table, {whole(code), text(name), std::move(ges), std::move(padun), text(days)});
    };
    route(1, "№1 Центр", text("6:00 7:00 8:00"), text("6:30 7:30"), "ежедневно");
    route(2, "№10 Порт", text("9:15"), none(), "будни");
    route(3, "Экспресс", none(), text("12:40"), "выходные");
    route(4, "№2 Гидростроитель", text("5:50"), text("6:20"), "ежедневно");
    return c;
}

}  // namespace

class TestDirectory : public QObject {
    Q_OBJECT

    static screens::GeneralDirectory* open(BoardFixture& f) {
        f.board->start();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));
        auto* form = f.board->generalDirectory;
        if (!QTest::qWaitForWindowActive(form))
            qFatal("the general directory did not become active");
        return form;
    }
    static QStringList timetable(screens::GeneralDirectory* form) {
        return {BoardFixture::item<db::DbText>(form, "DBText1")->text(),
                BoardFixture::item<db::DbText>(form, "DBText2")->text(),
                BoardFixture::item<db::DbText>(form, "DBText3")->text()};
    }
    static QStringList listed(db::DbLookupListBox* list) {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out.append(list->model()->index(r, 0).data().toString());
        return out;
    }

private slots:
    void controlsStandWhereTheDesignPutsThem_data() {
        driver::lookColumns();
        driver::lookRow("Edit1", {300, 80, 394, 24}, 13);
        driver::lookRow("Panel1", {173, 364, 601, 181}, 11);
        driver::lookRow("Label3", {16, 5, 0, 0}, 11, "Выберите маршрут:", "#ff8000");
        driver::lookRow("DBText1", {135, 3, 65, 17}, 13, "ежедневно");
        driver::lookRow("DBLookupListBox1", {16, 24, 185, 116}, 13);
        driver::lookRow("Label1", {216, 23, 0, 0}, 11, "А/ст Падун:", "#ff8000");
        driver::lookRow("DBText2", {216, 39, 369, 53}, 13, "6:30 7:30");
        driver::lookRow("Label2", {216, 98, 0, 0}, 11, "ГЭС:", "#ff8000");
        driver::lookRow("DBText3", {216, 117, 361, 57}, 13, "6:00 7:00 8:00");
    }
    void controlsStandWhereTheDesignPutsThem() {
        BoardFixture f(directory());
        auto* form = open(f);
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        driver::compareLook(form);
    }

    void theBoxAndTheListAreNamedForAScreenReader() {
        BoardFixture f(directory());
        auto* form = open(f);
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->accessibleName(),
                 QStringLiteral("Быстрый поиск по базе..."));
        QVERIFY(!BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")->accessibleName().isEmpty());
        QVERIFY(BoardFixture::item<db::DbText>(form, "DBText1")->alignment() & Qt::AlignRight);
    }

    void theFirstOpeningShowsTheFirstRouteAndMarksNone() {
        BoardFixture f(directory());
        auto* form = open(f);
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QVERIFY(BoardFixture::item<QWidget>(form, "Panel1")->isVisible());
        QCOMPARE(listed(BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")),
                 (QStringList{"№1 Центр", "№10 Порт", "Экспресс", "№2 Гидростроитель"}));
        QCOMPARE(timetable(form), (QStringList{"ежедневно", "6:30 7:30", "6:00 7:00 8:00"}));
        QVERIFY(BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")
                    ->selectionModel()
                    ->selectedIndexes()
                    .isEmpty());
    }

    void pickingARouteShowsItsTimetable_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("click") << "click 3" << QStringList{"ежедневно", "6:20", "5:50"};
        QTest::newRow("click, no Padun times") << "click 1" << QStringList{"будни", "", "9:15"};
        QTest::newRow("typed, case ignored") << "type эк" << QStringList{"выходные", "12:40", ""};
        QTest::newRow("typed, a longer start") << "type №2" << QStringList{"ежедневно", "6:20", "5:50"};
        QTest::newRow("arrow keys") << "keys" << QStringList{"будни", "", "9:15"};
    }
    void pickingARouteShowsItsTimetable() {
        QFETCH(QString, how);
        QFETCH(QStringList, shown);
        BoardFixture f(directory());
        auto* form = open(f);
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        auto* list = BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1");
        if (how.startsWith(QLatin1String("click"))) {
            const QModelIndex row = list->model()->index(how.back().digitValue(), 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        } else if (how.startsWith(QLatin1String("type"))) {
            list->setFocus();
            driver::type(list, how.mid(5));
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down);
        }
        QCOMPARE(timetable(form), shown);
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
        // The tile only turns the panel over; the route stays the current one across visits.
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QCOMPARE(timetable(form), shown);
    }

    void thePanelAfterEachWayOut_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("openNextTime");
        QTest::newRow("Вернуться closes it") << "Button2" << false;
        QTest::newRow("the close box keeps it") << "close" << true;
        QTest::newRow("the legal-entities tile keeps it") << "Image2" << true;
    }
    void thePanelAfterEachWayOut() {
        QFETCH(QString, way);
        QFETCH(bool, openNextTime);
        BoardFixture f(directory());
        auto* form = open(f);
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QTest::mouseClick(
            BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")->viewport(), Qt::LeftButton, {},
            BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")
                ->visualRect(BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")->model()->index(2, 0))
                .center());
        if (way == QLatin1String("close")) {
            form->close();
        } else {
            BoardFixture::click(BoardFixture::item(form, qPrintable(way)));
        }
        QVERIFY(!form->isVisible());
        // Back by the way the visitor came.
        if (way == QLatin1String("Image2"))
            BoardFixture::click(BoardFixture::item(f.board->organisationDirectory, "Button1"));
        else
            BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));
        QVERIFY(form->isVisible());
        QCOMPARE(BoardFixture::item<QWidget>(form, "Panel1")->isVisible(), openNextTime);
        QCOMPARE(BoardFixture::item<db::DbText>(form, "DBText1")->text(), QStringLiteral("выходные"));
    }

    void enterSearchesByActivityAndTheScreenStays_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a word") << "ЛЕКАРСТВА" << QStringList{"Аптека «Здоровье»", "Аптека №2"};
        QTest::newRow("empty: every one with an activity")
            << "" << QStringList{"Аптека «Здоровье»", "Праздник", "Аптека №2"};
    }
    void enterSearchesByActivityAndTheScreenStays() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        BoardFixture f(directory());
        auto* form = open(f);
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit1"), typed);
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit1"), Qt::Key_Return);
        auto* results = f.board->resultsWindow;
        QVERIFY(results->isVisible());
        QCOMPARE(driver::column(BoardFixture::item<db::DbGrid>(results, "DBGrid1"), QStringLiteral("Организация")),
                 found);
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->text(), QString());
        QCOMPARE(f.visibleScreens().size(), 2);
        QVERIFY(form->isVisible() && !f.board->organisationDirectory->isVisible());
        QVERIFY(f.errors.isEmpty());
    }

    void aFailedSearchLeavesTheResultsWindowAndTheBoxAsTheyWere() {
        BoardFixture f(directory());
        auto* form = open(f);
        QVERIFY(QFile::remove(f.workingDirectory.catalogue()));
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit1"), QStringLiteral("аптека"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit1"), Qt::Key_Return);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(!f.board->resultsWindow->isVisible());
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->text(), QStringLiteral("аптека"));
    }

    void eachSearchReplacesTheRowsOfTheLastWhicheverScreenRanIt() {
        BoardFixture f(directory());
        auto* form = open(f);
        auto* results = f.board->resultsWindow;
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit1"), QStringLiteral("лекарства"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit1"), Qt::Key_Return);
        QCOMPARE(
            driver::column(BoardFixture::item<db::DbGrid>(results, "DBGrid1"), QStringLiteral("Организация")).size(),
            2);
        // On to the organisation directory; the results window stays open.
        BoardFixture::click(BoardFixture::item(form, "Image2"));
        QVERIFY(results->isVisible());
        auto* organisations = f.board->organisationDirectory;
        driver::type(BoardFixture::item<QLineEdit>(organisations, "Edit2"), QStringLiteral("праздник"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(organisations, "Edit2"), Qt::Key_Return);
        QCOMPARE(driver::column(BoardFixture::item<db::DbGrid>(results, "DBGrid1"), QStringLiteral("Организация")),
                 QStringList{QStringLiteral("Праздник")});
        BoardFixture::click(BoardFixture::item(organisations, "Button1"));
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit1"), QStringLiteral("оптом"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit1"), Qt::Key_Return);
        QCOMPARE(driver::column(BoardFixture::item<db::DbGrid>(results, "DBGrid1"), QStringLiteral("Организация")),
                 QStringList{QStringLiteral("Аптека №2")});
    }

    void theFirstShowFocusesTheBoxAndLaterOnesTheLastControl() {
        BoardFixture f(directory());
        auto* form = open(f);
        QCOMPARE(QApplication::focusWidget(), BoardFixture::item<QLineEdit>(form, "Edit1"));
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1")->setFocus();
        BoardFixture::click(BoardFixture::item(form, "Image2"));
        QVERIFY(QTest::qWaitForWindowActive(f.board->organisationDirectory));
        BoardFixture::click(BoardFixture::item(f.board->organisationDirectory, "Button1"));
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1"));
    }

    // With VESTOGRAD_SCREENSHOTS=<dir>: the directory with its timetable open on a picked route.
    void screenshots() {
        const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("VESTOGRAD_SCREENSHOTS not set");
        BoardFixture f(directory());
        auto* form = open(f);
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("Form13-timetable-first.png"))));
        auto* list = BoardFixture::item<db::DbLookupListBox>(form, "DBLookupListBox1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("Form13-timetable.png"))));
    }
};

VESTOGRAD_TEST_MAIN(TestDirectory)
#include "test_directory.moc"
