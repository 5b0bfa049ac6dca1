// The date and time line: pieces, name tables and the regional time format.

#include <QTest>

#include "tests/QtTestMain.h"
#include "ui/DateTimeBanner.h"

class TestBanner : public QObject {
    Q_OBJECT
private slots:
    void line_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("1 March, 24-hour with leading zero") << at(2011, 3, 1, 9, 5, 7) << "ru_RU"
                                                            << " Вторник | Март, 01 | 2011 год | 09:05:07 ";
        QTest::newRow("1 March, hour without leading zero, 12-hour marker after")
            << at(2011, 3, 1, 9, 5, 7) << "en_US"
            << " Вторник | Март, 01 | 2011 год | 9:05:07 AM ";
        QTest::newRow("a Sunday in the afternoon") << at(2026, 12, 27, 21, 0, 59) << "en_US"
                                                   << " Воскресенье | Декабрь, 27 | 2026 год | 9:00:59 PM ";
        QTest::newRow("midnight on a 12-hour clock") << at(2026, 1, 3, 0, 0, 0) << "en_US"
                                                     << " Суббота | Январь, 03 | 2026 год | 12:00:00 AM ";
        QTest::newRow("noon on a 12-hour clock") << at(2026, 7, 10, 12, 30, 0) << "en_US"
                                                 << " Пятница | Июль, 10 | 2026 год | 12:30:00 PM ";
        QTest::newRow("marker before the time, minutes kept at two digits")
            << at(2024, 2, 29, 9, 5, 7) << "ko_KR"
            << " Четверг | Февраль, 29 | 2024 год | 오전 9시 05분 07초 ";
        QTest::newRow("time zone placed first is dropped") << at(2020, 5, 31, 23, 59, 58) << "zh_CN"
                                                           << " Воскресенье | Май, 31 | 2020 год | 23:59:58 ";
        QTest::newRow("Saturday, the last of the week") << at(2011, 10, 1, 13, 14, 15) << "de_DE"
                                                        << " Суббота | Октябрь, 01 | 2011 год | 13:14:15 ";
    }
    void line() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(ui::DateTimeBanner(moment, QLocale(locale)), expected);
    }

    void everyDayHasThreeBarsAndSpacesAtBothEnds() {
        QDate d(2026, 1, 1);
        for (int i = 0; i < 366; ++i, d = d.addDays(1)) {
            const QString line = ui::DateTimeBanner(QDateTime(d, QTime(7, 8, 9)), QLocale(QStringLiteral("ru_RU")));
            QCOMPARE(line.count(QLatin1Char('|')), 3);
            QVERIFY(line.startsWith(QLatin1Char(' ')) && line.endsWith(QLatin1Char(' ')));
            QVERIFY(line.contains(ui::MonthNames.at(d.month()) + QStringLiteral(", ") +
                                  d.toString(QStringLiteral("dd")) + QStringLiteral(" |")));
        }
    }

    void nameTables() {
        QCOMPARE(ui::WeekdayNames.size(), 8);
        QCOMPARE(ui::WeekdayNames.at(1), QStringLiteral("Воскресенье"));
        QCOMPARE(ui::WeekdayNames.at(7), QStringLiteral("Суббота"));
        QCOMPARE(ui::MonthNames.size(), 13);
        QCOMPARE(ui::MonthNames.at(1), QStringLiteral("Январь"));
        QCOMPARE(ui::MonthNames.at(12), QStringLiteral("Декабрь"));
    }

    void readsTheInjectedClock() {
        ui::setClock([] { return QDateTime(QDate(2011, 3, 1), QTime(9, 5, 7)); });
        QVERIFY(ui::DateTimeBanner().startsWith(QStringLiteral(" Вторник | Март, 01 | 2011 год | ")));
        ui::setClock([] { return QDateTime::currentDateTime(); });
    }
};

VESTOGRAD_TEST_MAIN(TestBanner)
#include "test_banner.moc"
