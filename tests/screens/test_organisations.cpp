// The organisation directory as a visitor uses it: the live filter, the name search into
// the results window, the second box, the details panel and tabs, sorting, and the keys.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ScreenDriver.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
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

Catalogue organisations() {
    Catalogue c;
    c.add(schema::org::table, {whole(1), text("41-22-33"), text("Аптека «Здоровье»"), text("ТЦ «Радуга»"), text("Мира"),
                               text("12"), text("zdorovie.example"), text("apteka@zdorovie.example"),
                               text("Лекарства и витамины"), text("Круглосуточно")});
    c.org(2, text("Праздник"), text("Ёлки и игрушки"));
    c.org(3, text("Бетон-Сервис"), text("строительство, бетон"));
    c.org(4, text("Аптека №2"), text("лекарства оптом"));
    c.org(5, none(), text("без названия"));
    c.service(1, 1, "Витамины", money(120.5)).service(2, 1, "Бинт", money(30));
    c.service(3, 4, "Аспирин", money(45)).service(4, 4, "Йод", money(15)).service(5, 4, "Мазь", money(200));
    c.service(6, 2, "Ель", money(2500));
    return c;
}

const QStringList allNames{"Аптека «Здоровье»", "Праздник", "Бетон-Сервис", "Аптека №2", ""};

}  // namespace

class TestOrganisations : public QObject {
    Q_OBJECT

    // The visitor's way in: the directory tile, then the legal-entities tile.
    static screens::OrganisationDirectory* open(BoardFixture& f) {
        f.board->start();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));
        BoardFixture::click(BoardFixture::item(f.board->generalDirectory, "Image2"));
        auto* form = f.board->organisationDirectory;
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qFatal("the organisation directory did not become active");
        return form;
    }
    static QStringList names(screens::OrganisationDirectory* form) {
        return driver::column(BoardFixture::item<db::DbGrid>(form, "DBGrid1"));
    }
    static QStringList services(screens::OrganisationDirectory* form) {
        return driver::column(BoardFixture::item<db::DbGrid>(form, "DBGrid2"), QStringLiteral("Услуга"));
    }
    static void clickTab(screens::OrganisationDirectory* form, int index) {
        QTabBar* bar = BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    static void clickRow(db::DbGrid* grid, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, driver::cellCentre(grid, row));
    }

private slots:
    void controlsStandWhereTheDesignPutsThem_data() {
        driver::lookColumns();
        driver::lookRow("Edit2", {250, 13, 713, 24}, 13);
        driver::lookRow("Edit1", {250, 13, 713, 24}, 13);
        driver::lookRow("CheckBox1", {202, 53, 239, 17}, 11, "Отключить быстрый фильтр по описанию");
        driver::lookRow("PageControl1", {0, 49, 570, 509}, 13);
        driver::lookRow("Panel1", {570, 49, 414, 509}, 11);
        driver::lookRow("DBText1", {16, 10, 377, 19}, 16, "Аптека «Здоровье»");
        driver::lookRow("DBText2", {16, 27, 385, 112}, 11, "Лекарства и витамины");
        driver::lookRow("DBText3", {64, 164, 321, 17}, 13, "41-22-33");
        driver::lookRow("DBText6", {62, 187, 209, 17}, 13, "zdorovie.example");
        driver::lookRow("DBText7", {62, 210, 209, 17}, 13, "apteka@zdorovie.example");
        driver::lookRow("DBText4", {62, 267, 153, 17}, 13, "Мира");
        driver::lookRow("DBText5", {221, 267, 25, 17}, 13, "12");
        driver::lookRow("DBText8", {264, 267, 137, 50}, 13, "ТЦ «Радуга»");
        driver::lookRow("DBText9", {16, 323, 385, 38}, 13, "Круглосуточно");
        driver::lookRow("Label2", {16, 145, 0, 0}, 11, "Контактная информация:", "#ff8040");
        driver::lookRow("Label4", {16, 164, 0, 0}, 13, "Тел.:");
        driver::lookRow("Label5", {16, 187, 0, 0}, 13, "Сайт:");
        driver::lookRow("Label6", {16, 210, 0, 0}, 13, "Почта:");
        driver::lookRow("Label3", {16, 248, 0, 0}, 11, "Адрес местонахождения:", "#ff8000");
        driver::lookRow("Label10", {221, 248, 0, 0}, 11, "Дом:", "#ff8000");
        driver::lookRow("Label7", {16, 267, 0, 0}, 13, "Улица:");
        driver::lookRow("Label8", {16, 304, 0, 0}, 11, "Дополнительно:", "#ff8000");
        driver::lookRow(
            "Label11", {16, 478, 377, 26}, 11,
            "Более подробная информация о товарах и услугах находится на вкладке Подробнее (либо двойной щелчок "
            "по строке с именем организации).",
            "#ff8000");
    }
    void controlsStandWhereTheDesignPutsThem() {
        BoardFixture f(organisations());
        auto* form = open(f);
        driver::compareLook(form);
    }

    void theBoxesTabsAndGridsAreNamedForAScreenReader() {
        BoardFixture f(organisations());
        auto* form = open(f);
        const QString hint = QStringLiteral("Введите слово для поиска...");
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->accessibleName(), hint);
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->accessibleName(), hint);
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->isVisible(), false);
        QCOMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->tabText(0), QStringLiteral("Организации"));
        QCOMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->tabText(1), QStringLiteral("Подробнее"));
        QCOMPARE(BoardFixture::item<db::DbGrid>(form, "DBGrid1")->accessibleName(), QStringLiteral("Организации"));
        QCOMPARE(BoardFixture::item<db::DbGrid>(form, "DBGrid2")->accessibleName(), QStringLiteral("Подробнее"));
        QCOMPARE(BoardFixture::item<db::DbGrid>(form, "DBGrid2")->font().bold(), true);
        QCOMPARE(BoardFixture::item<db::DbGrid>(form, "DBGrid2")->horizontalHeader()->font().bold(), false);
        QCOMPARE(driver::titles(BoardFixture::item<db::DbGrid>(form, "DBGrid1")),
                 QStringList{QStringLiteral("Организация")});
        QCOMPARE(driver::titles(BoardFixture::item<db::DbGrid>(form, "DBGrid2")),
                 (QStringList{"Услуга", "Товар", "Стоимость", "Дополнительно"}));
    }

    void theHintShowsOnlyWhileTheBoxIsEmptyAndUnfocused() {
        BoardFixture f(organisations());
        auto* form = open(f);
        const QString hint = QStringLiteral("Введите слово для поиска...");
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->placeholderText(), hint);
        BoardFixture::item<QLineEdit>(form, "Edit2")->setFocus();
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->placeholderText(), QString());
        BoardFixture::item<db::DbGrid>(form, "DBGrid1")->setFocus();
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->placeholderText(), hint);
    }

    void typingNarrowsTheListByActivityAndDeletingWidensIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("details");  // DBText1
        QTest::addColumn<QStringList>("servicesShown");
        QTest::newRow("letter case ignored") << "ЛЕКАРСТВА" << QStringList{"Аптека «Здоровье»", "Аптека №2"}
                                             << "Аптека «Здоровье»" << QStringList{"Витамины", "Бинт"};
        QTest::newRow("inside a word") << "игруш" << QStringList{"Праздник"} << "Праздник" << QStringList{"Ель"};
        QTest::newRow("matches nothing") << "вертолёт" << QStringList{} << "" << QStringList{};
    }
    void typingNarrowsTheListByActivityAndDeletingWidensIt() {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, details);
        QFETCH(QStringList, servicesShown);
        BoardFixture f(organisations());
        auto* form = open(f);
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit2"), typed);
        QCOMPARE(names(form), listed);
        QCOMPARE(BoardFixture::item<db::DbText>(form, "DBText1")->text(), details);
        QCOMPARE(services(form), servicesShown);
        if (listed.isEmpty())
            for (db::DbText* t : BoardFixture::item<QWidget>(form, "Panel1")->findChildren<db::DbText*>())
                QCOMPARE(t->text(), QString());
        for (int i = 0; i < typed.size(); ++i)
            QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit2"), Qt::Key_Backspace);
        QCOMPARE(names(form), allNames);
        QCOMPARE(BoardFixture::item<db::DbText>(form, "DBText1")->text(), QStringLiteral("Аптека «Здоровье»"));
        QVERIFY(f.errors.isEmpty());
    }

    void enterSearchesByNameIntoTheResultsAndEmptiesTheBox_data() {
        QTest::addColumn<bool>("secondBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("Edit2, a word") << false << "аптека" << QStringList{"Аптека «Здоровье»", "Аптека №2"};
        QTest::newRow("Edit2, empty: every named one")
            << false << "" << QStringList{"Аптека «Здоровье»", "Праздник", "Бетон-Сервис", "Аптека №2"};
        QTest::newRow("Edit1, a word") << true << "сервис" << QStringList{"Бетон-Сервис"};
        QTest::newRow("Edit1, empty") << true << ""
                                      << QStringList{"Аптека «Здоровье»", "Праздник", "Бетон-Сервис", "Аптека №2"};
    }
    void enterSearchesByNameIntoTheResultsAndEmptiesTheBox() {
        QFETCH(bool, secondBox);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        BoardFixture f(organisations());
        auto* form = open(f);
        if (secondBox)
            QTest::mouseClick(BoardFixture::item<QCheckBox>(form, "CheckBox1"), Qt::LeftButton, {},
                              QPoint(6, BoardFixture::item<QCheckBox>(form, "CheckBox1")->height() / 2));
        QLineEdit* box = secondBox ? static_cast<QLineEdit*>(BoardFixture::item<QLineEdit>(form, "Edit1"))
                                   : BoardFixture::item<QLineEdit>(form, "Edit2");
        box->setFocus();
        driver::type(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        auto* results = f.board->resultsWindow;
        QVERIFY(results->isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(BoardFixture::item<db::DbGrid>(results, "DBGrid1")->dataSource(),
                 f.board->dataModule->tables.organisations.querySource);
        QCOMPARE(driver::column(BoardFixture::item<db::DbGrid>(results, "DBGrid1"), QStringLiteral("Организация")),
                 found);
        QCOMPARE(box->text(), QString());
        // The live filter went with the box's text: the list is whole again.
        QCOMPARE(names(form), allNames);
        QVERIFY(f.errors.isEmpty());
    }

    void aFailedSearchLeavesTheResultsWindowAndTheBoxAsTheyWere() {
        BoardFixture f(organisations());
        auto* form = open(f);
        // The search reads the file afresh; a file gone bad makes it fail.
        QFile file(f.workingDirectory.catalogue());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a catalogue");
        file.close();
        BoardFixture::item<QLineEdit>(form, "Edit2")->setFocus();
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit2"), QStringLiteral("лекарства"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit2"), Qt::Key_Return);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(!f.board->resultsWindow->isVisible());
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->text(), QStringLiteral("лекарства"));
        // The snapshot in memory still filters.
        QCOMPARE(names(form), (QStringList{"Аптека «Здоровье»", "Аптека №2"}));
    }

    void theCheckBoxSwitchesTheBoxes() {
        BoardFixture f(organisations());
        auto* form = open(f);
        auto tick = [&] {
            QTest::mouseClick(BoardFixture::item<QCheckBox>(form, "CheckBox1"), Qt::LeftButton, {}, QPoint(6, 8));
        };
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit2"), QStringLiteral("бетон"));
        QCOMPARE(names(form), QStringList{QStringLiteral("Бетон-Сервис")});
        tick();
        QVERIFY(BoardFixture::item<QCheckBox>(form, "CheckBox1")->isChecked());
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit2")->text(), QString());
        QCOMPARE(names(form), allNames);
        QVERIFY(BoardFixture::item<QLineEdit>(form, "Edit1")->isVisible());
        QCOMPARE(form->childAt(BoardFixture::item<QLineEdit>(form, "Edit2")->geometry().center()),
                 BoardFixture::item<QLineEdit>(form, "Edit1"));
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit1"), QStringLiteral("игрушки"));
        QCOMPARE(names(form), allNames);
        tick();
        QVERIFY(!BoardFixture::item<QLineEdit>(form, "Edit1")->isVisible());
        QVERIFY(BoardFixture::item<QLineEdit>(form, "Edit2")->isVisible());
        QCOMPARE(form->childAt(BoardFixture::item<QLineEdit>(form, "Edit2")->geometry().center()),
                 BoardFixture::item<QLineEdit>(form, "Edit2"));
        tick();
        QCOMPARE(BoardFixture::item<QLineEdit>(form, "Edit1")->text(), QStringLiteral("игрушки"));
    }

    void theDetailsPanelHidesOnlyBetweenADoubleClickAndTheNextTabSwitch_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("panel");
        QTest::newRow("double click") << QStringList{"dbl"} << 1 << false;
        QTest::newRow("then the active tab: no switch") << QStringList{"dbl", "tab1"} << 1 << false;
        QTest::newRow("then back to the list") << QStringList{"dbl", "tab0"} << 0 << true;
        QTest::newRow("then arrow keys on the strip") << QStringList{"dbl", "left"} << 0 << true;
        QTest::newRow("the visitor's own tab click") << QStringList{"tab1"} << 1 << true;
    }
    void theDetailsPanelHidesOnlyBetweenADoubleClickAndTheNextTabSwitch() {
        QFETCH(QStringList, steps);
        QFETCH(int, tab);
        QFETCH(bool, panel);
        BoardFixture f(organisations());
        auto* form = open(f);
        for (const QString& step : steps) {
            if (step == QLatin1String("dbl")) {
                driver::doubleClick(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), 3);
                // The first click made the organisation current; its services are on the second tab.
                QCOMPARE(services(form), (QStringList{"Аспирин", "Йод", "Мазь"}));
                QCOMPARE(BoardFixture::item<db::DbText>(form, "DBText1")->text(), QStringLiteral("Аптека №2"));
            } else if (step == QLatin1String("left")) {
                BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar()->setFocus();
                QTest::keyClick(BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar(), Qt::Key_Left);
            } else {
                clickTab(form, step.back().digitValue());
            }
        }
        QCOMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->currentIndex(), tab);
        QCOMPARE(BoardFixture::item<QWidget>(form, "Panel1")->isVisible(), panel);
        QCOMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->geometry(),
                 panel ? QRect(0, 49, 570, 509) : QRect(0, 49, 984, 509));
    }

    void servicesSortedByPriceStaySortedForTheNextOrganisation() {
        BoardFixture f(organisations());
        auto* form = open(f);
        clickTab(form, 1);
        driver::clickTitle(
            BoardFixture::item<db::DbGrid>(form, "DBGrid2"),
            driver::columnOf(BoardFixture::item<db::DbGrid>(form, "DBGrid2"), QStringLiteral("Стоимость")));
        QCOMPARE(services(form), (QStringList{"Бинт", "Витамины"}));
        clickTab(form, 0);
        clickRow(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), 3);
        QCOMPARE(services(form), (QStringList{"Йод", "Аспирин", "Мазь"}));
        clickRow(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), 1);
        QCOMPARE(services(form), QStringList{QStringLiteral("Ель")});
        QVERIFY(f.errors.isEmpty());
    }

    void aTitleClickOrdersTheListAndTheOrderOutlivesAVisit() {
        BoardFixture f(organisations());
        auto* form = open(f);
        const int name = BoardFixture::item<db::DbGrid>(form, "DBGrid1")->horizontalHeader()->logicalIndex(0);
        driver::clickTitle(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), name);
        const QStringList sorted{"", "Аптека «Здоровье»", "Аптека №2", "Бетон-Сервис", "Праздник"};
        QCOMPARE(names(form), sorted);
        driver::clickTitle(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), name);
        QCOMPARE(names(form), sorted);
        BoardFixture::click(BoardFixture::item(form, "Button1"));
        BoardFixture::click(BoardFixture::item(f.board->generalDirectory, "Image2"));
        QCOMPARE(names(form), sorted);
        QVERIFY(f.errors.isEmpty());
    }

    void escFromEveryControlLeadsToTheMainScreen_data() {
        QTest::addColumn<QString>("control");
        for (const char* c : {"Edit2", "Edit1", "CheckBox1", "DBGrid1", "DBGrid2", "tabs"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void escFromEveryControlLeadsToTheMainScreen() {
        QFETCH(QString, control);
        BoardFixture f(organisations());
        auto* form = open(f);
        if (control == QLatin1String("Edit1"))
            BoardFixture::item<QCheckBox>(form, "CheckBox1")->click();
        if (control == QLatin1String("DBGrid2"))
            clickTab(form, 1);
        QWidget* target = control == QLatin1String("tabs")
                              ? BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar()
                              : form->findChild<QWidget*>(control);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(f.visibleScreens(), QList<QWidget*>{f.board->mainScreen});
    }

    void tabIsNeverADialogKey_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        for (const char* c : {"Edit2", "CheckBox1", "tabs", "DBGrid1"}) {
            QTest::addRow("%s Tab", c) << c << int(Qt::Key_Tab) << 0;
            QTest::addRow("%s Shift+Tab", c) << c << int(Qt::Key_Backtab) << shift;
            QTest::addRow("%s Ctrl+Tab", c) << c << int(Qt::Key_Tab) << ctrl;
            QTest::addRow("%s Ctrl+Shift+Tab", c) << c << int(Qt::Key_Backtab) << (ctrl | shift);
        }
    }
    void tabIsNeverADialogKey() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        BoardFixture f(organisations());
        auto* form = open(f);
        QWidget* target = control == QLatin1String("tabs")
                              ? BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar()
                              : form->findChild<QWidget*>(control);
        if (control == QLatin1String("DBGrid1"))  // the last row: Tab has no cell left to go to
            clickRow(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), 4);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(BoardFixture::item<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
        QVERIFY(form->isVisible());
    }

    void theServicesGridStillTakesTabForItsColumns() {
        BoardFixture f(organisations());
        auto* form = open(f);
        clickTab(form, 1);
        auto* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid2");
        clickRow(grid, 0);
        const int first = grid->horizontalHeader()->visualIndex(grid->currentIndex().column());
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->horizontalHeader()->visualIndex(grid->currentIndex().column()), first + 1);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->horizontalHeader()->visualIndex(grid->currentIndex().column()), first);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    void theFirstShowFocusesTheTabStripAndLaterOnesTheLastControl() {
        BoardFixture f(organisations());
        auto* form = open(f);
        QCOMPARE(QApplication::focusWidget(), BoardFixture::item<QTabWidget>(form, "PageControl1")->tabBar());
        BoardFixture::item<QLineEdit>(form, "Edit2")->setFocus();
        BoardFixture::click(BoardFixture::item(form, "Button1"));
        // A visitor's next click comes after the directory has become the active window.
        QVERIFY(QTest::qWaitForWindowActive(f.board->generalDirectory));
        BoardFixture::click(BoardFixture::item(f.board->generalDirectory, "Image2"));
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), BoardFixture::item<QLineEdit>(form, "Edit2"));
    }

    void aClickOnTheWebsiteDoesNothing() {
        BoardFixture f(organisations());
        auto* form = open(f);
        QTest::mouseClick(BoardFixture::item<db::DbText>(form, "DBText6"), Qt::LeftButton);
        QCOMPARE(f.visibleScreens(), QList<QWidget*>{form});
        QCOMPARE(BoardFixture::item<db::DbText>(form, "DBText6")->text(), QStringLiteral("zdorovie.example"));
        QVERIFY(f.openedUrls.isEmpty());
        QVERIFY(f.errors.isEmpty());
    }

    // With VESTOGRAD_SCREENSHOTS=<dir>: the directory, its services tab, and the results window over it.
    void screenshots() {
        const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("VESTOGRAD_SCREENSHOTS not set");
        BoardFixture f(organisations());
        auto* form = open(f);
        QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("Form6-list.png"))));
        driver::doubleClick(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), 3);
        QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("Form6-services.png"))));
        clickTab(form, 0);
        driver::type(BoardFixture::item<QLineEdit>(form, "Edit2"), QStringLiteral("аптека"));
        QTest::keyClick(BoardFixture::item<QLineEdit>(form, "Edit2"), Qt::Key_Return);
        auto* results = f.board->resultsWindow;
        // Both windows as the desktop shows them, the results window on top.
        const QRect desktop = form->frameGeometry().united(results->frameGeometry());
        QImage shot(desktop.size(), QImage::Format_RGB32);
        shot.fill(Qt::darkCyan);
        QPainter painter(&shot);
        painter.drawPixmap(form->pos() - desktop.topLeft(), form->grab());
        painter.drawPixmap(results->pos() - desktop.topLeft(), results->grab());
        painter.end();
        QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("Form10-over-Form6.png"))));
    }
};

VESTOGRAD_TEST_MAIN(TestOrganisations)
#include "test_organisations.moc"
