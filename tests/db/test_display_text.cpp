// Values as a visitor reads them in a grid, under the system's regional formats.
// ctest runs this program once under ru_RU and once under en_US.

#include <QTest>

#include "Towns.h"
#include "platform/db/DataSetModel.h"
#include "tests/QtTestMain.h"

using namespace fixture;

namespace {

struct Case {
    const char* name;
    const char* column;
    jet::Value value;
    QString ru;
    QString en;
};

const QString nbsp(QChar(0x00A0));

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"date at midnight: the date alone", "Когда", date(2011, 3, 1), "01.03.2011", "3/1/11"},
        {"date with a morning time", "Когда", date(2011, 3, 1, 9, 5, 7), "01.03.2011 09:05:07", "3/1/11 9:05:07 AM"},
        {"date with an evening time", "Когда", date(2011, 3, 1, 21, 30), "01.03.2011 21:30:00", "3/1/11 9:30:00 PM"},
        {"one second past midnight", "Когда", date(2010, 12, 31, 0, 0, 1), "31.12.2010 00:00:01",
         "12/31/10 12:00:01 AM"},
        // Before the epoch the fraction still counts forwards from midnight.
        {"date before 1899-12-30 with a time", "Когда", jet::DateTime{-1.25}, "29.12.1899 06:00:00",
         "12/29/99 6:00:00 AM"},
        {"money with grouping", "Сумма", money(1234.5), "1" + nbsp + "234,50" + nbsp + "₽", "$1,234.50"},
        {"money zero", "Сумма", money(0), "0,00" + nbsp + "₽", "$0.00"},
        {"money with four decimals", "Сумма", jet::Value{jet::Currency{1234}}, "0,12" + nbsp + "₽", "$0.12"},
        {"money negative", "Сумма", money(-5), "-5,00" + nbsp + "₽", "($5.00)"},
        {"money in millions", "Сумма", money(1000000), "1" + nbsp + "000" + nbsp + "000,00" + nbsp + "₽",
         "$1,000,000.00"},
        // Money keeps every digit of the largest amounts, which a double would not hold.
        {"money at its largest", "Сумма", jet::Value{jet::Currency{9223372036854775807}},
         "922" + nbsp + "337" + nbsp + "203" + nbsp + "685" + nbsp + "477,58" + nbsp + "₽",
         "$922,337,203,685,477.58"},
        {"money at its smallest", "Сумма", jet::Value{jet::Currency{-9223372036854775807 - 1}},
         "-922" + nbsp + "337" + nbsp + "203" + nbsp + "685" + nbsp + "477,58" + nbsp + "₽",
         "($922,337,203,685,477.58)"},
        {"money with a cent past a double's digits", "Сумма", jet::Value{jet::Currency{9000000000000000105}},
         "900" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000,01" + nbsp + "₽",
         "$900,000,000,000,000.01"},
        {"money of sixteen digits", "Сумма", jet::Value{jet::Currency{1234567890123456700}},
         "123" + nbsp + "456" + nbsp + "789" + nbsp + "012" + nbsp + "345,67" + nbsp + "₽",
         "$123,456,789,012,345.67"},
        // A half of the last shown decimal rounds away from zero; what rounds to nothing has no sign.
        {"money half a kopeck up", "Сумма", jet::Value{jet::Currency{50}}, "0,01" + nbsp + "₽", "$0.01"},
        {"money half a kopeck down", "Сумма", jet::Value{jet::Currency{-50}}, "-0,01" + nbsp + "₽", "($0.01)"},
        {"money just under half a kopeck", "Сумма", jet::Value{jet::Currency{49}}, "0,00" + nbsp + "₽", "$0.00"},
        {"money rounding to nothing below zero", "Сумма", jet::Value{jet::Currency{-49}}, "0,00" + nbsp + "₽",
         "$0.00"},
        {"money rounding up into the next ruble", "Сумма", jet::Value{jet::Currency{19999}}, "2,00" + nbsp + "₽",
         "$2.00"},
        {"money of a thousand rounding up", "Сумма", jet::Value{jet::Currency{9999999}},
         "1" + nbsp + "000,00" + nbsp + "₽", "$1,000.00"},
        {"whole number without grouping", "Число", whole(1234567), "1234567", "1234567"},
        {"text as stored", "Текст", text("Ёлки, 100%"), "Ёлки, 100%", "Ёлки, 100%"},
        {"empty text", "Текст", text(""), "", ""},
        {"null date", "Когда", none(), "", ""},
        {"null money", "Сумма", none(), "", ""},
        {"null number", "Число", none(), "", ""},
        {"null text", "Текст", none(), "", ""},
    };
    return all;
}

// One row a case, its value in its column and nulls elsewhere.
jet::TableData valueTable() {
    jet::TableData t{"Значения",
                     {{"Когда", jet::ColumnType::DateTime, 8},
                      {"Сумма", jet::ColumnType::Currency, 8},
                      {"Число", jet::ColumnType::Long, 4},
                      {"Текст", jet::ColumnType::Text, 100}},
                     {}};
    for (const Case& c : cases()) {
        jet::Row row(t.columns.size());
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name == c.column)
                row[i] = c.value;
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Nothing here sets a default locale: the board reads the system's, as this test does.
        const QString system = QLocale::system().name();
        QVERIFY2(system == QStringLiteral("ru_RU") || system == QStringLiteral("en_US"), qPrintable(system));
        QCOMPARE(QLocale().name(), system);
    }

    void gridCellsUseTheSystemsFormats_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        const bool russian = QLocale::system().name() == QStringLiteral("ru_RU");
        for (size_t i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << int(i) << (russian ? cases()[i].ru : cases()[i].en);
    }
    void gridCellsUseTheSystemsFormats() {
        QFETCH(int, row);
        QFETCH(QString, expected);
        towns::Towns t({valueTable()});
        db::TableDataSet values(&t.connection, QStringLiteral("Значения"));
        db::DataSource source(QStringLiteral("Values"), &values);
        values.open();
        db::DataSetModel model(&source);
        const int column = values.fieldIndex(QString::fromUtf8(cases()[size_t(row)].column));
        QCOMPARE(model.data(model.index(row, column)).toString(), expected);
    }
};

VESTOGRAD_TEST_MAIN(TestDisplayText)
#include "test_display_text.moc"
