// How a typed text meets the catalogue in the live filter and the search: ё as е, and a text
// typed with the other keyboard layout on; the search for any of several words.

#include <QTest>

#include "data/DataModule.h"
#include "data/KeyboardLayout.h"
#include "platform/db/DataSet.h"
#include "tests/Catalogue.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

const std::string password = "12345678";

Catalogue activities() {
    Catalogue c;
    c.org(1, text("Ёжик и Ко"), text("ЁЛКИ, гирлянды"))
        .org(2, text("Ель да сосна"), text("еловые ветки"))
        .org(3, text("Ромашка"), text("цветочный салон «Ромашка»"))
        .org(4, text("Sib-Motor"), text("sib motor service"))
        .org(5, text("Йога-студия"), text("йога для всех"))
        .org(6, text("Без дела"), none());
    return c;
}

struct Module {
    WorkingDirectory dir;
    std::unique_ptr<data::DataModule> dm;
    explicit Module(bool yoAsYe) {
        activities().write(dir.catalogue(), password);
        dm = std::make_unique<data::DataModule>(
            data::DataModule::Options{QStringLiteral("data/fbase.mdb"), QString::fromStdString(password), yoAsYe});
    }
};

QStringList codes(const db::DataSet& set) {
    QStringList out;
    const int f = set.fieldIndex(QString::fromUtf8(schema::org::code));
    for (int r = 0; r < set.rowCount(); ++r)
        out.append(set.displayText(r, f));
    return out;
}

}  // namespace

class TestMatchRule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void filterAndSearchFindTheSameRows_data() {
        QTest::addColumn<bool>("yoAsYe");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("retyped");  // null: matched as typed
        const QString asTyped;
        // ё and е, both ways and in both cases.
        QTest::newRow("е finds Ё") << true << "елки" << QStringList{"1"} << asTyped;
        QTest::newRow("Е finds Ё") << true << "ЕЛКИ" << QStringList{"1"} << asTyped;
        QTest::newRow("ё finds е") << true << "ёлов" << QStringList{"2"} << asTyped;
        QTest::newRow("Ё finds both") << true << "Ёл" << QStringList{"1", "2"} << asTyped;
        QTest::newRow("ё as typed") << true << "ёлки" << QStringList{"1"} << asTyped;
        QTest::newRow("off: е misses Ё") << false << "елки" << QStringList{} << asTyped;
        QTest::newRow("off: ё misses е") << false << "ёлов" << QStringList{} << asTyped;
        QTest::newRow("off: Ё finds ё only") << false << "Ёл" << QStringList{"1"} << asTyped;
        // A text typed with the other layout on, only when the text as typed finds nothing.
        QTest::newRow("Latin for Russian") << true << "hjvfirf" << QStringList{"3"} << "ромашка";
        QTest::newRow("shifted Latin for Russian") << true << "HJVFIRF" << QStringList{"3"} << "РОМАШКА";
        QTest::newRow("Latin for й") << true << "qjuf" << QStringList{"5"} << "йога";
        QTest::newRow("Russian for Latin") << true << "ыши" << QStringList{"4"} << "sib";
        QTest::newRow("Latin that finds rows stays") << true << "sib" << QStringList{"4"} << asTyped;
        QTest::newRow("retyped, then ё as е") << true << "tkrb" << QStringList{"1"} << "елки";
        QTest::newRow("off: retyped е misses Ё") << false << "tkrb" << QStringList{} << asTyped;
        QTest::newRow("retyped finds nothing either") << true << "zzzz" << QStringList{} << asTyped;
        QTest::newRow("both alphabets: not retyped") << true << "hjvашка" << QStringList{} << asTyped;
        QTest::newRow("no letters: not retyped") << true << "12;" << QStringList{} << asTyped;
    }
    void filterAndSearchFindTheSameRows() {
        QFETCH(bool, yoAsYe);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QFETCH(QString, retyped);
        Module m(yoAsYe);
        data::CatalogueTable& organisations = m.dm->tables.organisations;

        const QString filtered = data::QuickFilter(organisations, typed);
        QCOMPARE(::codes(*organisations.dataSet), codes);
        QCOMPARE(filtered, retyped);
        QCOMPARE(filtered.isNull(), retyped.isNull());
        // The next keystroke starts from the text as typed, not from the retyped one.
        QCOMPARE(data::QuickFilter(organisations, QString()), QString());
        QCOMPARE(organisations.dataSet->rowCount(), 6);

        const QString searched = data::CatalogueSearch(organisations, QString::fromUtf8(schema::org::activity), typed);
        QCOMPARE(::codes(*organisations.query), codes);
        QCOMPARE(searched, retyped);
        QCOMPARE(searched.isNull(), retyped.isNull());
    }

    void retypingIsKeyForKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("retyped");
        QTest::newRow("Latin letters and the keys of х ъ ж э б ю ё") << "[]a;'<.>`"
                                                                     << "хъфжэБюЮё";
        QTest::newRow("Russian letters and punctuation") << "Привет, мир!"
                                                         << "Ghbdtn, vbh!";
        QTest::newRow("digits and spaces stay") << "ntcn 42"
                                                << "тест 42";
        QTest::newRow("both alphabets") << "abc где" << QString();
        QTest::newRow("neither") << "42 - 7" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void retypingIsKeyForKey() {
        QFETCH(QString, typed);
        QFETCH(QString, retyped);
        const QString got = data::retypedOnOtherLayout(typed);
        QCOMPARE(got, retyped);
        QCOMPARE(got.isNull(), retyped.isNull());
    }

    void aSearchForAnyOfSeveralWords_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("two words") << QStringList{"ёлк", "йог"} << QStringList{"1", "5"};
        QTest::newRow("a row that holds two of them comes once") << QStringList{"ветки", "елов"} << QStringList{"2"};
        QTest::newRow("a word no row holds") << QStringList{"кино"} << QStringList{};
        QTest::newRow("no words") << QStringList{} << QStringList{};
    }
    void aSearchForAnyOfSeveralWords() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, codes);
        Module m(true);
        data::CatalogueSearchAny(m.dm->tables.organisations, QString::fromUtf8(schema::org::activity), words);
        QVERIFY(m.dm->tables.organisations.query->isOpen());
        QCOMPARE(::codes(*m.dm->tables.organisations.query), codes);
    }
};

VESTOGRAD_TEST_MAIN(TestMatchRule)
#include "test_match_rule.moc"
