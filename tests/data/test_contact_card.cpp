// The cards a visitor takes away: vCard 3.0 as RFC 2426 writes it, only the fields with a value.

#include <QTest>

#include "data/ContactCard.h"
#include "tests/QtTestMain.h"

namespace {

// The lines of a card, each ended by CR LF.
QString card(const QStringList& lines) {
    return QStringList{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0")}.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nEND:VCARD\r\n");
}

}  // namespace

class TestContactCard : public QObject {
    Q_OBJECT

private slots:
    void escapedValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain Cyrillic") << QStringLiteral("Ёлка «Сибирь»") << QStringLiteral("Ёлка «Сибирь»");
        QTest::newRow("commas") << QStringLiteral("Мира, 40, кв. 2") << QStringLiteral("Мира\\, 40\\, кв. 2");
        QTest::newRow("semicolons") << QStringLiteral("a;b;") << QStringLiteral("a\\;b\\;");
        QTest::newRow("backslash") << QStringLiteral("C:\\путь") << QStringLiteral("C:\\\\путь");
        QTest::newRow("quotes and a colon stay")
            << QStringLiteral("ООО \"Ромашка\": 'да'") << QStringLiteral("ООО \"Ромашка\": 'да'");
        QTest::newRow("each line break once") << QStringLiteral("a\r\nb\nc\rd") << QStringLiteral("a\\nb\\nc\\nd");
        QTest::newRow("255 characters, unfolded") << QString(255, QChar(u'ж')) << QString(255, QChar(u'ж'));
    }
    void escapedValues() {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(data::vCardText(value), escaped);
    }

    void cards_data() {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        const QString longText(255, QChar(u'я'));
        QTest::newRow("an organisation, every field")
            << data::vCard(data::OrganisationContact{.name = QStringLiteral("Кафе «Ёж», ООО"),
                                                     .activity = QStringLiteral("кафе; доставка\nобеды"),
                                                     .phone = QStringLiteral("41-20-15, 8 (3953) 41-20-16"),
                                                     .street = QStringLiteral("проспект Ленина"),
                                                     .house = QStringLiteral("14"),
                                                     .centre = QStringLiteral("ТЦ \"Центр\""),
                                                     .website = QStringLiteral("ezh.example"),
                                                     .email = QStringLiteral("ezh@ezh.example")})
            << card({"N:;;;;", "FN:Кафе «Ёж»\\, ООО", "ORG:Кафе «Ёж»\\, ООО", "NOTE:кафе\\; доставка\\nобеды",
                     "TEL:41-20-15\\, 8 (3953) 41-20-16", "ADR:;ТЦ \"Центр\";проспект Ленина 14;;;;", "URL:ezh.example",
                     "EMAIL;TYPE=INTERNET:ezh@ezh.example"});
        QTest::newRow("an organisation with a name alone")
            << data::vCard(data::OrganisationContact{.name = QStringLiteral("Почта"), .house = QStringLiteral(" ")})
            << card({"N:;;;;", "FN:Почта", "ORG:Почта"});
        QTest::newRow("an organisation with a street and no house")
            << data::vCard(data::OrganisationContact{.name = QStringLiteral("А"), .street = QStringLiteral("Мира")})
            << card({"N:;;;;", "FN:А", "ORG:А", "ADR:;;Мира;;;;"});
        QTest::newRow("an organisation, a 255-character activity")
            << data::vCard(data::OrganisationContact{.name = QStringLiteral("А"), .activity = longText})
            << card({"N:;;;;", "FN:А", "ORG:А", "NOTE:" + longText});
        QTest::newRow("an ad") << data::vCard(data::AdContact{.subject = QStringLiteral("Продам «Ниву», 2015 г."),
                                                              .contactPerson = QStringLiteral("Евгений"),
                                                              .phone = QStringLiteral("8-902-000-45-40"),
                                                              .address = QStringLiteral("ул. Мира; 3")})
                               << card({"N:Евгений;;;;", "FN:Евгений", "NOTE:Продам «Ниву»\\, 2015 г.",
                                        "TEL:8-902-000-45-40", "ADR:;;ул. Мира\\; 3;;;;"});
        QTest::newRow("an ad without a contact person")
            << data::vCard(data::AdContact{.subject = QStringLiteral("Отдам котёнка"), .phone = QStringLiteral("44")})
            << card({"N:;;;;", "FN:Отдам котёнка", "NOTE:Отдам котёнка", "TEL:44"});
        QTest::newRow("a crossing offer with mail")
            << data::vCard(data::CrossingContact{.name = QStringLiteral("Распутин В. «Прощание с Матёрой»"),
                                                 .mailOrSite = QStringLiteral("biblioteka@mail.example")})
            << card({"N:;;;;", "FN:Распутин В. «Прощание с Матёрой»", "EMAIL;TYPE=INTERNET:biblioteka@mail.example"});
        QTest::newRow("a crossing offer with a site")
            << data::vCard(data::CrossingContact{.name = QStringLiteral("Коляска"),
                                                 .phone = QStringLiteral("8-914-000-11-22"),
                                                 .mailOrSite = QStringLiteral("https://vk.example/club?a=1;b=2")})
            << card({"N:;;;;", "FN:Коляска", "TEL:8-914-000-11-22", "URL:https://vk.example/club?a=1\\;b=2"});
        QTest::newRow("a route") << data::routeText(QStringLiteral("Маршрут № 1"),
                                                    {QStringLiteral("А/ст Падун: Ближайший: 6:40 (через 5 мин)"),
                                                     QString(), QStringLiteral("ГЭС: по требованию")})
                                 << QStringLiteral(
                                        "Маршрут № 1\nА/ст Падун: Ближайший: 6:40 (через 5 мин)\nГЭС: по требованию");
    }
    void cards() {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }
};

VESTOGRAD_TEST_MAIN(TestContactCard)
#include "test_contact_card.moc"
