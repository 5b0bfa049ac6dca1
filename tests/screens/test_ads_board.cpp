// The ads hub, the ads table and the crossing board as a visitor uses them: typing
// in the boxes, Enter, clicks on column titles, moves away and back.

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/scene/Shapes.h"
#include "screens/AdsHub.h"
#include "screens/AdsTable.h"
#include "screens/CrossingBoard.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

// Ads whose texts show the match rules: case, Ё, an apostrophe, an ad without text.
Catalogue adsBoard() {
    Catalogue c;
    c.org(1, text("Аптека"), text("лекарства"));
    auto ad = [&](std::int64_t code, const char* category, const char* subject, const char* contact, jet::Value when,
                  jet::Value description) {
        c.add(schema::ob::table, {whole(code), text(category), text(subject), text(contact), text("Ленина, 1"),
                                  text("41-00-01"), std::move(when), std::move(description)});
    };
    ad(1, "Продам", "Велосипед", "Иван", date(2011, 3, 1), text("Почти новый велосипед"));
    ad(2, "Куплю", "Автомобиль", "Пётр", date(2011, 2, 15, 14, 30), text("Куплю АВТОМОБИЛЬ недорого"));
    ad(3, "Продам", "Диван", "Анна", date(2011, 1, 20), text("Диван и детский Велосипед"));
    ad(4, "Меняю", "Гараж", "Олег", date(2011, 1, 5), none());
    ad(5, "Отдам", "Котёнок", "Ёлкина", date(2010, 12, 31), text("Котёнок O'Мэлли, ёлочный"));
    auto offer = [&](std::int64_t code, const char* name, const char* email, jet::Value description) {
        c.add(schema::crossing::table,
              {whole(code), text(name), text("Мира, 2"), text("41-00-02"), text(email), std::move(description)});
    };
    offer(7, "Книга «Идиот»", "reader@vestograd.test", text("Роман Достоевского, КНИГА в мягкой обложке"));
    offer(8, "Коляска", "mama@vestograd.test", text("Детская коляска, почти новая"));
    offer(9, "Атлас", "", none());
    c.add(schema::friends::table, {whole(1), text("Друг"), text("Другу"), none(), none(), none()});
    c.add(schema::routes::table, {whole(1), text("№1"), text("6:00"), text("6:30"), text("ежедневно")});
    return c;
}

// Typing as a keyboard does, a key event for each character, Cyrillic ones too.
void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QLineEdit* box(QWidget* screen) { return BoardFixture::item<QLineEdit>(screen, "Edit1"); }
db::DbGrid* grid(QWidget* screen) { return BoardFixture::item<db::DbGrid>(screen, "DBGrid1"); }

QStringList titles(const QTableView* view) {
    QStringList out;
    if (!view->model())
        return out;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        out.append(view->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}

// What a column of the grid shows, top to bottom.
QStringList shown(const QTableView* view, const QString& title) {
    const int column = titles(view).indexOf(title);
    QStringList out;
    for (int r = 0; column >= 0 && r < view->model()->rowCount(); ++r)
        out.append(view->model()->index(r, column).data().toString());
    return out;
}

QString detail(QWidget* screen, const char* name) { return BoardFixture::item<QLabel>(screen, name)->text(); }

void clickTitle(db::DbGrid* g, const QString& title) {
    QHeaderView* header = g->horizontalHeader();
    const int logical = titles(g).indexOf(title);
    QVERIFY(logical >= 0);
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The visitor on the ads hub, come from the main screen's ads tile.
void onHub(BoardFixture& f) {
    f.board->start();
    BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image2"));
}

// The visitor on a screen reached from the hub by its tile.
QWidget* reach(BoardFixture& f, const QString& screen) {
    onHub(f);
    if (screen == QLatin1String("Form16"))
        return f.board->adsHub;
    BoardFixture::click(screen == QLatin1String("Form3") ? BoardFixture::item(f.board->adsHub, "Image1")
                                                         : BoardFixture::item(f.board->adsHub, "Image3"));
    return f.screen(screen);
}

}  // namespace

class TestAdsBoard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void theTilesAndButtonsMoveBetweenTheThreeScreens() {
        BoardFixture f(adsBoard());
        onHub(f);
        QVERIFY(f.board->adsHub->isVisible());
        QVERIFY(!f.board->mainScreen->isVisible());
        const struct {
            scene::Item* from;
            QWidget* shows;
        } walk[] = {
            {BoardFixture::item(f.board->adsHub, "Image1"), f.board->adsTable},
            {BoardFixture::item(f.board->adsTable, "Button1"), f.board->adsHub},
            {BoardFixture::item(f.board->adsHub, "Image3"), f.board->crossingBoard},
            {BoardFixture::item(f.board->crossingBoard, "Button1"), f.board->adsHub},
            {BoardFixture::item(f.board->adsHub, "Button1"), f.board->mainScreen},
        };
        for (const auto& step : walk) {
            BoardFixture::click(step.from);
            QCOMPARE(f.visibleScreens(), QList<QWidget*>{step.shows});
        }
        // The caption bar's close button leads back one level, and the program goes on.
        for (QWidget* s : {static_cast<QWidget*>(f.board->adsTable), static_cast<QWidget*>(f.board->crossingBoard)}) {
            f.board->mainScreen->hide();
            s->show();
            QVERIFY(s->close());
            QCOMPARE(f.visibleScreens(), QList<QWidget*>{f.board->adsHub});
            QVERIFY(f.board->adsHub->close());
            QCOMPARE(f.visibleScreens(), QList<QWidget*>{f.board->mainScreen});
        }
        QCOMPARE(f.quits, 0);
    }

    void theGridsShowTheirTablesVisibleFields() {
        BoardFixture f(adsBoard());
        QCOMPARE(titles(grid(f.board->adsTable)), (QStringList{"Категория", "Тема", "Дата"}));
        QCOMPARE(shown(grid(f.board->adsTable), "Тема"),
                 (QStringList{"Велосипед", "Автомобиль", "Диван", "Гараж", "Котёнок"}));
        QCOMPARE(titles(grid(f.board->crossingBoard)), QStringList{"Наименование"});
        QCOMPARE(shown(grid(f.board->crossingBoard), "Наименование"),
                 (QStringList{"Книга «Идиот»", "Коляска", "Атлас"}));
    }

    void theDetailsFollowTheGridsCurrentRow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");  // DBText1, DBText2, ...
        QTest::newRow("ad at midnight: the date alone")
            << "Form3" << 0
            << QStringList{
                   "Продам", "Велосипед", "Иван", "Ленина, 1", "41-00-01", "01.03.2011", "Почти новый велосипед"};
        QTest::newRow("ad with a time of day") << "Form3" << 1 << QStringList{"Куплю",
                                                                              "Автомобиль",
                                                                              "Пётр",
                                                                              "Ленина, 1",
                                                                              "41-00-01",
                                                                              "15.02.2011 14:30:00",
                                                                              "Куплю АВТОМОБИЛЬ недорого"};
        QTest::newRow("ad without text") << "Form3" << 3 << QStringList{"Меняю",    "Гараж",      "Олег", "Ленина, 1",
                                                                        "41-00-01", "05.01.2011", ""};
        QTest::newRow("offer") << "Form17" << 0
                               << QStringList{"Книга «Идиот»", "Мира, 2", "41-00-02", "reader@vestograd.test",
                                              "Роман Достоевского, КНИГА в мягкой обложке"};
        QTest::newRow("offer without description")
            << "Form17" << 2 << QStringList{"Атлас", "Мира, 2", "41-00-02", "", ""};
    }
    void theDetailsFollowTheGridsCurrentRow() {
        QFETCH(QString, screen);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        BoardFixture f(adsBoard());
        QWidget* s = reach(f, screen);
        db::DbGrid* g = grid(s);
        g->setFocus();
        for (int i = 0; i < row; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(detail(s, qPrintable(QStringLiteral("DBText%1").arg(i + 1))), texts[i]);
    }

    // Each step types (or, with a leading '-', deletes) characters; the grid narrows and widens at every one.
    void theLiveFilterFollowsEveryKeystroke_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("ads: narrowing and widening, case ignored, Ё as Е")
            << "Form3"
            << "Тема" << QStringList{"в", "ЕЛ", "-3", "детс", "ж", "-1", "-4", "Ё", "-1"}
            << QList<QStringList>{{"Велосипед", "Автомобиль", "Диван"},
                                  {"Велосипед", "Диван"},
                                  {"Велосипед", "Автомобиль", "Диван", "Гараж", "Котёнок"},
                                  {"Диван"},
                                  {},
                                  {"Диван"},
                                  {"Велосипед", "Автомобиль", "Диван", "Гараж", "Котёнок"},
                                  {"Велосипед", "Автомобиль", "Диван", "Котёнок"},
                                  {"Велосипед", "Автомобиль", "Диван", "Гараж", "Котёнок"}};
        QTest::newRow("ads: apostrophe and upper case")
            << "Form3"
            << "Тема" << QStringList{"O'М", "-3", "АВТО"}
            << QList<QStringList>{
                   {"Котёнок"}, {"Велосипед", "Автомобиль", "Диван", "Гараж", "Котёнок"}, {"Автомобиль"}};
        QTest::newRow("ads: a word no row contains") << "Form3"
                                                     << "Тема" << QStringList{"самолёт"} << QList<QStringList>{{}};
        QTest::newRow("crossing: by description")
            << "Form17"
            << "Наименование" << QStringList{"книга", "-5", "почти", "-5", "самолёт"}
            << QList<QStringList>{{"Книга «Идиот»"},
                                  {"Книга «Идиот»", "Коляска", "Атлас"},
                                  {"Коляска"},
                                  {"Книга «Идиот»", "Коляска", "Атлас"},
                                  {}};
    }
    void theLiveFilterFollowsEveryKeystroke() {
        QFETCH(QString, screen);
        QFETCH(QString, column);
        QFETCH(QStringList, steps);
        QFETCH(QList<QStringList>, rows);
        BoardFixture f(adsBoard());
        QWidget* s = reach(f, screen);
        QLineEdit* edit = box(s);
        edit->setFocus();
        for (int i = 0; i < steps.size(); ++i) {
            if (steps[i].startsWith(QLatin1Char('-')))
                for (int n = steps[i].mid(1).toInt(); n > 0; --n)
                    QTest::keyClick(edit, Qt::Key_Backspace);
            else
                type(edit, steps[i]);
            QCOMPARE(shown(grid(s), column), rows[i]);
            // The details show the first remaining row, or nothing.
            QCOMPARE(detail(s, "DBText1"),
                     rows[i].isEmpty() ? QString() : shown(grid(s), titles(grid(s)).first()).first());
        }
        QVERIFY(f.errors.isEmpty());
        QVERIFY(!f.board->resultsWindow->isVisible());
    }

    void aTextSetByTheProgramFiltersToo() {
        BoardFixture f(adsBoard());
        box(f.board->adsTable)->setText(QStringLiteral("недорого"));
        QCOMPARE(shown(grid(f.board->adsTable), "Тема"), QStringList{"Автомобиль"});
        box(f.board->crossingBoard)->setText(QStringLiteral("коляска"));
        QCOMPARE(shown(grid(f.board->crossingBoard), "Наименование"), QStringList{"Коляска"});
    }

    void theHubsBoxFiltersNothing() {
        BoardFixture f(adsBoard());
        onHub(f);
        type(box(f.board->adsHub), QStringLiteral("велосипед"));
        QCOMPARE(box(f.board->adsHub)->text(), QStringLiteral("велосипед"));
        QCOMPARE(f.board->dataModule->tables.ads.dataSet->rowCount(), 5);
        QVERIFY(!f.board->resultsWindow->isVisible());
    }

    // Enter with a word, or with an empty box, on each of the three boxes; the box may
    // hold a live filter first.
    void enterSearchesIntoTheResultsWindowAndEmptiesTheBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("resultTitles");
        QTest::addColumn<QString>("resultColumn");
        QTest::addColumn<QStringList>("results");
        const QStringList adTitles{"Категория", "Тема", "Контактное лицо", "Адрес", "Телефон", "Дата", "Описание"};
        const QStringList offerTitles{"Код", "Наименование", "Адрес", "Телефон", "Электронный ящик", "Характеристика"};
        QTest::newRow("hub, a word") << "Form16"
                                     << "велосипед" << adTitles << "Тема" << QStringList{"Велосипед", "Диван"};
        QTest::newRow("hub, empty: every ad with a text")
            << "Form16"
            << "" << adTitles << "Тема" << QStringList{"Велосипед", "Автомобиль", "Диван", "Котёнок"};
        QTest::newRow("hub, a word no ad contains") << "Form16"
                                                    << "самолёт" << adTitles << "Тема" << QStringList{};
        QTest::newRow("ads table, a word") << "Form3"
                                           << "АВТОМОБИЛЬ" << adTitles << "Тема" << QStringList{"Автомобиль"};
        QTest::newRow("ads table, empty")
            << "Form3"
            << "" << adTitles << "Тема" << QStringList{"Велосипед", "Автомобиль", "Диван", "Котёнок"};
        QTest::newRow("ads table, apostrophe") << "Form3"
                                               << "o'м" << adTitles << "Тема" << QStringList{"Котёнок"};
        QTest::newRow("crossing, a word: every column, Код too") << "Form17"
                                                                 << "почти" << offerTitles << "Код" << QStringList{"8"};
        QTest::newRow("crossing, empty") << "Form17"
                                         << "" << offerTitles << "Наименование"
                                         << QStringList{"Книга «Идиот»", "Коляска"};
    }
    void enterSearchesIntoTheResultsWindowAndEmptiesTheBox() {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QStringList, resultTitles);
        QFETCH(QString, resultColumn);
        QFETCH(QStringList, results);
        BoardFixture f(adsBoard());
        QWidget* s = reach(f, screen);
        QLineEdit* edit = box(s);
        edit->setFocus();
        type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(f.errors.isEmpty());
        QVERIFY(f.board->resultsWindow->isVisible());
        QCOMPARE(titles(grid(f.board->resultsWindow)), resultTitles);
        QCOMPARE(shown(grid(f.board->resultsWindow), resultColumn), results);
        QCOMPARE(edit->text(), QString());
        // The screen stays underneath, its own grid showing every row again.
        QVERIFY(s->isVisible());
        if (s != f.board->adsHub)
            QCOMPARE(grid(s)->model()->rowCount(), screen == QLatin1String("Form3") ? 5 : 3);
    }

    void aSecondSearchReplacesTheRowsOfTheOpenResultsWindow() {
        BoardFixture f(adsBoard());
        QWidget* table = reach(f, QStringLiteral("Form3"));
        type(box(table), QStringLiteral("диван"));
        QTest::keyClick(box(table), Qt::Key_Enter);  // the keypad's Enter
        QCOMPARE(shown(grid(f.board->resultsWindow), "Тема"), QStringList{"Диван"});
        const QPoint place(140, 90);
        f.board->resultsWindow->move(place);
        BoardFixture::click(BoardFixture::item(table, "Button1"));
        QVERIFY(f.board->resultsWindow->isVisible());  // leaving the screen leaves the results open
        type(box(f.board->adsHub), QStringLiteral("ёлочный"));
        QTest::keyClick(box(f.board->adsHub), Qt::Key_Return);
        QVERIFY(f.board->resultsWindow->isVisible());
        QCOMPARE(f.board->resultsWindow->pos(), place);
        QCOMPARE(shown(grid(f.board->resultsWindow), "Тема"), QStringList{"Котёнок"});
        // A crossing search takes the window over with its own columns.
        BoardFixture::click(BoardFixture::item(f.board->adsHub, "Image3"));
        type(box(f.board->crossingBoard), QStringLiteral("книга"));
        QTest::keyClick(box(f.board->crossingBoard), Qt::Key_Return);
        QCOMPARE(shown(grid(f.board->resultsWindow), "Наименование"), QStringList{"Книга «Идиот»"});
    }

    // The catalogue file is gone when the search reads it afresh: the failure is shown,
    // the results window keeps what it showed and the box keeps its text.
    void aFailedSearchLeavesTheResultsWindowAndTheBoxAsTheyWere_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("resultsOpen");
        QTest::newRow("hub, results closed") << "Form16" << false;
        QTest::newRow("ads table, results closed") << "Form3" << false;
        QTest::newRow("crossing, results closed") << "Form17" << false;
        QTest::newRow("crossing, results open") << "Form17" << true;
    }
    void aFailedSearchLeavesTheResultsWindowAndTheBoxAsTheyWere() {
        QFETCH(QString, screen);
        QFETCH(bool, resultsOpen);
        BoardFixture f(adsBoard());
        QWidget* s = reach(f, screen);
        db::DataSource* before = grid(f.board->resultsWindow)->dataSource();
        if (resultsOpen) {
            // An earlier ads search from the hub still on show.
            BoardFixture::click(BoardFixture::item(s, "Button1"));
            QTest::keyClick(box(f.board->adsHub), Qt::Key_Return);
            before = grid(f.board->resultsWindow)->dataSource();
            QCOMPARE(before, f.board->dataModule->tables.ads.querySource);
            BoardFixture::click(BoardFixture::item(f.board->adsHub, "Image3"));
        }
        QVERIFY(QFile::remove(f.workingDirectory.catalogue()));
        type(box(s), QStringLiteral("диван"));
        const int filtered = s == f.board->adsHub ? 0 : grid(s)->model()->rowCount();
        QTest::keyClick(box(s), Qt::Key_Return);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().contains(QStringLiteral("fbase.mdb")));
        QCOMPARE(f.board->resultsWindow->isVisible(), resultsOpen);
        QCOMPARE(grid(f.board->resultsWindow)->dataSource(), before);
        if (resultsOpen)
            QCOMPARE(shown(grid(f.board->resultsWindow), "Тема").size(), 4);
        QCOMPARE(box(s)->text(), QStringLiteral("диван"));
        if (s != f.board->adsHub)
            QCOMPARE(grid(s)->model()->rowCount(), filtered);
    }

    void aClickOnATitleSortsAscendingAndASecondChangesNothing_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("ads by subject") << "Form3"
                                        << ""
                                        << "Тема"
                                        << QStringList{"Автомобиль", "Велосипед", "Гараж", "Диван", "Котёнок"};
        QTest::newRow("ads by date, with a filter in force")
            << "Form3"
            << "о"
            << "Дата" << QStringList{"31.12.2010", "20.01.2011", "15.02.2011 14:30:00", "01.03.2011"};
        QTest::newRow("crossing by name") << "Form17"
                                          << ""
                                          << "Наименование" << QStringList{"Атлас", "Книга «Идиот»", "Коляска"};
    }
    void aClickOnATitleSortsAscendingAndASecondChangesNothing() {
        QFETCH(QString, screen);
        QFETCH(QString, filter);
        QFETCH(QString, title);
        QFETCH(QStringList, sorted);
        BoardFixture f(adsBoard());
        QWidget* s = reach(f, screen);
        type(box(s), filter);
        for (int click = 0; click < 2; ++click) {
            clickTitle(grid(s), title);
            QCOMPARE(shown(grid(s), title), sorted);
            QCOMPARE(box(s)->text(), filter);
        }
        QVERIFY(f.errors.isEmpty());
    }

    void leavingAndComingBackKeepsTheBoxTheFilterTheOrderAndTheCurrentRow() {
        BoardFixture f(adsBoard());
        QWidget* table = reach(f, QStringLiteral("Form3"));
        type(box(table), QStringLiteral("велосипед"));
        clickTitle(grid(table), QStringLiteral("Тема"));
        grid(table)->setFocus();
        QTest::keyClick(grid(table), Qt::Key_Down);
        QCOMPARE(detail(table, "DBText2"), QStringLiteral("Диван"));
        type(box(f.board->adsHub), QStringLiteral("не найдено"));

        BoardFixture::click(BoardFixture::item(table, "Button1"));
        BoardFixture::click(BoardFixture::item(f.board->adsHub, "Button1"));
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image2"));
        QCOMPARE(box(f.board->adsHub)->text(), QStringLiteral("не найдено"));
        BoardFixture::click(BoardFixture::item(f.board->adsHub, "Image1"));

        QVERIFY(table->isVisible());
        QCOMPARE(box(table)->text(), QStringLiteral("велосипед"));
        QCOMPARE(shown(grid(table), "Тема"), (QStringList{"Велосипед", "Диван"}));
        QCOMPARE(detail(table, "DBText2"), QStringLiteral("Диван"));
        QCOMPARE(grid(table)->currentIndex().row(), 1);
    }

    void theFocusGoesToTheGridOnTheBrowsersAndToTheBoxOnTheHub() {
        BoardFixture f(adsBoard());
        onHub(f);
        QVERIFY(QTest::qWaitForWindowActive(f.board->adsHub));
        QCOMPARE(QApplication::focusWidget(), box(f.board->adsHub));
        // Focused, the box shows no hint; the browsers' boxes, unfocused, show theirs.
        QVERIFY(box(f.board->adsHub)->placeholderText().isEmpty());
        for (const char* s : {"Form3", "Form17"}) {
            QWidget* browser = f.screen(QLatin1String(s));
            f.board->adsHub->hide();
            browser->show();
            browser->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(browser));
            QCOMPARE(QApplication::focusWidget(), grid(browser));
            QCOMPARE(box(browser)->placeholderText(), QStringLiteral("Введите слово для поиска..."));
            browser->hide();
        }
        QCOMPARE(box(f.board->adsHub)->placeholderText(), QStringLiteral("Быстрый поиск по базе..."));
    }

    void everyControlAVisitorUsesHasAnAccessibleName() {
        BoardFixture f(adsBoard());
        const struct {
            QWidget* control;
            const char* name;
        } controls[] = {
            {box(f.board->adsHub), "Быстрый поиск по базе..."},
            {BoardFixture::item(f.board->adsHub, "Button1"), "Вернуться"},
            {BoardFixture::item(f.board->adsHub, "Image1"), "Все объявления нашего города"},
            {BoardFixture::item(f.board->adsHub, "Image3"), "Book-crossing Thing-crossing"},
            {box(f.board->adsTable), "Введите слово для поиска..."},
            {BoardFixture::item(f.board->adsTable, "Button1"), "Закрыть таблицу"},
            {grid(f.board->adsTable), "Все объявления нашего города"},
            {box(f.board->crossingBoard), "Введите слово для поиска..."},
            {BoardFixture::item(f.board->crossingBoard, "Button1"), "Закрыть таблицу"},
            {grid(f.board->crossingBoard), "Book-crossing & Thing-crossing"},
        };
        for (const auto& c : controls)
            QCOMPARE(c.control->accessibleName(), QString::fromUtf8(c.name));
    }
};

VESTOGRAD_TEST_MAIN(TestAdsBoard)
#include "test_ads_board.moc"
