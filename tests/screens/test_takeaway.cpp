// What a visitor takes away: each details panel's "Взять с собой" card read back from a grab
// of the real board by zbarimg, as a phone's camera reads it, and the timetable's next
// departures under an injected clock.

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ScreenDriver.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "screens/GeneralDirectory.h"
#include "screens/TakeAwayCard.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "ui/DateTimeBanner.h"

using namespace fixture;

namespace {

const QString longActivity = QString(255, QChar(u'щ'));
const QString longAddress = QStringLiteral("улица ") + QString(249, QChar(u'ё'));

Catalogue takeAwayCatalogue() {
    Catalogue c = smallCatalogue();
    using namespace schema;
    c.addCells(org::table, {{org::code, whole(10)},
                            {org::name, text("Кафе «Ёж», ООО")},
                            {org::phone, text("41-20-15; 8 (3953) 41-20-16")},
                            {org::centre, text("ТЦ \"Центр\"")},
                            {org::street, text("проспект Ленина")},
                            {org::house, text("14")},
                            {org::website, text("ezh.example")},
                            {org::email, text("ezh@ezh.example")},
                            {org::activity, text("кафе, доставка\r\nобеды")}});
    c.addCells(org::table, {{org::code, whole(11)}, {org::name, text("Почта")}});
    c.addCells(org::table,
               {{org::code, whole(12)}, {org::name, text("Библиотека")}, {org::activity, text(longActivity)}});
    c.addCells(ob::table, {{ob::code, whole(10)},
                           {ob::category, text("Продам")},
                           {ob::subject, text("«Нива», 2015 г.; пробег 89 тыс.")},
                           {ob::contact, text("Евгений")},
                           {ob::phone, text("8-902-000-45-40")},
                           {ob::address, text(longAddress)}});
    c.addCells(ob::table, {{ob::code, whole(11)}, {ob::category, text("Отдам")}, {ob::subject, text("Котёнка")}});
    c.addCells(crossing::table, {{crossing::code, whole(10)},
                                 {crossing::name, text("Распутин В. \"Прощание с Матёрой\"")},
                                 {crossing::email, text("biblioteka@mail.example")}});
    c.addCells(crossing::table, {{crossing::code, whole(11)},
                                 {crossing::name, text("Коляска")},
                                 {crossing::phone, text("8-914-000-11-22")},
                                 {crossing::email, text("https://vk.example/club?a=1;b=2")}});
    c.addCells(routes::table, {{routes::code, whole(10)},
                               {routes::name, text("Маршрут № 7")},
                               {routes::padun, text("7:35, 9:35; 11.35 13:35")},
                               {routes::ges, text("по требованию")},
                               {routes::schedule, text("по будням")}});
    return c;
}

// A card's lines, each ended by CR LF.
QString card(const QStringList& lines) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\nEND:VCARD\r\n");
}

// A Sunday morning.
const QDateTime sunday(QDate(2026, 12, 27), QTime(9, 20, 30));

struct Place {
    const char* screen;
    const char* grid;  // the control the visitor picks the row in
};

// What zbarimg reads from the picture, as the bytes the code holds; a null string when it finds none.
QString decoded(const QImage& picture) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("card.png"));
    if (!picture.save(file))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), file});
    if (!zbar.waitForFinished(20'000) || zbar.exitCode() != 0)
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

}  // namespace

class TestTakeAway : public QObject {
    Q_OBJECT

    static void takeAway(BoardFixture& f, bool on) {
        ui::setClock([] { return sunday; });
        f.restartWith([on](settings::Settings& s) { s.TakeAway = on; });
    }

    // Shows the screen and makes the row whose `field` reads `key` current, by a click as a visitor picks it.
    static QWidget* showRow(BoardFixture& f, const QString& screen, const char* field, const QString& key) {
        QWidget* form = f.screen(screen);
        form->show();
        if (auto* panel = form->findChild<QWidget*>(QStringLiteral("Panel1")))
            panel->show();
        if (!QTest::qWaitForWindowExposed(form))
            qFatal("%s not shown", qPrintable(screen));
        const bool routes = screen == QLatin1String("Form13");
        auto* view = form->findChild<QAbstractItemView*>(routes ? QStringLiteral("DBLookupListBox1")
                                                                : QStringLiteral("DBGrid1"));
        db::DataSource* source = routes                             ? f.board->dataModule->tables.busRoutes.source
                                 : screen == QLatin1String("Form6") ? f.board->dataModule->tables.organisations.source
                                 : screen == QLatin1String("Form3") ? f.board->dataModule->tables.ads.source
                                                                    : f.board->dataModule->tables.crossingOffers.source;
        db::DataSet* set = source->dataSet();
        for (int row = 0; row < set->rowCount(); ++row) {
            if (set->displayText(row, set->fieldIndex(QString::fromUtf8(field))) != key)
                continue;
            view->scrollTo(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, 0)).center());
            if (set->currentRow() != row)
                qFatal("the click did not pick row %d", row);
            return form;
        }
        qFatal("no row %s", qPrintable(key));
    }

    static screens::TakeAwayCard* press(QWidget* form) {
        auto* button = form->findChild<QPushButton*>(QStringLiteral("TakeAwayButton"));
        if (!button || !button->isVisible() || !button->isEnabled())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return form->findChild<screens::TakeAwayCard*>();
    }

private slots:
    // Each panel's code, grabbed from the screen, reads back to the exact card.
    void theCodeReadsBackToTheCard_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("payload");
        using namespace schema;
        QTest::newRow("organisation: commas, semicolons, quotes, a line break")
            << "Form6" << QByteArray(org::name) << "Кафе «Ёж», ООО"
            << card({"N:;;;;", "FN:Кафе «Ёж»\\, ООО", "ORG:Кафе «Ёж»\\, ООО", "NOTE:кафе\\, доставка\\nобеды",
                     "TEL:41-20-15\\; 8 (3953) 41-20-16", "ADR:;ТЦ \"Центр\";проспект Ленина 14;;;;", "URL:ezh.example",
                     "EMAIL;TYPE=INTERNET:ezh@ezh.example"});
        QTest::newRow("organisation: empty fields")
            << "Form6" << QByteArray(org::name) << "Почта" << card({"N:;;;;", "FN:Почта", "ORG:Почта"});
        QTest::newRow("organisation: a 255-character text")
            << "Form6" << QByteArray(org::name) << "Библиотека"
            << card({"N:;;;;", "FN:Библиотека", "ORG:Библиотека", "NOTE:" + longActivity});
        QTest::newRow("ad: a 255-character address")
            << "Form3" << QByteArray(ob::subject) << "«Нива», 2015 г.; пробег 89 тыс."
            << card({"N:Евгений;;;;", "FN:Евгений", "NOTE:«Нива»\\, 2015 г.\\; пробег 89 тыс.", "TEL:8-902-000-45-40",
                     "ADR:;;" + longAddress + ";;;;"});
        QTest::newRow("ad: no contact person")
            << "Form3" << QByteArray(ob::subject) << "Котёнка" << card({"N:;;;;", "FN:Котёнка", "NOTE:Котёнка"});
        QTest::newRow("crossing: quotes, mail")
            << "Form17" << QByteArray(crossing::name) << "Распутин В. \"Прощание с Матёрой\""
            << card({"N:;;;;", "FN:Распутин В. \"Прощание с Матёрой\"", "EMAIL;TYPE=INTERNET:biblioteka@mail.example"});
        QTest::newRow("crossing: a site")
            << "Form17" << QByteArray(crossing::name) << "Коляска"
            << card({"N:;;;;", "FN:Коляска", "TEL:8-914-000-11-22", "URL:https://vk.example/club?a=1\\;b=2"});
        QTest::newRow("timetable: the next departures")
            << "Form13" << QByteArray(routes::name) << "Маршрут № 7"
            << "Маршрут № 7\nА/ст Падун: Ближайший: 9:35 (через 15 мин), затем 11:35 (маршрут ходит по будням)\n"
               "ГЭС: по требованию";
    }
    void theCodeReadsBackToTheCard() {
        QFETCH(QString, screen);
        QFETCH(QByteArray, field);
        QFETCH(QString, key);
        QFETCH(QString, payload);
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, true);
        QWidget* form = showRow(f, screen, field.constData(), key);
        screens::TakeAwayCard* shown = press(form);
        QVERIFY(shown);
        QCOMPARE(shown->payload(), payload);
        QCOMPARE(shown->geometry(), form->rect());
        // At arm's length: whole device pixels, at least three of the window's own a module.
        QVERIFY2(shown->modulePixels() >= 3 * form->devicePixelRatioF(),
                 qPrintable(QString::number(shown->modulePixels())));
        QVERIFY(form->rect().contains(shown->codeRect()));
        // The scaled run is a kiosk's scale in earnest.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(form->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        const QImage grab = form->grab().toImage();
        QCOMPARE(decoded(grab), payload);
    }

    // With TakeAway off no panel has the button; on, each has it in a corner that nothing else takes.
    void theButtonTakesAFreeCorner_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("on");
        for (const char* s : {"Form6", "Form3", "Form17", "Form13"}) {
            QTest::addRow("%s off", s) << QString::fromLatin1(s) << false;
            QTest::addRow("%s on", s) << QString::fromLatin1(s) << true;
        }
    }
    void theButtonTakesAFreeCorner() {
        QFETCH(QString, screen);
        QFETCH(bool, on);
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, on);
        QWidget* panel = f.screen(screen)->findChild<QWidget*>(QStringLiteral("Panel1"));
        auto* button = panel->findChild<QPushButton*>(QStringLiteral("TakeAwayButton"));
        QCOMPARE(bool(button), on);
        if (!on)
            return;
        QCOMPARE(button->text(), QStringLiteral("Взять с собой"));
        QVERIFY(button->isEnabled());
        QVERIFY(panel->rect().contains(button->geometry()));
        QVERIFY(button->width() >= button->sizeHint().width());
        for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != button && other->isVisibleTo(panel))
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
        // A visitor's screen reader finds it by its text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Взять с собой"));
    }

    // With no current row there is nothing to take.
    void theButtonIsOffWithoutARow() {
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, true);
        QWidget* form = f.screen(QStringLiteral("Form3"));
        form->show();
        auto* box = BoardFixture::item<QLineEdit>(form, "Edit1");
        auto* button = form->findChild<QPushButton*>(QStringLiteral("TakeAwayButton"));
        box->setText(QStringLiteral("ничего такого нет"));
        QVERIFY(!button->isEnabled());
        box->clear();
        QVERIFY(button->isEnabled());
    }

    // A row of more than any code holds gets a card that says so, and no code.
    void aRowTooLongForACodeSaysSo() {
        Catalogue c = smallCatalogue();
        using namespace schema;
        const jet::Value full = text(QString(255, QChar(u'ы')));
        c.addCells(org::table, {{org::code, whole(20)},
                                {org::name, text("Длинная")},
                                {org::phone, full},
                                {org::centre, full},
                                {org::street, full},
                                {org::house, full},
                                {org::website, full},
                                {org::email, full},
                                {org::activity, full}});
        BoardFixture f(c);
        takeAway(f, true);
        QWidget* form = showRow(f, QStringLiteral("Form6"), org::name, QStringLiteral("Длинная"));
        screens::TakeAwayCard* shown = press(form);
        QVERIFY(shown);
        QVERIFY(shown->codeRect().isEmpty());
        QCOMPARE(shown->accessibleName(), QStringLiteral("Эта запись не помещается в код"));
        QCOMPARE(decoded(form->grab().toImage()), QString());
    }

    // The card goes on a tap, on Esc, after half a minute and when the screen is left.
    void theCardGoes_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"tap", "escape", "timeout", "hide"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void theCardGoes() {
        QFETCH(QString, how);
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, true);
        QWidget* form = showRow(f, QStringLiteral("Form6"), schema::org::name, QStringLiteral("Почта"));
        QPointer<screens::TakeAwayCard> shown = press(form);
        QVERIFY(shown);
        QCOMPARE(shown->closeTimer()->interval(), 30'000);
        QVERIFY(shown->closeTimer()->isActive());
        if (how == QLatin1String("tap"))
            QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
        else if (how == QLatin1String("timeout"))
            emit shown->closeTimer()->timeout({});
        else
            form->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
        // Only leaving the screen leaves it.
        QCOMPARE(form->isVisible(), how != QLatin1String("hide"));
    }

    // Each stop's next departures beside its caption, for the board's clock, and the route's
    // note on a day it does not run beside its schedule.
    void theTimetableShowsTheNextDepartures_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("padun");
        QTest::addColumn<QString>("ges");
        QTest::addColumn<QString>("note");
        const QDate wednesday(2026, 12, 23);
        QTest::newRow("before the first")
            << "№1" << QDateTime(wednesday, QTime(5, 0)) << "Ближайший: 6:30 (через 90 мин), затем 7:30"
            << "Ближайший: 6:00 (через 60 мин), затем 7:00" << QString();
        QTest::newRow("between two") << "№1" << QDateTime(wednesday, QTime(6, 45)) << "Ближайший: 7:30 (через 45 мин)"
                                     << "Ближайший: 7:00 (через 15 мин)" << QString();
        QTest::newRow("after the last") << "№1" << QDateTime(wednesday, QTime(7, 45))
                                        << "Сегодня рейсов больше нет; первый завтра в 6:30"
                                        << "Сегодня рейсов больше нет; первый завтра в 6:00" << QString();
        QTest::newRow("по будням on a Sunday, a stop with no times")
            << "Маршрут № 7" << sunday << "Ближайший: 9:35 (через 15 мин), затем 11:35" << QString()
            << "(маршрут ходит по будням)";
    }
    void theTimetableShowsTheNextDepartures() {
        QFETCH(QString, route);
        QFETCH(QDateTime, now);
        QFETCH(QString, padun);
        QFETCH(QString, ges);
        QFETCH(QString, note);
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, true);
        ui::setClock([now] { return now; });
        QWidget* form = showRow(f, QStringLiteral("Form13"), schema::routes::name, route);
        emit form->findChild<QTimer*>(QStringLiteral("DeparturesTimer"))->timeout({});
        auto* padunLine = BoardFixture::item<QLabel>(form, "NextDepartures1");
        auto* gesLine = BoardFixture::item<QLabel>(form, "NextDepartures2");
        auto* noteLine = BoardFixture::item<QLabel>(form, "DaysNote");
        QCOMPARE(padunLine->text(), padun);
        QCOMPARE(gesLine->text(), ges);
        QCOMPARE(noteLine->text(), note);
        // Each line is whole in its place, and takes nobody else's.
        QWidget* panel = padunLine->parentWidget();
        for (QLabel* line : {padunLine, gesLine, noteLine}) {
            QVERIFY(panel->contentsRect().contains(line->geometry()));
            QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                     qPrintable(line->text()));
            for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != line && other->isVisibleTo(panel))
                    QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
        }
        // The stop texts themselves are as written.
        QCOMPARE(
            BoardFixture::item<db::DbText>(form, "DBText2")->text(),
            route == QStringLiteral("№1") ? QStringLiteral("6:30 7:30") : QStringLiteral("7:35, 9:35; 11.35 13:35"));
    }

    // The longest line a stop or the note can have still fits in its place.
    void theLongestLinesFit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        for (const char* stop : {"NextDepartures1", "NextDepartures2"}) {
            QTest::addRow("%s, the next two", stop) << stop << "Ближайший: 23:59 (через 1439 мин), затем 23:59";
            QTest::addRow("%s, none left", stop) << stop << "Сегодня рейсов больше нет; первый завтра в 23:59";
        }
        QTest::newRow("the note") << "DaysNote"
                                  << "(маршрут ходит по выходным)";
    }
    void theLongestLinesFit() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        BoardFixture f;
        auto* line = f.screen(QStringLiteral("Form13"))->findChild<QLabel*>(name);
        QVERIFY(line);
        const int needs = line->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needs <= line->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(needs).arg(line->contentsRect().width())));
    }

    // The line changes as the minute does.
    void theLineChangesEachMinute() {
        BoardFixture f(takeAwayCatalogue());
        QDateTime now(QDate(2026, 12, 23), QTime(6, 28, 59));
        ui::setClock([&now] { return now; });
        QWidget* form = showRow(f, QStringLiteral("Form13"), schema::routes::name, QStringLiteral("№1"));
        auto* line = BoardFixture::item<QLabel>(form, "NextDepartures1");
        auto* timer = form->findChild<QTimer*>(QStringLiteral("DeparturesTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->interval() <= 1000);
        emit timer->timeout({});
        QCOMPARE(line->text(), QStringLiteral("Ближайший: 6:30 (через 2 мин), затем 7:30"));
        now = now.addSecs(1);
        emit timer->timeout({});
        QCOMPARE(line->text(), QStringLiteral("Ближайший: 6:30 (через 1 мин), затем 7:30"));
        now = now.addSecs(60);
        emit timer->timeout({});
        QCOMPARE(line->text(), QStringLiteral("Ближайший: 7:30 (через 60 мин)"));
    }

    // Pictures of each panel with its button and of its card, to look at.
    void screenshots() {
        const QString dir = qEnvironmentVariable("VESTOGRAD_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("VESTOGRAD_SCREENSHOTS not set");
        BoardFixture f(takeAwayCatalogue());
        takeAway(f, true);
        const struct {
            const char* screen;
            const char* field;
            const char* key;
        } shots[] = {{"Form6", schema::org::name, "Кафе «Ёж», ООО"},
                     {"Form3", schema::ob::subject, "Котёнка"},
                     {"Form17", schema::crossing::name, "Коляска"},
                     {"Form13", schema::routes::name, "Маршрут № 7"}};
        for (const auto& shot : shots) {
            QWidget* form = showRow(f, QString::fromLatin1(shot.screen), shot.field, QString::fromUtf8(shot.key));
            emit f.board->generalDirectory->findChild<QTimer*>(QStringLiteral("DeparturesTimer"))->timeout({});
            QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("%1-takeaway.png").arg(shot.screen))));
            QVERIFY(press(form));
            QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("%1-card.png").arg(shot.screen))));
            form->hide();
        }
    }
};

VESTOGRAD_TEST_MAIN(TestTakeAway)
#include "test_takeaway.moc"
