// The data module over small catalogues: the live filter, the search, the column
// sort, master and detail, opening and reopening.

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "data/DataModule.h"
#include "data/KeyboardLayout.h"
#include "platform/db/Connection.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "tests/Catalogue.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

const std::string password = "12345678";

QStringList column(const db::DataSet& set, const char* field) {
    QStringList out;
    const int f = set.fieldIndex(QString::fromUtf8(field));
    for (int r = 0; r < set.rowCount(); ++r)
        out.append(set.displayText(r, f));
    return out;
}

QString current(const db::DataSet& set, const char* field) {
    return set.currentRow() < 0 ? QStringLiteral("<none>")
                                : set.displayText(set.currentRow(), set.fieldIndex(QString::fromUtf8(field)));
}

// Organisations whose names and activities show the matching rules; services for two of them.
Catalogue organisations() {
    Catalogue c;
    c.org(1, text("Ёлочка"), text("Продажа ЁЛОК и игрушек"))
        .org(2, text("Бар «O'Брайен»"), text("Паб O'Брайен, 100% солод"))
        .org(3, text("Без дела"), none())
        .org(4, text("АПТЕКА №1"), text("Лекарства_и [травы] *оптом* ?#\""))
        .org(5, none(), text("пустая строка названия"))
        .org(6, text("аптека №1"), text("лекарства"));
    c.service(1, 2, "Пиво", money(150)).service(2, 1, "Ель", money(2500)).service(3, 1, "Игрушка", none());
    c.service(4, 2, "Виски", money(99.5)).service(5, 1, "Гирлянда", money(300));
    return c;
}

struct Module {
    WorkingDirectory dir;
    std::unique_ptr<data::DataModule> dm;
    explicit Module(const Catalogue& c) {
        c.write(dir.catalogue(), password);
        dm = std::make_unique<data::DataModule>(
            data::DataModule::Options{QStringLiteral("data/fbase.mdb"), QString::fromStdString(password)});
    }
};

// A reopen in the background, as the refresh asks for one, and what its caller hears.
class BackgroundReopen {
public:
    explicit BackgroundReopen(data::DataModule& module) {
        module.reopenInBackground([heard = heard_](std::exception_ptr e) { heard->push_back(e); });
    }
    // Waits for the swap or its failure; false when neither comes in time.
    [[nodiscard]] bool wait() const {
        return QTest::qWaitFor([this] { return !heard_->empty(); }, 20000);
    }
    // The error it ended with, or null.
    std::exception_ptr error() const { return heard_->empty() ? nullptr : heard_->front(); }
    // How many times its caller heard of it.
    size_t heard() const { return heard_->size(); }

private:
    std::shared_ptr<std::vector<std::exception_ptr>> heard_ = std::make_shared<std::vector<std::exception_ptr>>();
};

}  // namespace

class TestOperations : public QObject {
    Q_OBJECT
private slots:
    // Text orders by the board's locale: Russian, as on the terminals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void quickFilterMatchesAnywhereIgnoringCaseWithEveryCharacterItself_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"Ёлочка", "Бар «O'Брайен»", "Без дела", "АПТЕКА №1", "", "аптека №1"};
        QTest::newRow("empty text shows every row, nulls too") << "" << all;
        QTest::newRow("Cyrillic case folded") << "ёлок" << QStringList{"Ёлочка"};
        QTest::newRow("upper against lower") << "ЛЕКАРСТВА" << QStringList{"АПТЕКА №1", "аптека №1"};
        QTest::newRow("apostrophe") << "o'б" << QStringList{"Бар «O'Брайен»"};
        QTest::newRow("doubled apostrophe is two apostrophes") << "o''б" << QStringList{};
        QTest::newRow("percent") << "100%" << QStringList{"Бар «O'Брайен»"};
        QTest::newRow("percent alone is not everything") << "%" << QStringList{"Бар «O'Брайен»"};
        QTest::newRow("underscore") << "_" << QStringList{"АПТЕКА №1"};
        QTest::newRow("brackets") << "[травы]" << QStringList{"АПТЕКА №1"};
        QTest::newRow("open bracket") << "[" << QStringList{"АПТЕКА №1"};
        QTest::newRow("star and question mark") << "*оптом* ?#" << QStringList{"АПТЕКА №1"};
        QTest::newRow("double quote") << "\"" << QStringList{"АПТЕКА №1"};
        QTest::newRow("matches nothing") << "самолёт" << QStringList{};
    }
    void quickFilterMatchesAnywhereIgnoringCaseWithEveryCharacterItself() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Module m(organisations());
        data::QuickFilter(m.dm->tables.organisations, text);
        QCOMPARE(column(*m.dm->tables.organisations.dataSet, schema::org::name), names);
        // The current row is the first shown, and the services are that organisation's.
        QCOMPARE(m.dm->tables.organisations.dataSet->currentRow(), names.isEmpty() ? -1 : 0);
        if (names.isEmpty())
            QCOMPARE(m.dm->tables.services.dataSet->rowCount(), 0);
    }

    void typingAndDeletingEveryCharacterShowsAllRowsAgain() {
        Module m(organisations());
        auto& tel = *m.dm->tables.organisations.dataSet;
        data::CatalogueTable& organisations = m.dm->tables.organisations;
        QString typed;
        for (const QChar ch : QStringLiteral("лекарства_")) {
            typed += ch;
            data::QuickFilter(organisations, typed);
        }
        QCOMPARE(column(tel, schema::org::name), QStringList{"АПТЕКА №1"});
        while (!typed.isEmpty()) {
            typed.chop(1);
            data::QuickFilter(organisations, typed);
        }
        QCOMPARE(tel.rowCount(), 6);
        QVERIFY(!tel.filtered());
        // Narrowing, then a different text that is not an extension of the last one.
        data::QuickFilter(organisations, QStringLiteral("лекарства"));
        data::QuickFilter(organisations, QStringLiteral("ёлок"));
        QCOMPARE(column(tel, schema::org::name), QStringList{"Ёлочка"});
    }

    void aKeystrokeIsAnnouncedOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::newRow("first letter") << ""
                                      << "л" << 4;
        QTest::newRow("a letter more") << "л"
                                       << "ле" << 2;
        QTest::newRow("a letter less") << "ле"
                                       << "л" << 4;
        QTest::newRow("the last letter deleted") << "л"
                                                 << "" << 6;
        QTest::newRow("to nothing") << "л"
                                    << "лётчик" << 0;
    }
    void aKeystrokeIsAnnouncedOnce() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        Module m(organisations());
        data::QuickFilter(m.dm->tables.organisations, before);
        QSignalSpy tel(m.dm->tables.organisations.dataSet, &db::DataSet::rowsChanged);
        QSignalSpy services(m.dm->tables.services.dataSet, &db::DataSet::rowsChanged);
        data::QuickFilter(m.dm->tables.organisations, typed);
        QCOMPARE(m.dm->tables.organisations.dataSet->rowCount(), rows);
        QCOMPARE(tel.count(), 1);
        QCOMPARE(services.count(), 1);
    }

    void aFailedFilterLeavesTheDataSetUnfiltered() {
        Module m(organisations());
        auto& tel = *m.dm->tables.organisations.dataSet;
        data::QuickFilter(m.dm->tables.organisations, QStringLiteral("паб"));
        data::CatalogueTable noSuchField = m.dm->tables.organisations;
        noSuchField.filterField = QStringLiteral("Нет такого поля");
        QVERIFY_THROWS_EXCEPTION(db::Error, data::QuickFilter(noSuchField, QStringLiteral("а")));
        QVERIFY(!tel.filtered());
        QCOMPARE(tel.rowCount(), 6);
        QCOMPARE(tel.currentRow(), 0);
    }

    void theDetailFollowsTheMastersFilterOrderAndMoves() {
        Module m(organisations());
        auto& tel = *m.dm->tables.organisations.dataSet;
        auto& services = *m.dm->tables.services.dataSet;
        // Opened by Код: organisation 1 first, its services in table order.
        QCOMPARE(current(tel, schema::org::name), QStringLiteral("Ёлочка"));
        QCOMPARE(column(services, schema::servicePrice::service), (QStringList{"Ель", "Игрушка", "Гирлянда"}));
        tel.setCurrentRow(1);
        QCOMPARE(column(services, schema::servicePrice::service), (QStringList{"Пиво", "Виски"}));
        tel.setCurrentRow(2);
        QCOMPARE(services.rowCount(), 0);
        QCOMPARE(services.currentRow(), -1);

        data::QuickFilter(m.dm->tables.organisations, QStringLiteral("паб"));
        QCOMPARE(column(services, schema::servicePrice::service), (QStringList{"Пиво", "Виски"}));
        data::QuickFilter(m.dm->tables.organisations, QStringLiteral("нигде"));
        QCOMPARE(services.rowCount(), 0);
        data::QuickFilter(m.dm->tables.organisations, QString());

        data::ColumnSort(m.dm->tables.organisations, QString::fromUtf8(schema::org::name));
        QCOMPARE(current(tel, schema::org::name), QString());  // the null name sorts first
        tel.setCurrentRow(1);
        QCOMPARE(current(tel, schema::org::name), QStringLiteral("АПТЕКА №1"));
        QCOMPARE(services.rowCount(), 0);

        // Ordering the services orders the current organisation's only.
        tel.setCurrentRow(tel.rowCount() - 1);
        QCOMPARE(current(tel, schema::org::name), QStringLiteral("Ёлочка"));
        data::ColumnSort(m.dm->tables.services, QString::fromUtf8(schema::servicePrice::price));
        QCOMPARE(column(services, schema::servicePrice::service), (QStringList{"Игрушка", "Гирлянда", "Ель"}));
        data::ColumnSort(m.dm->tables.services, QString::fromUtf8(schema::servicePrice::service));
        QCOMPARE(column(services, schema::servicePrice::service), (QStringList{"Гирлянда", "Ель", "Игрушка"}));
    }

    void columnSortIsAscendingStableWithNullsFirstAndCaseIgnored() {
        Module m(organisations());
        auto& tel = *m.dm->tables.organisations.dataSet;
        data::ColumnSort(m.dm->tables.organisations, QString::fromUtf8(schema::org::name));
        // Names equal but for case tie, and ties keep the opening order (by Код).
        QCOMPARE(column(tel, schema::org::name),
                 (QStringList{"", "АПТЕКА №1", "аптека №1", "Бар «O'Брайен»", "Без дела", "Ёлочка"}));
        data::ColumnSort(m.dm->tables.organisations, QString::fromUtf8(schema::org::activity));
        QCOMPARE(column(tel, schema::org::code), (QStringList{"3", "6", "4", "2", "1", "5"}));
        // The sort and the filter are independent of each other.
        data::QuickFilter(m.dm->tables.organisations, QStringLiteral("а"));
        QCOMPARE(column(tel, schema::org::code), (QStringList{"6", "4", "2", "1", "5"}));
        data::QuickFilter(m.dm->tables.organisations, QString());
        QCOMPARE(column(tel, schema::org::code), (QStringList{"3", "6", "4", "2", "1", "5"}));
    }

    void aSecondClickOrAnUnknownColumnChangesNothing() {
        Module m(organisations());
        auto& tel = *m.dm->tables.organisations.dataSet;
        data::ColumnSort(m.dm->tables.organisations, QString::fromUtf8(schema::org::name));
        tel.setCurrentRow(3);
        const QStringList before = column(tel, schema::org::code);
        QSignalSpy rows(&tel, &db::DataSet::rowsChanged);
        data::ColumnSort(m.dm->tables.organisations, QString::fromUtf8(schema::org::name));
        data::ColumnSort(m.dm->tables.organisations, QStringLiteral("Нет такого поля"));
        data::ColumnSort(m.dm->tables.organisations, QString());
        QCOMPARE(column(tel, schema::org::code), before);
        QCOMPARE(tel.currentRow(), 3);
        QCOMPARE(rows.count(), 0);
        QCOMPARE(tel.order(), QString::fromUtf8(schema::org::name));
    }

    // The new file's names are ordered and matched anew, in one step or in the background,
    // though its rows are as many and hold the same codes: nothing made from the old rows is used.
    void aReopenedTableOrdersAndMatchesItsNewTexts_data() {
        QTest::addColumn<bool>("background");
        QTest::newRow("in one step") << false;
        QTest::newRow("in the background") << true;
    }
    void aReopenedTableOrdersAndMatchesItsNewTexts() {
        QFETCH(bool, background);
        auto catalogue = [](const QStringList& names) {
            Catalogue c;
            for (int i = 0; i < names.size(); ++i)
                c.org(i + 1, text(names[i]), text(names[i].toLower()));
            return c;
        };
        Module m(catalogue({"Вега", "Альфа", "Гамма", "Бета"}));
        auto* dm = m.dm.get();
        data::ColumnSort(dm->tables.organisations, QString::fromUtf8(schema::org::name));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), (QStringList{"2", "4", "1", "3"}));
        data::QuickFilter(dm->tables.organisations, QStringLiteral("вег"));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), QStringList{"1"});
        data::QuickFilter(dm->tables.organisations, QString());
        catalogue({"Бета", "Гамма", "Альфа", "Вега"}).write(m.dir.catalogue(), password);
        if (background) {
            BackgroundReopen reopen(*dm);
            QVERIFY(reopen.wait());
            QVERIFY(!reopen.error());
        } else {
            dm->reopen();
        }
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), (QStringList{"3", "1", "4", "2"}));
        data::ColumnSort(dm->tables.organisations, QString::fromUtf8(schema::org::code));
        data::ColumnSort(dm->tables.organisations, QString::fromUtf8(schema::org::name));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::name),
                 (QStringList{"Альфа", "Бета", "Вега", "Гамма"}));
        data::QuickFilter(dm->tables.organisations, QStringLiteral("гам"));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), QStringList{"2"});
    }

    void searchReadsTheFileAndMatchesAsTheFilterDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("empty text: every row with a value") << "" << QStringList{"1", "2", "4", "5", "6"};
        QTest::newRow("case folded") << "ЛЕКАРСТВА" << QStringList{"4", "6"};
        QTest::newRow("apostrophe") << "o'брайен" << QStringList{"2"};
        QTest::newRow("quote then SQL") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("percent and underscore") << "%_" << QStringList{};
        QTest::newRow("bracket") << "[травы]" << QStringList{"4"};
    }
    void searchReadsTheFileAndMatchesAsTheFilterDoes() {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        Module m(organisations());
        auto& q = *m.dm->tables.organisations.query;
        QVERIFY(!q.isOpen());
        data::CatalogueSearch(m.dm->tables.organisations, QString::fromUtf8(schema::org::activity), text);
        QVERIFY(q.isOpen());
        QCOMPARE(column(q, schema::org::code), codes);
        QCOMPARE(q.currentRow(), codes.isEmpty() ? -1 : 0);
    }

    void aSearchReplacesTheLastOneAndSeesTheFileAsItIsNow() {
        Catalogue c = organisations();
        Module m(c);
        auto& q = *m.dm->tables.organisations.query;
        data::CatalogueTable& org = m.dm->tables.organisations;
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::activity), QStringLiteral("лекарства"));
        QCOMPARE(column(q, schema::org::code), (QStringList{"4", "6"}));
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::name), QStringLiteral("ёлочка"));
        QCOMPARE(column(q, schema::org::code), QStringList{"1"});

        // The file is replaced behind the open tables: the table keeps its snapshot, the search sees the file.
        c.org(7, text("Новая ёлочка"), text("ёлки"));
        c.write(m.dir.catalogue(), password);
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::name), QStringLiteral("ёлочка"));
        QCOMPARE(column(q, schema::org::code), (QStringList{"1", "7"}));
        QCOMPARE(m.dm->tables.organisations.dataSet->rowCount(), 6);
        // The search leaves the screen's own table alone.
        QVERIFY(!m.dm->tables.organisations.dataSet->filtered());
    }

    // The rows in memory answer only while the file is the one opened; the test is its identity.
    void aSearchAnswersFromMemoryOnlyWhileTheFileIsTheOneOpened_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("untouched") << QString() << QStringList{"Ёлочка А"};
        // Every byte rewritten but device, inode, size and time as they were: taken as unchanged.
        QTest::newRow("same identity") << QStringLiteral("same identity") << QStringList{"Ёлочка А"};
        QTest::newRow("replaced by rename") << QStringLiteral("rename") << QStringList{"Ёлочка Б"};
        QTest::newRow("rewritten by hand in place") << QStringLiteral("by hand") << QStringList{"Ёлочка Б"};
    }
    void aSearchAnswersFromMemoryOnlyWhileTheFileIsTheOneOpened() {
        QFETCH(QString, change);
        QFETCH(QStringList, found);
        Catalogue before, after;
        before.org(1, text("Ёлочка А"), text("ёлки"));
        after.org(1, text("Ёлочка Б"), text("ёлки"));
        Module m(before);
        const QString file = m.dir.catalogue();
        const std::filesystem::path path(file.toStdU16String());
        after.write(file + QStringLiteral(".new"), password);
        QCOMPARE(QFileInfo(file + QStringLiteral(".new")).size(), QFileInfo(file).size());
        const auto time = std::filesystem::last_write_time(path);
        if (change == QStringLiteral("rename")) {
            std::filesystem::rename(std::filesystem::path((file + QStringLiteral(".new")).toStdU16String()), path);
        } else if (!change.isEmpty()) {
            QFile source(file + QStringLiteral(".new"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            QFile target(file);
            QVERIFY(target.open(QIODevice::ReadWrite));  // the same inode
            QCOMPARE(target.write(source.readAll()), source.size());
            target.close();
            std::filesystem::last_write_time(
                path, change == QStringLiteral("by hand") ? time + std::chrono::seconds(1) : time);
        }
        data::CatalogueSearch(m.dm->tables.organisations, QString::fromUtf8(schema::org::name),
                              QStringLiteral("ёлочка"));
        QCOMPARE(column(*m.dm->tables.organisations.query, schema::org::name), found);
        QCOMPARE(column(*m.dm->tables.organisations.query, schema::org::activity), QStringList{"ёлки"});
    }

    // From memory as from the file: the file's order (the table holds its rows by code), the
    // search's own field list, and a field the table does not hold read from the file.
    void aSearchFromMemoryGivesWhatTheFileGives() {
        Catalogue c;
        c.org(5, text("Аптека пять"), text("лекарства")).org(2, text("Аптека два"), none());
        c.org(9, text("Бар"), text("аптека рядом")).org(1, none(), text("аптека"));
        Module m(c);
        data::CatalogueTable& org = m.dm->tables.organisations;
        QCOMPARE(column(*m.dm->tables.organisations.dataSet, schema::org::code), (QStringList{"1", "2", "5", "9"}));
        auto& q = *m.dm->tables.organisations.query;
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::name), QStringLiteral("АПТЕКА"));
        QCOMPARE(column(q, schema::org::code), (QStringList{"5", "2"}));
        QCOMPARE(q.fieldIndex(QString::fromUtf8(schema::org::centre)), -1);
        QCOMPARE(q.fieldIndex(QString::fromUtf8(schema::org::activity)), 7);
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::activity), QStringLiteral("аптека"));
        QCOMPARE(column(q, schema::org::code), (QStringList{"9", "1"}));
        data::CatalogueSearch(org, QString::fromUtf8(schema::org::website), QString());
        QCOMPARE(column(q, schema::org::code), QStringList{});
        // Every column of the crossing board, some of which its table does not hold.
        data::CatalogueSearch(m.dm->tables.crossingOffers, QString());
        QCOMPARE(m.dm->tables.crossingOffers.query->fields().size(), 6);
    }

    // The board goes on with the old rows while the new file is read; the swap takes the
    // filter and the ordering the visitor left, and a search meanwhile sees the file as it is.
    void aBackgroundReopenTakesWhatTheVisitorDidMeanwhile() {
        Catalogue c = organisations();
        Module m(c);
        auto* dm = m.dm.get();
        data::QuickFilter(dm->tables.organisations, QStringLiteral("паб"));
        c.org(7, text("Аптека №2"), text("Лекарства и травы"));
        c.write(m.dir.catalogue(), password);

        BackgroundReopen first(*dm);
        QVERIFY(dm->reopenPending());
        data::QuickFilter(dm->tables.organisations, QStringLiteral("лекарства"));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), (QStringList{"4", "6"}));
        data::ColumnSort(dm->tables.organisations, QString::fromUtf8(schema::org::name));
        data::CatalogueSearch(dm->tables.organisations, QString::fromUtf8(schema::org::activity),
                              QStringLiteral("травы"));
        QCOMPARE(column(*dm->tables.organisations.query, schema::org::code), (QStringList{"4", "7"}));
        // A second call while pending reads once more after the first read, and both hear of it.
        BackgroundReopen second(*dm);

        QVERIFY(first.wait() && second.wait());
        QCOMPARE(first.heard() + second.heard(), size_t(2));
        QVERIFY(!first.error() && !second.error());
        QVERIFY(!dm->reopenPending());
        QVERIFY(dm->isOpen());
        QCOMPARE(dm->tables.organisations.dataSet->filterText(), QStringLiteral("лекарства"));
        QCOMPARE(dm->tables.organisations.dataSet->order(), QString::fromUtf8(schema::org::name));
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), (QStringList{"4", "6", "7"}));
        QVERIFY(!dm->tables.organisations.query->isOpen());
        // The new file's rows answer the next search from memory as the file would.
        data::CatalogueSearch(dm->tables.organisations, QString::fromUtf8(schema::org::activity),
                              QStringLiteral("травы"));
        QCOMPARE(column(*dm->tables.organisations.query, schema::org::code), (QStringList{"4", "7"}));
    }

    // The filter is matched again on the worker with the text it had when the read began; the
    // swap keeps that only when the visitor has not changed or cleared it since.
    void aBackgroundReopenTakesTheFilterAsItIsAtTheSwap_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("codes");  // empty: unfiltered, every organisation
        QTest::newRow("unchanged") << QStringLiteral("лекарства") << QStringLiteral("лекарства")
                                   << QStringList{"4", "6", "7"};
        QTest::newRow("changed") << QStringLiteral("паб") << QStringLiteral("лекарства") << QStringList{"4", "6", "7"};
        QTest::newRow("cleared") << QStringLiteral("лекарства") << QString() << QStringList{};
        // Typed on the other layout: matched as typed on the worker, retyped at the swap as a keystroke would, and kept
        // as typed.
        QTest::newRow("other layout") << QStringLiteral("ktrfhcndf") << QStringLiteral("ktrfhcndf")
                                      << QStringList{"4", "6", "7"};
    }
    void aBackgroundReopenTakesTheFilterAsItIsAtTheSwap() {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, codes);
        Catalogue c = organisations();
        Module m(c);
        auto* dm = m.dm.get();
        data::QuickFilter(dm->tables.organisations, before);
        c.org(7, text("Аптека №2"), text("Лекарства и травы"));
        c.write(m.dir.catalogue(), password);
        BackgroundReopen reopen(*dm);
        data::QuickFilter(dm->tables.organisations, meanwhile);
        QVERIFY(reopen.wait());
        QVERIFY(!reopen.error());
        const QString retyped = data::retypedOnOtherLayout(meanwhile);
        QCOMPARE(dm->tables.organisations.dataSet->filterText(),
                 meanwhile == QStringLiteral("ktrfhcndf") ? retyped : meanwhile);
        QCOMPARE(dm->tables.organisations.dataSet->filtered(), !meanwhile.isEmpty());
        const QStringList shown = column(*dm->tables.organisations.dataSet, schema::org::code);
        if (codes.isEmpty()) {
            const auto org = std::ranges::find(c.tables, std::string(schema::org::table), &jet::TableData::name);
            QCOMPARE(shown.size(), qsizetype(org->rows.size()));
            QVERIFY(shown.contains(QStringLiteral("7")));
        } else {
            QCOMPARE(shown, codes);
        }
        // A longer text narrows from what the swap matched.
        if (!meanwhile.isEmpty()) {
            data::QuickFilter(dm->tables.organisations,
                              dm->tables.organisations.dataSet->filterText() + QStringLiteral(" и"));
            QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::code), QStringList{"7"});
        }
    }

    // A new file read ahead (as the refresh's check reads it) is what the next reopen takes,
    // once renamed into place, while the reading's function is held. The file's pages are
    // then spoiled with its identity kept, so only a reopen that takes the reading succeeds.
    // One put there by hand afterwards has another identity and is read afresh.
    void aReopenTakesTheFileReadAheadOnlyWhileThePathNamesIt_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("taken");
        QTest::newRow("renamed into place") << QStringLiteral("spoiled") << true;
        QTest::newRow("reading let go") << QStringLiteral("spoiled, reading dropped") << false;
        QTest::newRow("replaced by hand after") << QStringLiteral("by hand") << false;
    }
    void aReopenTakesTheFileReadAheadOnlyWhileThePathNamesIt() {
        QFETCH(QString, after);
        QFETCH(bool, taken);
        Catalogue c = organisations();
        Module m(c);
        auto* dm = m.dm.get();
        const QString next = m.dir.catalogue() + QStringLiteral(".next");
        c.org(7, text("Аптека №2"), text("Лекарства и травы"));
        c.write(next, password);
        auto reading = dm->readAhead();
        reading(next);
        QVERIFY(QFile::rename(next, m.dir.catalogue()) ||
                (QFile::remove(m.dir.catalogue()) && QFile::rename(next, m.dir.catalogue())));
        const auto file = std::filesystem::path(m.dir.catalogue().toStdString());
        if (after == QStringLiteral("by hand")) {
            c.org(8, text("Аптека №3"), text("Лекарства"));
            c.write(m.dir.catalogue(), password);
        } else {
            const auto time = std::filesystem::last_write_time(file);
            QFile f(m.dir.catalogue());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.write(QByteArray(4096, '\0')) == 4096);
            f.close();
            std::filesystem::last_write_time(file, time);
            if (after.endsWith(QStringLiteral("dropped")))
                reading = nullptr;
        }
        BackgroundReopen reopen(*dm);
        QVERIFY(reopen.wait());
        const std::exception_ptr error = reopen.error();
        const QStringList codes = column(*dm->tables.organisations.dataSet, schema::org::code);
        if (after == QStringLiteral("by hand")) {
            QVERIFY(!error);
            QVERIFY(codes.contains(QStringLiteral("8")));
            QVERIFY(dm->connection->unchanged());
        } else {
            // Read afresh, the spoiled file fails and the old rows stay.
            QCOMPARE(bool(error), !taken);
            QCOMPARE(codes.contains(QStringLiteral("7")), taken);
        }
    }

    // Filter fields folded on a worker while the visitor types already: the same rows as
    // without, and a module that goes meanwhile leaves the worker to finish on the rows it holds.
    void aKeystrokeWhileTheFiltersAreFoldedAheadFindsTheSameRows() {
        Catalogue c = organisations();
        for (int i = 0; i < 2000; ++i)
            c.org(100 + i, text("Магазин"), text(i % 3 ? "Продажа разного" : "Лекарства и травы"));
        Module m(c);
        auto* dm = m.dm.get();
        dm->foldFiltersAhead();
        data::QuickFilter(dm->tables.organisations, QStringLiteral("лекарства и"));
        QCOMPARE(dm->tables.organisations.dataSet->rowCount(), 667);
        dm->foldFiltersAhead();
        m.dm.reset();
    }

    // The swap leaves the old rows to be freed apart from the loop; they go all the same.
    void aBackgroundReopenLetsTheOldRowsGo() {
        Catalogue c = organisations();
        Module m(c);
        auto* dm = m.dm.get();
        data::CatalogueSearch(dm->tables.organisations, QStringLiteral("аптека"));
        std::vector<std::weak_ptr<const db::Snapshot>> old = {dm->tables.organisations.dataSet->sharedSnapshot(),
                                                              dm->tables.organisations.query->sharedSnapshot()};
        c.org(7, text("Аптека №2"), text("Лекарства и травы"));
        c.write(m.dir.catalogue(), password);
        BackgroundReopen reopen(*dm);
        QVERIFY(reopen.wait());
        QVERIFY(!reopen.error());
        QVERIFY(column(*dm->tables.organisations.dataSet, schema::org::code).contains(QStringLiteral("7")));
        QTRY_VERIFY(std::ranges::all_of(old, &std::weak_ptr<const db::Snapshot>::expired));
    }

    void aBackgroundReopenThatFailsKeepsTheOldRowsOpen_data() {
        QTest::addColumn<QString>("broken");
        QTest::newRow("no services table") << QStringLiteral("no services");
        QTest::newRow("not a catalogue") << QStringLiteral("text");
        QTest::newRow("file gone") << QStringLiteral("gone");
    }
    void aBackgroundReopenThatFailsKeepsTheOldRowsOpen() {
        QFETCH(QString, broken);
        Catalogue c = organisations();
        Module m(c);
        auto* dm = m.dm.get();
        data::QuickFilter(dm->tables.organisations, QStringLiteral("паб"));
        if (broken == QStringLiteral("no services")) {
            std::erase_if(c.tables, [](const jet::TableData& t) { return t.name == schema::servicePrice::table; });
            c.write(m.dir.catalogue(), password);
        } else if (broken == QStringLiteral("gone")) {
            QVERIFY(QFile::remove(m.dir.catalogue()));
        } else {
            QFile f(m.dir.catalogue());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("не каталог");
        }
        QSignalSpy closed(dm->tables.organisations.dataSet, &db::DataSet::closed);
        BackgroundReopen reopen(*dm);
        QVERIFY(reopen.wait());
        std::optional<QString> message;
        try {
            if (reopen.error())
                std::rethrow_exception(reopen.error());
            message = QString();
        } catch (const db::Error& error) {
            message = QString::fromUtf8(error.what());
        }
        QVERIFY(message.has_value());
        QVERIFY2(message->contains(QStringLiteral("fbase.mdb")), qPrintable(*message));
        QVERIFY(!message->contains(QString::fromStdString(password)));
        QCOMPARE(closed.count(), 0);
        QVERIFY(dm->isOpen());
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::name), QStringList{"Бар «O'Брайен»"});
        QCOMPARE(column(*dm->tables.services.dataSet, schema::servicePrice::service), (QStringList{"Пиво", "Виски"}));
    }

    void searchResultsCarryTheirFieldLists() {
        Module m(organisations());
        data::CatalogueSearch(m.dm->tables.organisations, QString::fromUtf8(schema::org::name), QString());
        QStringList shown;
        for (const db::Field& f : m.dm->tables.organisations.query->fields())
            if (f.def.visible)
                shown.append(f.def.name);
        QCOMPARE(shown, (QStringList{"Телефон", "Организация", "Улица", "Дом", "Официальный сайт", "Электронная почта",
                                     "Деятельность"}));
        QCOMPARE(m.dm->tables.organisations.query->fieldIndex(QString::fromUtf8(schema::org::centre)), -1);
        data::CatalogueSearch(m.dm->tables.crossingOffers, QString());
        QStringList all;
        for (const db::Field& f : m.dm->tables.crossingOffers.query->fields())
            if (f.def.visible)
                all.append(f.def.name);
        QCOMPARE(all, (QStringList{"Код", "Наименование", "Адрес", "Телефон", "Электронный ящик", "Характеристика"}));
    }

    void aFailedSearchRaisesAndKeepsThePreviousRows_data() {
        QTest::addColumn<bool>("searchedBefore");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("file");  // what the catalogue becomes before the search: "" as it is
        const QString name = QString::fromUtf8(schema::org::name);
        for (const bool before : {true, false}) {
            const char* when = before ? "after a search" : "before any search";
            QTest::addRow("no such table, %s", when) << before << name << QStringLiteral("no org");
            QTest::addRow("no such column, %s", when) << before << QStringLiteral("Нет") << QString();
            QTest::addRow("file gone, %s", when) << before << name << QStringLiteral("gone");
            QTest::addRow("file not a catalogue, %s", when) << before << name << QStringLiteral("text");
        }
    }
    void aFailedSearchRaisesAndKeepsThePreviousRows() {
        QFETCH(bool, searchedBefore);
        QFETCH(QString, field);
        QFETCH(QString, file);
        Module m(organisations());
        auto& q = *m.dm->tables.organisations.query;
        db::DbGrid results;  // the results window's grid
        results.setDataSource(m.dm->tables.organisations.querySource);
        if (searchedBefore) {
            data::CatalogueSearch(m.dm->tables.organisations, QString::fromUtf8(schema::org::activity),
                                  QStringLiteral("лекарства"));
            q.setCurrentRow(1);
        }
        const QStringList codes = column(q, schema::org::code);
        const QStringList shown = column(q, schema::org::name);
        if (file == QStringLiteral("no org")) {
            Catalogue withoutOrganisations = organisations();
            std::erase_if(withoutOrganisations.tables,
                          [](const jet::TableData& t) { return t.name == schema::org::table; });
            withoutOrganisations.write(m.dir.catalogue(), password);
        } else if (file == QStringLiteral("gone")) {
            QVERIFY(QFile::remove(m.dir.catalogue()));
        } else if (file == QStringLiteral("text")) {
            QFile f(m.dir.catalogue());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("не каталог");
        }
        QSignalSpy changes(&q, &db::DataSet::rowsAboutToChange);
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 data::CatalogueSearch(m.dm->tables.organisations, field, QStringLiteral("а")));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(q.isOpen(), searchedBefore);
        QCOMPARE(column(q, schema::org::code), codes);
        QCOMPARE(q.currentRow(), searchedBefore ? 1 : -1);
        QCOMPARE(results.model()->rowCount(), shown.size());
        for (int r = 0; r < shown.size(); ++r)
            QCOMPARE(results.model()->index(r, 1).data().toString(), shown[r]);
    }

    void closingTheConnectionClosesEverythingAndReopenKeepsFiltersAndOrders() {
        Module m(organisations());
        auto* dm = m.dm.get();
        data::QuickFilter(dm->tables.organisations, QStringLiteral("паб"));
        data::ColumnSort(dm->tables.ads, QString::fromUtf8(schema::ob::subject));
        data::CatalogueSearch(dm->tables.organisations, QString::fromUtf8(schema::org::name), QString());
        QList<QString> order;
        for (db::TableDataSet* t :
             {dm->tables.ads.dataSet, dm->tables.organisations.dataSet, dm->tables.services.dataSet,
              dm->tables.crossingOffers.dataSet, dm->tables.hundredFriends.dataSet, dm->tables.busRoutes.dataSet})
            connect(t, &db::DataSet::opened, this, [&order, t] { order.append(t->objectName()); });

        dm->connection->close();
        for (db::DataSet* s : std::initializer_list<db::DataSet*>{
                 dm->tables.ads.dataSet, dm->tables.organisations.dataSet, dm->tables.organisations.query,
                 dm->tables.services.dataSet, dm->tables.busRoutes.dataSet})
            QVERIFY2(!s->isOpen(), qPrintable(s->objectName()));
        dm->connection->open();
        QVERIFY(!dm->tables.organisations.dataSet->isOpen());

        dm->reopen();
        QCOMPARE(order, (QList<QString>{"ADOTableTel", "BookName", "MUPATP", "ADOTableServicePrice",
                                        "ADOTableBookCrossing", "ADOTable100friends"}));
        QVERIFY(!dm->tables.organisations.query->isOpen());
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::name), QStringList{"Бар «O'Брайен»"});
        QVERIFY(dm->tables.organisations.dataSet->filtered());
        QCOMPARE(dm->tables.ads.dataSet->order(), QString::fromUtf8(schema::ob::subject));
        QCOMPARE(column(*dm->tables.services.dataSet, schema::servicePrice::service), (QStringList{"Пиво", "Виски"}));
        QVERIFY(dm->isOpen());
    }

    void aReopenThatFailsPartWayKeepsWhatTheClosedTablesHadForTheNext() {
        Catalogue c = organisations();
        c.add(schema::crossing::table, {whole(1), text("Книга"), none(), none(), none(), text("Детектив")})
            .add(schema::crossing::table, {whole(2), text("Атлас"), none(), none(), none(), text("Карты")});
        Module m(c);
        auto* dm = m.dm.get();
        data::QuickFilter(dm->tables.organisations, QStringLiteral("паб"));
        data::QuickFilter(dm->tables.crossingOffers, QStringLiteral("т"));
        data::ColumnSort(dm->tables.crossingOffers, QString::fromUtf8(schema::crossing::name));

        // The services cannot be read: the organisations are open again before them, the crossing board after.
        Catalogue noServices = c;
        std::erase_if(noServices.tables, [](const jet::TableData& t) { return t.name == schema::servicePrice::table; });
        noServices.write(m.dir.catalogue(), password);
        QVERIFY_THROWS_EXCEPTION(db::Error, dm->reopen());
        QVERIFY(!dm->isOpen());
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::name), QStringList{"Бар «O'Брайен»"});
        QVERIFY(!dm->tables.crossingOffers.dataSet->isOpen());

        // Closing again keeps the filter of the open organisations and what the closed tables last had.
        c.write(m.dir.catalogue(), password);
        dm->reopen();
        QVERIFY(dm->isOpen());
        QCOMPARE(column(*dm->tables.organisations.dataSet, schema::org::name), QStringList{"Бар «O'Брайен»"});
        QCOMPARE(column(*dm->tables.crossingOffers.dataSet, schema::crossing::name), (QStringList{"Атлас", "Книга"}));
        QCOMPARE(dm->tables.crossingOffers.dataSet->filterText(), QStringLiteral("т"));
    }

    void eachTableNamesItsOwnDataSetsAndFields_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("names");  // data set, source, query, query source
        QTest::addColumn<QString>("filterField");
        QTest::addColumn<QString>("searchField");
        QTest::newRow("ads") << "ads" << QStringList{"BookName", "DataSource1", "FindQuery", "FindSource"} << "Описание"
                             << "Описание";
        QTest::newRow("organisations") << "organisations"
                                       << QStringList{"ADOTableTel", "DataSourceTel", "FindQuery2", "FindSource2"}
                                       << "Деятельность"
                                       << "Организация";
        QTest::newRow("services") << "services" << QStringList{"ADOTableServicePrice", "DataSourceServicePrice"}
                                  << QString() << QString();
        QTest::newRow("crossing offers") << "crossingOffers"
                                         << QStringList{"ADOTableBookCrossing", "DataSourceBookCrossing",
                                                        "ADOQueryBook", "DataSourceQueryBook"}
                                         << "Характеристика"
                                         << "Характеристика";
        QTest::newRow("hundred friends") << "hundredFriends"
                                         << QStringList{"ADOTable100friends", "DataSource100friends"} << QString()
                                         << QString();
        QTest::newRow("bus routes") << "busRoutes" << QStringList{"MUPATP", "DataSourceMUPATP"} << QString()
                                    << QString();
    }
    void eachTableNamesItsOwnDataSetsAndFields() {
        QFETCH(QString, table);
        QFETCH(QStringList, names);
        QFETCH(QString, filterField);
        QFETCH(QString, searchField);
        Module m(organisations());
        const data::CatalogueTables& t = m.dm->tables;
        const std::map<QString, const data::CatalogueTable*> byName{{"ads", &t.ads},
                                                                    {"organisations", &t.organisations},
                                                                    {"services", &t.services},
                                                                    {"crossingOffers", &t.crossingOffers},
                                                                    {"hundredFriends", &t.hundredFriends},
                                                                    {"busRoutes", &t.busRoutes}};
        const data::CatalogueTable& h = *byName.at(table);
        QStringList got{h.dataSet->objectName(), h.source->objectName()};
        QCOMPARE(h.source->dataSet(), static_cast<db::DataSet*>(h.dataSet));
        if (h.query) {
            got << h.query->objectName() << h.querySource->objectName();
            QCOMPARE(h.querySource->dataSet(), static_cast<db::DataSet*>(h.query));
            QCOMPARE(h.query->tableName(), h.dataSet->tableName());
        }
        QCOMPARE(got, names);
        QCOMPARE(h.filterField, filterField);
        QCOMPARE(h.searchField, searchField);
        // The module's data sets by role are the handles' own.
        QCOMPARE(m.dm->findChild<db::DataSet*>(names[0]), static_cast<db::DataSet*>(h.dataSet));
    }

    void openingFailsNamingTheTableAndColumn_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("table missing") << 0 << QStringList{"МУПАТП"};
        QTest::newRow("listed column missing") << 1 << QStringList{"org", "Деятельность"};
        QTest::newRow("column of another type") << 2 << QStringList{"ServicePrice", "Стоимость"};
        QTest::newRow("wrong password") << 3 << QStringList{"data/fbase.mdb", "пароль"};
        QTest::newRow("no file") << 4 << QStringList{"data/fbase.mdb", "не найден"};
        QTest::newRow("not a database") << 5 << QStringList{"data/fbase.mdb"};
    }
    void openingFailsNamingTheTableAndColumn() {
        QFETCH(int, fault);
        QFETCH(QStringList, named);
        WorkingDirectory dir;
        Catalogue c = organisations();
        std::string pw = password;
        if (fault == 0)
            std::erase_if(c.tables, [](const jet::TableData& t) { return t.name == schema::routes::table; });
        if (fault == 1) {
            auto& org = c.table(schema::org::table);
            org.columns[8].name = "Род занятий";
        }
        if (fault == 2)
            c.table(schema::servicePrice::table).columns[4] =
                jet::Column{schema::servicePrice::price, jet::ColumnType::Text, 40};
        if (fault == 2)
            for (auto& row : c.table(schema::servicePrice::table).rows)
                row[4] = text("дёшево");
        if (fault == 3)
            pw = "87654321";
        if (fault != 4)
            c.write(dir.catalogue(), pw);
        if (fault == 5) {
            QFile f(dir.catalogue());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        try {
            data::DataModule dm({QStringLiteral("data/fbase.mdb"), QString::fromStdString(password)});
            QFAIL("opened");
        } catch (const db::Error& e) {
            const QString message = QString::fromUtf8(e.what());
            for (const QString& n : named)
                QVERIFY2(message.contains(n), qPrintable(message));
            QVERIFY2(
                !message.contains(QString::fromStdString(password)) && !message.contains(QStringLiteral("87654321")),
                qPrintable(message));
        }
    }
};

VESTOGRAD_TEST_MAIN(TestOperations)
#include "test_operations.moc"
