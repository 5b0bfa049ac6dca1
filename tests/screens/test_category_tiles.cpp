// The main screen's category tiles over the demo catalogue: each searches the organisations
// whose activity holds any of its words and shows them in the results window.

#include <QAccessible>
#include <QFile>
#include <QTest>

#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/jet/Writer.h"
#include "platform/scene/Accessible.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "tools/CatalogueSource.h"

namespace {

// The design numbers of the fourteen tiles, in the grid's order.
const int tileNumbers[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};

void useDemoCatalogue(BoardFixture& f, bool categoryTiles) {
    f.board.reset();
    jet::writeDatabase(std::filesystem::path(f.workingDirectory.catalogue().toStdU16String()),
                       fbase::readCatalogueSources(VESTOGRAD_DEMO_DIR),
                       jet::WriteOptions{f.settings().DatabasePassword.toStdString()});
    f.restartWith([&](app::Settings& s) { s.CategoryTiles = categoryTiles; });
}

QString activity(const db::DataSet& set, int row) {
    return set.displayText(row, set.fieldIndex(QString::fromUtf8(schema::org::activity)));
}

bool holdsAny(QString text, const QStringList& words) {
    text = text.toLower().replace(u'ё', u'е');
    for (QString w : words)
        if (text.contains(w.toLower().replace(u'ё', u'е')))
            return true;
    return false;
}

db::DbGrid* resultsGrid(BoardFixture& f) { return BoardFixture::item<db::DbGrid>(f.board->resultsWindow, "DBGrid1"); }

}  // namespace

class TestCategoryTiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void eachTileFindsTheOrganisationsOfItsWords_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(tileNumbers)); ++i)
            QTest::newRow(qPrintable(app::Settings::categoryKeys()[i])) << i;
    }
    void eachTileFindsTheOrganisationsOfItsWords() {
        QFETCH(int, index);
        BoardFixture f;
        useDemoCatalogue(f, true);
        f.board->start();
        const QStringList words = f.settings().CategoryWords[index];
        BoardFixture::click(
            BoardFixture::item(f.board->mainScreen, qPrintable(QStringLiteral("Image%1").arg(tileNumbers[index]))));
        QVERIFY(f.errors.isEmpty());
        QVERIFY(f.board->resultsWindow->isVisible());
        QVERIFY(f.board->mainScreen->isVisible());

        // Every organisation of the catalogue whose activity holds one of the words, and no other.
        const db::DataSet& all = *f.board->dataModule->tables.organisations.dataSet;
        QStringList expected;
        for (int r = 0; r < all.rowCount(); ++r)
            if (holdsAny(activity(all, r), words))
                expected.append(all.displayText(r, all.fieldIndex(QString::fromUtf8(schema::org::name))));
        db::DbGrid* grid = resultsGrid(f);
        QCOMPARE(grid->dataSource(), f.board->dataModule->tables.organisations.querySource);
        const db::DataSet& found = *f.board->dataModule->tables.organisations.query;
        QStringList got;
        for (int r = 0; r < found.rowCount(); ++r)
            got.append(found.displayText(r, found.fieldIndex(QString::fromUtf8(schema::org::name))));
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        QVERIFY2(!got.isEmpty(), "the demo catalogue has organisations for every tile");
        QCOMPARE(got, expected);
        QCOMPARE(grid->emptyAreaText(), QString());
        // Pictures of each tile's results for a person to look at.
        if (const QString dir = qEnvironmentVariable("CATEGORY_SHOTS"); !dir.isEmpty())
            QVERIFY(f.board->resultsWindow->grab().save(
                QStringLiteral("%1/%2.png").arg(dir, app::Settings::categoryKeys()[index])));
    }

    void aTileOfWordsNoActivityHoldsSaysNothingWasFound() {
        BoardFixture f;
        f.board.reset();
        f.restartWith([](app::Settings& s) {
            s.CategoryTiles = true;
            s.CategoryWords[0] = QStringList{QStringLiteral("планетарий")};
        });
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image3"));
        QVERIFY(f.board->resultsWindow->isVisible());
        QCOMPARE(resultsGrid(f)->model()->rowCount(), 0);
        QCOMPARE(resultsGrid(f)->emptyAreaText(), QStringLiteral("Ничего не найдено"));
    }

    // A screen reader presses a tile by its action, outside any input event: the failure still
    // reaches the error box, and nothing unwinds into the caller.
    void aFailedTileSearchIsShownWhateverPressedIt_data() {
        QTest::addColumn<bool>("byAccessibleAction");
        QTest::newRow("click") << false;
        QTest::newRow("accessible press") << true;
    }
    void aFailedTileSearchIsShownWhateverPressedIt() {
        QFETCH(bool, byAccessibleAction);
        scene::installAccessibility();
        BoardFixture f;
        useDemoCatalogue(f, true);
        f.board->start();
        QVERIFY(QFile::remove(f.workingDirectory.catalogue()));
        auto* tile = BoardFixture::item(f.board->mainScreen, "Image3");
        if (byAccessibleAction) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tile);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            BoardFixture::click(tile);
        }
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().contains(QStringLiteral("fbase.mdb")));
        QVERIFY(!f.board->resultsWindow->isVisible());
    }

    void withoutTheSettingTheTilesOnlyGlow() {
        BoardFixture f;
        useDemoCatalogue(f, false);
        f.board->start();
        for (int n : tileNumbers)
            BoardFixture::click(BoardFixture::item(f.board->mainScreen, qPrintable(QStringLiteral("Image%1").arg(n))));
        QVERIFY(!f.board->resultsWindow->isVisible());
        QVERIFY(!f.board->dataModule->tables.organisations.query->isOpen());
    }
};

VESTOGRAD_TEST_MAIN(TestCategoryTiles)
#include "test_category_tiles.moc"
