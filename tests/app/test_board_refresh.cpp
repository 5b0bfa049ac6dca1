// The catalogue refresh on the whole board: the main screen's status labels, the rows
// the screens read afterwards, the results window, and when Timer2 stops.

#include <QDir>
#include <QLineEdit>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "data/CatalogueRefresh.h"
#include "data/DataModule.h"
#include "data/RefreshSchedule.h"
#include "platform/db/Connection.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/scene/Shapes.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "screens/Search.h"
#include "screens/SearchBox.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "tests/RefusedThreads.h"

using Outcome = data::CatalogueRefresh::Outcome;

Q_DECLARE_METATYPE(HttpAnswer)

namespace {

const QString password = settings::Settings::defaults().DatabasePassword;

QByteArray catalogueOf(const fixture::Catalogue& c) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.mdb"));
    c.write(file, password.toStdString());
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray oneOrganisation(const char* name) {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.table(schema::org::table).rows.clear();
    c.table(schema::servicePrice::table).rows.clear();
    c.org(7, fixture::text(name), fixture::text("всё"));
    return catalogueOf(c);
}

QByteArray twoOrganisations(const char* first, const char* second) {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.table(schema::org::table).rows.clear();
    c.table(schema::servicePrice::table).rows.clear();
    c.org(7, fixture::text(first), fixture::text("всё"));
    c.org(8, fixture::text(second), fixture::text("всё"));
    return catalogueOf(c);
}

const QStringList oldOrganisations{"Аптека «Здоровье»", "Ёлочка"};

QByteArray readFile(const QString& name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void fireTimer(QTimer* timer) {
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

struct RefreshBoard : BoardFixture {
    screens::MainScreen* form() const { return board->mainScreen; }
    scene::Text* status(const char* name) const { return BoardFixture::item<scene::Text>(form(), name); }
    QString label1() const { return status("Label1")->text(); }
    QString label2() const { return status("Label2")->text(); }
    QTimer* timer2() const { return board->refreshSchedule->findChild<QTimer*>(QStringLiteral("Timer2")); }

    // One tick of Timer2, followed to the refresh's end.
    Outcome tick() {
        QSignalSpy done(board->refresh, &data::CatalogueRefresh::finished);
        fireTimer(timer2());
        if (done.isEmpty() && !done.wait(20000))
            qFatal("the refresh did not end");
        return done[0][0].value<Outcome>();
    }

    QStringList organisations() const {
        db::TableDataSet* tel = board->dataModule->tables.organisations.dataSet;
        QStringList names;
        for (int row = 0; row < tel->rowCount(); ++row)
            names << tel->displayText(row, tel->fieldIndex(QString::fromUtf8(schema::org::name)));
        return names;
    }

    // Enter in an organisation search box: the results window shows its rows.
    int searchIntoResults(const QString& text) {
        QLineEdit box(text);
        data::DataModule& m = *board->dataModule;
        screens::searchIntoResults(m.tables.organisations, QString::fromUtf8(schema::org::name), box,
                                   *board->resultsWindow);
        return resultRows();
    }
    int resultRows() const {
        return BoardFixture::item<db::DbGrid>(board->resultsWindow, "DBGrid1")->model()->rowCount();
    }

    // As an operator replaces it: a complete file renamed over the old one.
    void replaceCatalogue(const QByteArray& bytes) {
        QSaveFile file(workingDirectory.catalogue());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        if (!file.commit())
            qFatal("cannot replace the catalogue");
    }

    QStringList dataFiles() const {
        return QDir(workingDirectory.path() + QStringLiteral("/data")).entryList(QDir::Files);
    }
};

}  // namespace

class TestBoardRefresh : public QObject {
    Q_OBJECT
private slots:
    void theFirstTickInstallsTheNewCatalogueAndDatesTheStatus_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<QString>("status");
        QTest::newRow("23 October") << QDate(2010, 10, 23) << true << "Обновление за Октябрь, 23";
        QTest::newRow("5 October") << QDate(2010, 10, 5) << true << "Обновление за Октябрь, 05";
        QTest::newRow("1 January, another screen shown") << QDate(2011, 1, 1) << false << "Обновление за Январь, 01";
        QTest::newRow("28 September, the longest month") << QDate(2010, 9, 28) << true << "Обновление за Сентябрь, 28";
    }
    void theFirstTickInstallsTheNewCatalogueAndDatesTheStatus() {
        QFETCH(QDate, today);
        QFETCH(bool, mainShown);
        QFETCH(QString, status);
        RefreshBoard f;
        ui::setClock([today] { return QDateTime(today, QTime(9, 30)); });
        const QByteArray fresh = oneOrganisation("Новая организация");
        f.updateServer.answerWith({200, fresh, {}});
        f.board->start();
        if (!mainShown)
            BoardFixture::click(BoardFixture::item(f.form(), "Image1"));
        QCOMPARE(f.form()->isVisible(), mainShown);

        // Until the first tick, five seconds after creation, nothing is asked.
        QCoreApplication::processEvents();
        QVERIFY(f.updateServer.requests.isEmpty());
        QCOMPARE(f.label2(), QStringLiteral("Поиск обновлений"));
        QCOMPARE(f.searchIntoResults(QStringLiteral("Аптека")), 1);

        QCOMPARE(f.tick(), Outcome::Updated);
        QCOMPARE(f.label2(), status);
        QVERIFY(QFontMetrics(f.status("Label2")->font()).horizontalAdvance(status) <= f.status("Label2")->width());
        QCOMPARE(f.label1(), QString());
        if (const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS"); !dir.isEmpty() && mainShown)
            QVERIFY(f.form()->grab().save(QDir(dir).filePath(QStringLiteral("Form1-updated.png"))));
        QVERIFY(!f.timer2()->isActive());
        QCOMPARE(f.organisations(), QStringList{"Новая организация"});
        // The results window shows the same search over the new rows: none has "Аптека".
        QVERIFY(f.board->dataModule->tables.organisations.query->isOpen());
        QCOMPARE(f.resultRows(), 0);
        QCOMPARE(f.searchIntoResults(QStringLiteral("Новая")), 1);
        QVERIFY(readFile(f.workingDirectory.catalogue()) == fresh);
        QCOMPARE(f.dataFiles(), QStringList{"fbase.mdb"});
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(f.updateServer.requests.size(), 1);
    }

    void aFailedDownloadReopensTheOldCatalogueAndSaysSo_data() {
        QTest::addColumn<HttpAnswer>("answer");
        const QByteArray fresh = oneOrganisation("Новая организация");
        QTest::newRow("404") << HttpAnswer{404, "<html>Not found</html>", {}};
        QTest::newRow("500") << HttpAnswer{500, "<html>Server error</html>", {}};
        QTest::newRow("an HTML page with 200") << HttpAnswer{200, "<html>Hello</html>", {}};
        QTest::newRow("a body shorter than its length") << HttpAnswer{200, fresh, {}, fresh.size() + 100};
        QTest::newRow("a reset mid-body") << HttpAnswer{200, fresh, {}, -1, fresh.size() / 3};
        // Every table and column is there, but the board could not open it as its catalogue.
        fixture::Catalogue numbers = fixture::smallCatalogue();
        jet::TableData& org = numbers.table(schema::org::table);
        org.columns[8] = jet::Column{schema::org::activity, jet::ColumnType::Long, 4};
        org.columns[8].fixedLength = true;
        for (jet::Row& row : org.rows)
            row[8] = std::int64_t(7);
        QTest::newRow("an activity column of numbers") << HttpAnswer{200, catalogueOf(numbers), {}};
    }
    void aFailedDownloadReopensTheOldCatalogueAndSaysSo() {
        QFETCH(HttpAnswer, answer);
        RefreshBoard f;
        f.updateServer.answerWith(answer);
        const QByteArray before = readFile(f.workingDirectory.catalogue());
        QCOMPARE(f.searchIntoResults(QStringLiteral("Ёлочка")), 1);

        QCOMPARE(f.tick(), Outcome::NotUpdated);
        QCOMPARE(f.label2(), QStringLiteral("Нет связи с сервером."));
        QCOMPARE(f.label1(), QString());
        QVERIFY(!f.timer2()->isActive());
        // No box: the status line is the only word of it.
        QCOMPARE(f.errors, QStringList());
        QVERIFY(readFile(f.workingDirectory.catalogue()) == before);
        QCOMPARE(f.dataFiles(), QStringList{"fbase.mdb"});
        // Nothing changed, so nothing was closed: the results window still shows its row.
        QCOMPARE(f.organisations(), oldOrganisations);
        QCOMPARE(f.resultRows(), 1);
    }

    // The visitor's search, run again over the new rows; the old rows never show once it is in.
    void anOpenResultsWindowKeepsItsSearchThroughAnInstallingRefresh() {
        RefreshBoard f;
        f.updateServer.answerWith(HttpAnswer{200, twoOrganisations("Ёлочка новая", "Ёлочка вторая")});
        QCOMPARE(f.searchIntoResults(QStringLiteral("Ёлочка")), 1);
        QCOMPARE(f.tick(), Outcome::Updated);
        QCOMPARE(f.resultRows(), 2);
        auto* grid = BoardFixture::item<db::DbGrid>(f.board->resultsWindow, "DBGrid1");
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << grid->model()->index(row, column).data().toString();
        QVERIFY2(shown.contains(QStringLiteral("Ёлочка вторая")), qPrintable(shown.join(u'|')));
    }

    // A 304 is the answer that the open catalogue is current: nothing is closed or read again.
    void aCurrentCatalogueReopensNothing() {
        RefreshBoard f;
        f.updateServer.answer = [](const HttpRequest& r) {
            return r.headers.contains("if-none-match")
                       ? HttpAnswer{304, {}}
                       : HttpAnswer{200, oneOrganisation("Новая организация"), {{"ETag", "\"v1\""}}};
        };
        QCOMPARE(f.tick(), Outcome::Updated);
        QCOMPARE(f.searchIntoResults(QStringLiteral("Новая")), 1);
        QSignalSpy closing(f.board->dataModule->connection, &db::Connection::closing);
        QSignalSpy reset(f.board->dataModule->tables.organisations.dataSet, &db::DataSet::opened);
        QCOMPARE(f.tick(), Outcome::Updated);
        QCOMPARE(f.updateServer.requests.size(), 2);
        QCOMPARE(closing.size(), 0);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.resultRows(), 1);
        QCOMPARE(f.organisations(), QStringList{"Новая организация"});
    }

    void aFilterAndAnOrderingOutlastTheRefresh_data() {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QStringList>("shown");
        fixture::Catalogue c = fixture::smallCatalogue();
        c.table(schema::org::table).rows.clear();
        c.table(schema::servicePrice::table).rows.clear();
        c.org(1, fixture::text("Яблоня"), fixture::text("лекарственные травы"))
            .org(2, fixture::text("Аптека"), fixture::text("Лекарства"))
            .org(3, fixture::text("Булочная"), fixture::text("хлеб"));
        QTest::newRow("a new catalogue") << HttpAnswer{200, catalogueOf(c), {}} << QStringList{"Аптека", "Яблоня"};
        QTest::newRow("a failed download") << HttpAnswer{404, {}, {}} << QStringList{"Аптека «Здоровье»"};
    }
    void aFilterAndAnOrderingOutlastTheRefresh() {
        QFETCH(HttpAnswer, answer);
        QFETCH(QStringList, shown);
        RefreshBoard f;
        f.updateServer.answerWith(answer);
        data::ColumnSort(f.board->dataModule->tables.organisations, QString::fromUtf8(schema::org::name));
        BoardFixture::item<QLineEdit>(f.board->organisationDirectory, "Edit2")->setText(QStringLiteral("ЛЕК"));
        QCOMPARE(f.organisations(), QStringList{"Аптека «Здоровье»"});

        f.tick();
        // The box still reads "ЛЕК" and the grid still answers to it, in the order last clicked.
        QCOMPARE(BoardFixture::item<QLineEdit>(f.board->organisationDirectory, "Edit2")->text(), QStringLiteral("ЛЕК"));
        QCOMPARE(f.organisations(), shown);
        QCOMPARE(f.errors, QStringList());
    }

    void offlineTheCatalogueAndTheResultsStayAsTheyWere() {
        RefreshBoard f;
        f.online = false;
        f.updateServer.answerWith({200, oneOrganisation("Новая организация"), {}});
        QCOMPARE(f.searchIntoResults(QStringLiteral("Ёлочка")), 1);

        QCOMPARE(f.tick(), Outcome::Offline);
        QCOMPARE(f.label2(), QStringLiteral("Поиск обновлений"));
        QCOMPARE(f.label1(), QString());
        QVERIFY(!f.timer2()->isActive());
        QVERIFY(f.updateServer.requests.isEmpty());
        QCOMPARE(f.organisations(), oldOrganisations);
        QCOMPARE(f.resultRows(), 1);
    }

    void aFailedReopenShowsTheBoxAndTheWholeRefreshRunsAgainLater_data() {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<bool>("onlineLater");
        fixture::Catalogue noRoutes = fixture::smallCatalogue();
        std::erase_if(noRoutes.tables, [](const jet::TableData& t) { return t.name == schema::routes::table; });
        QTest::newRow("not a catalogue, then a good download") << QByteArray(4096, 'x') << true;
        QTest::newRow("a table missing, then offline on the mended file") << catalogueOf(noRoutes) << false;
    }
    void aFailedReopenShowsTheBoxAndTheWholeRefreshRunsAgainLater() {
        QFETCH(QByteArray, broken);
        QFETCH(bool, onlineLater);
        RefreshBoard f;
        f.updateServer.answerWith({404, {}, {}});
        // The catalogue on disk was replaced by hand after start: the old one cannot be opened again.
        const QByteArray good = readFile(f.workingDirectory.catalogue());
        f.replaceCatalogue(broken);
        // A refused download leaves an open catalogue alone; closed, as an operator's tool or a
        // failed reopen leaves it, the refresh opens it again.
        f.board->dataModule->connection->close();
        // Ticks that come while the box is up start nothing and stack no second box.
        ui::setErrorPresenter([&f](const QString& message) {
            f.errors.append(message);
            fireTimer(f.timer2());
            fireTimer(f.timer2());
        });

        QCOMPARE(f.tick(), Outcome::ReopenFailed);
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(f.updateServer.requests.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("fbase.mdb")) || f.errors[0].contains(QStringLiteral("МУПАТП")),
                 qPrintable(f.errors[0]));
        QVERIFY2(!f.errors[0].contains(password), qPrintable(f.errors[0]));
        QCOMPARE(f.label2(), QStringLiteral("Поиск обновлений"));
        QVERIFY(f.timer2()->isActive());

        ui::setClock([] { return QDateTime(QDate(2010, 10, 23), QTime(9, 30)); });
        if (onlineLater) {
            // The next tick downloads again; a good catalogue from the server mends the board.
            f.updateServer.answerWith({200, oneOrganisation("Новая организация"), {}});
            QCOMPARE(f.tick(), Outcome::Updated);
            QCOMPARE(f.updateServer.requests.size(), 2);
            QCOMPARE(f.label2(), QStringLiteral("Обновление за Октябрь, 23"));
            QCOMPARE(f.organisations(), QStringList{"Новая организация"});
        } else {
            // Offline: the tables the failed reopen left closed are opened again.
            f.replaceCatalogue(good);
            f.online = false;
            QCOMPARE(f.tick(), Outcome::Offline);
            QCOMPARE(f.updateServer.requests.size(), 1);
            QCOMPARE(f.label2(), QStringLiteral("Поиск обновлений"));
            QCOMPARE(f.organisations(), oldOrganisations);
        }
        QVERIFY(!f.timer2()->isActive());
        QCOMPARE(f.errors.size(), 1);
        data::DataModule& m = *f.board->dataModule;
        const data::CatalogueTables& t = m.tables;
        for (const data::CatalogueTable* table :
             {&t.organisations, &t.ads, &t.busRoutes, &t.services, &t.crossingOffers, &t.hundredFriends})
            QVERIFY2(table->dataSet->isOpen(), qPrintable(table->dataSet->objectName()));
    }

    // With no thread to be had the board starts, reading its tables on its own thread, and a
    // keystroke folds for itself; the reopen it cannot run shows the box, and the board goes on
    // to open the catalogue at the next tick that can.
    void aBoardWithoutThreadsReportsWhatItCannotRunAndGoesOn() {
        std::optional<fixture::RefusedThreads> refused(std::in_place);
        const int before = fixture::RefusedThreads::refused();
        RefreshBoard f;
        QCOMPARE(f.organisations(), oldOrganisations);
        data::DataModule& m = *f.board->dataModule;
        m.foldFiltersAhead();
        data::QuickFilter(m.tables.organisations, QStringLiteral("игрушки"));
        QCOMPARE(f.organisations(), QStringList{"Ёлочка"});
        data::QuickFilter(m.tables.organisations, QString());

        f.online = false;
        m.connection->close();
        QCOMPARE(f.tick(), Outcome::ReopenFailed);
        QVERIFY(fixture::RefusedThreads::refused() > before);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("Не удалось запустить поток")), qPrintable(f.errors[0]));
        QVERIFY(f.timer2()->isActive());
        QVERIFY(!m.isOpen());

        refused.reset();
        QCOMPARE(f.tick(), Outcome::Offline);
        QCOMPARE(f.organisations(), oldOrganisations);
        QVERIFY(m.isOpen());
        QCOMPARE(f.errors.size(), 1);
    }

    void theBoardKeepsWorkingOnTheOldCatalogueWhileTheBodyArrives() {
        RefreshBoard f;
        const QByteArray fresh = oneOrganisation("Новая организация");
        HttpAnswer slow{200, fresh, {}};
        slow.pieceSize = int(fresh.size() / 10) + 1;
        slow.pieceDelayMs = 30;
        f.updateServer.answerWith(slow);
        QSignalSpy done(f.board->refresh, &data::CatalogueRefresh::finished);
        fireTimer(f.timer2());
        QTRY_VERIFY_WITH_TIMEOUT(f.label1().startsWith(QStringLiteral("Загрузка обновления: ")), 10000);
        QVERIFY2(f.label1().endsWith(QStringLiteral(" %")), qPrintable(f.label1()));
        QVERIFY(done.isEmpty());
        // Searches and the tables still answer from the old file meanwhile, and ticks stack nothing.
        QCOMPARE(f.organisations(), oldOrganisations);
        QCOMPARE(f.searchIntoResults(QStringLiteral("Аптека")), 1);
        fireTimer(f.timer2());
        QVERIFY(done.wait(20000));
        QCOMPARE(done.size(), 1);
        QCOMPARE(f.label1(), QString());
        QCOMPARE(f.organisations(), QStringList{"Новая организация"});
        QCOMPARE(f.updateServer.requests.size(), 1);
    }
};

VESTOGRAD_TEST_MAIN(TestBoardRefresh)

#include "test_board_refresh.moc"
