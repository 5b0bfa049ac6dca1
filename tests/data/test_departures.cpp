// The next departures of a stop, read from its text against an injected clock.

#include <QTest>

#include "data/Departures.h"
#include "tests/QtTestMain.h"

namespace {

// A Wednesday, a Friday and a Sunday of one week.
const QDate wednesday(2026, 12, 23);
const QDate friday(2026, 12, 25);
const QDate sunday(2026, 12, 27);

const QString day = QStringLiteral("6:10, 7:00, 7:50, 18:30");

}  // namespace

class TestDepartures : public QObject {
    Q_OBJECT

private slots:
    void theLineForTheClock_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("line");
        const auto at = [](const QDate& d, int h, int m, int s = 0) { return QDateTime(d, QTime(h, m, s)); };
        const QString daily = QStringLiteral("ежедневно 6:00–20:00");
        QTest::newRow("before the first")
            << day << daily << at(wednesday, 5, 0) << "Ближайший: 6:10 (через 70 мин), затем 7:00";
        QTest::newRow("between two") << day << daily << at(wednesday, 6, 58, 59)
                                     << "Ближайший: 7:00 (через 2 мин), затем 7:50";
        QTest::newRow("in a departure's own minute, it has gone")
            << day << daily << at(wednesday, 7, 0, 30) << "Ближайший: 7:50 (через 50 мин), затем 18:30";
        QTest::newRow("the last of the day left")
            << day << daily << at(wednesday, 18, 29) << "Ближайший: 18:30 (через 1 мин)";
        QTest::newRow("after the last") << day << daily << at(wednesday, 18, 30)
                                        << "Сегодня рейсов больше нет; первый завтра в 6:10";
        QTest::newRow("at midnight") << QStringLiteral("0:05, 23:55") << QString() << at(wednesday, 0, 0)
                                     << "Ближайший: 0:05 (через 5 мин), затем 23:55";
        QTest::newRow("before midnight") << QStringLiteral("0:05, 23:55") << QString() << at(wednesday, 23, 50)
                                         << "Ближайший: 23:55 (через 5 мин)";
        QTest::newRow("after the last, before midnight")
            << QStringLiteral("0:05, 23:55") << QString() << at(wednesday, 23, 59, 59)
            << "Сегодня рейсов больше нет; первый завтра в 0:05";
        QTest::newRow("a text with no times")
            << QStringLiteral("по требованию, звоните 41-00-41") << daily << at(wednesday, 12, 0) << QString();
        QTest::newRow("an empty text") << QString() << daily << at(wednesday, 12, 0) << QString();
        QTest::newRow("no such times") << QStringLiteral("25:00, 7:60, 123:45") << daily << at(wednesday, 6, 0)
                                       << QString();
        QTest::newRow("mixed separators, out of order")
            << QStringLiteral("7.50;6:10 ,\t7:00\n 8.05;;") << daily << at(wednesday, 6, 0)
            << "Ближайший: 6:10 (через 10 мин), затем 7:00";
        QTest::newRow("a point for the colon, and words between")
            << QStringLiteral("от 7.50 (кроме 8:20?) и 9.05") << daily << at(wednesday, 8, 0)
            << "Ближайший: 9:05 (через 65 мин)";
        QTest::newRow("one minute twice is one departure")
            << QStringLiteral("7:00, 7:00, 7:30") << daily << at(wednesday, 6, 0)
            << "Ближайший: 7:00 (через 60 мин), затем 7:30";
        QTest::newRow("по будням on a Sunday") << day << QStringLiteral("по будням") << at(sunday, 7, 20)
                                               << "Ближайший: 7:50 (через 30 мин), затем 18:30 "
                                                  "(маршрут ходит по будням)";
        QTest::newRow("по будням on a Wednesday") << day << QStringLiteral("По будням") << at(wednesday, 7, 20)
                                                  << "Ближайший: 7:50 (через 30 мин), затем 18:30";
        QTest::newRow("по выходным on a Wednesday")
            << day << QStringLiteral("только по выходным") << at(wednesday, 7, 20)
            << "Ближайший: 7:50 (через 30 мин), затем 18:30 (маршрут ходит по выходным)";
        QTest::newRow("по выходным on a Sunday") << day << QStringLiteral("по выходным") << at(sunday, 7, 20)
                                                 << "Ближайший: 7:50 (через 30 мин), затем 18:30";
        // After the last, the note is about tomorrow, whose first departure it names.
        QTest::newRow("по будням on a Friday evening")
            << day << QStringLiteral("по будням") << at(friday, 20, 0)
            << "Сегодня рейсов больше нет; первый завтра в 6:10 (маршрут ходит по будням)";
        QTest::newRow("по будням on a Sunday evening") << day << QStringLiteral("по будням") << at(sunday, 20, 0)
                                                       << "Сегодня рейсов больше нет; первый завтра в 6:10";
    }
    void theLineForTheClock() {
        QFETCH(QString, stop);
        QFETCH(QString, schedule);
        QFETCH(QDateTime, now);
        QFETCH(QString, line);
        QCOMPARE(data::nextDeparturesLine(stop, schedule, now), line);
    }
};

VESTOGRAD_TEST_MAIN(TestDepartures)
#include "test_departures.moc"
