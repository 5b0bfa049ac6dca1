// What a grid says in its empty area: that a filter or a search found nothing, or which text
// it showed the rows for when the visitor typed with the other keyboard layout on.

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "ScreenDriver.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "screens/ResultsWindow.h"
#include "screens/Search.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using fixture::text;

namespace {

fixture::Catalogue catalogue() {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.org(3, text("Ромашка"), text("цветы «Ромашка»"));
    c.org(4, text("Ёжик и Ко"), text("ЁЛКИ, гирлянды"));
    return c;
}

db::DbGrid* grid(QWidget* window) { return BoardFixture::item<db::DbGrid>(window, "DBGrid1"); }

// Pixels in `rect` of the viewport darker than mid grey: the ink of a line of text.
int inkIn(db::DbGrid* g, QRect rect) {
    const QImage image = g->viewport()->grab().toImage();
    int ink = 0;
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

}  // namespace

class TestSearchNotices : public QObject {
    Q_OBJECT
private slots:
    void theLiveFilterSaysWhatItFound_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("notice");
        QTest::newRow("as typed") << "цветы" << QStringList{"Ромашка"} << "";
        QTest::newRow("е for Ё") << "елки, гир" << QStringList{"Ёжик и Ко"} << "";
        QTest::newRow("Latin layout") << "wdtns" << QStringList{"Ромашка"} << "Показаны результаты для «цветы»";
        QTest::newRow("nothing") << "самолёт" << QStringList{} << "Ничего не найдено";
        QTest::newRow("nothing in either layout") << "zzzz" << QStringList{} << "Ничего не найдено";
    }
    void theLiveFilterSaysWhatItFound() {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFETCH(QString, notice);
        BoardFixture f(catalogue());
        QWidget* form = f.screen(QStringLiteral("Form6"));
        form->show();
        auto* box = BoardFixture::item<QLineEdit>(form, "Edit2");
        box->setFocus();
        driver::type(box, typed);
        QCOMPARE(driver::column(grid(form), QStringLiteral("Организация")), names);
        QCOMPARE(grid(form)->emptyAreaText(), notice);
        // An emptied box shows every row and says nothing.
        box->clear();
        QCOMPARE(grid(form)->emptyAreaText(), QString());
        QVERIFY(grid(form)->model()->rowCount() > 0);
    }

    void aSearchSaysWhatItFoundInTheResultsWindow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("notice");
        QTest::newRow("as typed") << "цветы" << 1 << "";
        QTest::newRow("Latin layout") << "wdtns" << 1 << "Показаны результаты для «цветы»";
        QTest::newRow("Latin layout, nothing either way") << "ckfdf" << 0 << "Ничего не найдено";
        QTest::newRow("nothing") << "самолёт" << 0 << "Ничего не найдено";
    }
    void aSearchSaysWhatItFoundInTheResultsWindow() {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(QString, notice);
        BoardFixture f(catalogue());
        QLineEdit box(typed);
        screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                   *f.board->resultsWindow);
        QWidget* w = f.board->resultsWindow;
        QVERIFY(w->isVisible());
        QCOMPARE(grid(w)->model()->rowCount(), rows);
        QCOMPARE(grid(w)->emptyAreaText(), notice);
        // The next search says its own.
        box.setText(QStringLiteral("гирлянды"));
        screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                   *f.board->resultsWindow);
        QCOMPARE(grid(w)->emptyAreaText(), QString());
    }

    // A screen reader reads the notice and the count as the grid's description (the board's own
    // end-to-end test hears of each change over AT-SPI).
    void aScreenReaderReadsTheNotice() {
        BoardFixture f(catalogue());
        db::DbGrid* g = grid(f.board->resultsWindow);
        QLineEdit box;
        for (const auto& [typed, notice] :
             {std::pair{"самолёт", "Ничего не найдено"},
              std::pair{"wdtns", "Показаны результаты для «цветы». Найдено 1 организация"},
              std::pair{"цветы", "Найдено 1 организация"}}) {
            box.setText(QString::fromUtf8(typed));
            screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                       *f.board->resultsWindow);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(g);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Description), QString::fromUtf8(notice));
        }
    }

    void theNoticeIsDrawnInTheGridsEmptyArea() {
        BoardFixture f(catalogue());
        QLineEdit box(QStringLiteral("самолёт"));
        screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                   *f.board->resultsWindow);
        db::DbGrid* g = grid(f.board->resultsWindow);
        const QRect band = g->emptyAreaTextRect();
        QVERIFY(g->viewport()->rect().contains(band));
        QVERIFY(inkIn(g, band) > 50);
        g->setEmptyAreaText(QString());
        QCOMPARE(inkIn(g, band), 0);

        // Below the rows that were found, never over them.
        box.setText(QStringLiteral("wdtns"));
        screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                   *f.board->resultsWindow);
        const QRect below = g->emptyAreaTextRect();
        QVERIFY(below.top() >= g->rowViewportPosition(0) + g->rowHeight(0));
        QVERIFY(inkIn(g, below) > 50);
    }

    void rowsThatFillTheGridKeepTheNoticeInSight() {
        fixture::Catalogue c = catalogue();
        for (int i = 0; i < 60; ++i)
            c.org(100 + i, text(("Цветы №" + std::to_string(i)).c_str()), text("цветы"));
        BoardFixture f(c);
        QLineEdit box(QStringLiteral("wdtns"));
        screens::searchIntoResults(f.board->dataModule->tables.organisations, QStringLiteral("Деятельность"), box,
                                   *f.board->resultsWindow);
        db::DbGrid* g = grid(f.board->resultsWindow);
        QCOMPARE(g->model()->rowCount(), 61);
        const QRect band = g->emptyAreaTextRect();
        QVERIFY(g->viewport()->rect().contains(band));
        QVERIFY(inkIn(g, band) > 50);
    }
};

VESTOGRAD_TEST_MAIN(TestSearchNotices)
#include "test_search_notices.moc"
