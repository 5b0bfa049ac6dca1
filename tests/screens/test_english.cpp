// The board in English: the RU | EN switch turns every text of the board's own on every screen
// into English and back, the catalogue's data stays as written, and the idle return brings
// Russian back.

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "ScreenDriver.h"
#include "app/IdleReturn.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "schema/CatalogueSchema.h"
#include "screens/MainScreen.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "ui/Language.h"

using fixture::text;

namespace {

const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// Every text of the board's own a visitor (or a screen reader) meets on `screen`: captions,
// hints, buttons, tabs, notices, the aphorism, names and descriptions. The texts that show a
// field of the catalogue are its data, which stays as written.
QStringList boardTexts(QWidget* screen) {
    QStringList out{screen->windowTitle()};
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name == QLatin1String("ListBox1"))  // hidden: the list the aphorism is picked from
            continue;
        if (qobject_cast<db::DbText*>(w)) {
            out << name + QStringLiteral(" described: ") + w->accessibleDescription();
            continue;
        }
        const QString at = name + QStringLiteral(": ");
        if (!w->accessibleName().isEmpty())
            out << at + QStringLiteral("named ") + w->accessibleName();
        if (!w->accessibleDescription().isEmpty())
            out << at + QStringLiteral("described ") + w->accessibleDescription();
        if (auto* t = qobject_cast<scene::Text*>(w))
            out << at + t->text();
        if (auto* b = qobject_cast<scene::Button*>(w))
            out << at + b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << at + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << at + b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << at + QStringLiteral("hint ") + e->placeholderText();
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                out << at + QStringLiteral("tab ") + tabs->tabText(i);
        if (auto* g = qobject_cast<db::DbGrid*>(w))
            out << at + QStringLiteral("notice ") + g->emptyAreaText();
    }
    return out;
}

QStringList russianIn(const QStringList& texts) {
    QStringList left;
    for (const QString& t : texts)
        if (t.contains(cyrillic))
            left << t;
    return left;
}

fixture::Catalogue catalogue() {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.org(3, text("Ромашка"), text("цветы «Ромашка»"));
    return c;
}

struct EnglishBoard : BoardFixture {
    explicit EnglishBoard(QStringList languages = {QStringLiteral("ru"), QStringLiteral("en")})
        : BoardFixture(catalogue()) {
        restartWith([&](settings::Settings& s) { s.Languages = languages; });
        board->start();
    }
    ~EnglishBoard() { ui::setVisitorLanguage(QStringLiteral("ru")); }

    // A tap on the main screen's switch, on whatever the window has at that place; the screens
    // hear of it as the event loop goes on.
    void choose(const char* choice) {
        auto* text = item<scene::Text>(board->mainScreen, choice);
        const QPoint at = text->mapTo(board->mainScreen, text->rect().center());
        QWidget* hit = board->mainScreen->childAt(at);
        QCOMPARE(hit, static_cast<QWidget*>(text));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(board->mainScreen, at));
        QCoreApplication::sendPostedEvents();
    }
    // Types `what` into the named box of `screen` and presses Enter.
    static void search(QWidget* screen, const char* box, const QString& what) {
        auto* edit = item<QLineEdit>(screen, box);
        edit->setText(what);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

}  // namespace

class TestEnglish : public QObject {
    Q_OBJECT

private slots:
    // The switch stands on the main screen only where English is allowed.
    void theSwitchShowsOnlyWhereEnglishIsAllowed() {
        EnglishBoard russianOnly({QStringLiteral("ru")});
        QVERIFY(!russianOnly.board->mainScreen->findChild<QWidget*>(QStringLiteral("LanguageSwitch")));
        russianOnly.board.reset();

        EnglishBoard both;
        auto* languageSwitch = both.item<scene::Layout>(both.board->mainScreen, "LanguageSwitch");
        QVERIFY(languageSwitch->isVisible());
        QCOMPARE(both.item<scene::Text>(both.board->mainScreen, "LanguageRu")->text(), QStringLiteral("RU"));
        QCOMPARE(both.item<scene::Text>(both.board->mainScreen, "LanguageEn")->text(), QStringLiteral("EN"));
        QVERIFY(both.item<scene::Text>(both.board->mainScreen, "LanguageEn")->isClickable());
        // The language in use stands out.
        QVERIFY(both.item<scene::Text>(both.board->mainScreen, "LanguageRu")->font().underline());
        QVERIFY(!both.item<scene::Text>(both.board->mainScreen, "LanguageEn")->font().underline());
        both.choose("LanguageEn");
        QVERIFY(!both.item<scene::Text>(both.board->mainScreen, "LanguageRu")->font().underline());
        QVERIFY(both.item<scene::Text>(both.board->mainScreen, "LanguageEn")->font().underline());
    }

    // Each screen, in the states that show its notices, says none of the board's Russian in
    // English, and every text comes back exactly as it was in Russian.
    void everyScreenTurnsEnglishAndBack_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("english");  // one text it shows in English
        QTest::newRow("main screen") << "Form1"
                                     << "Cinemas";
        QTest::newRow("general directory") << "Form13"
                                           << "Choose a route:";
        QTest::newRow("organisation directory") << "Form6"
                                                << "Contact information:";
        QTest::newRow("ads hub") << "Form16"
                                 << "Place an ad";
        QTest::newRow("ads table") << "Form3"
                                   << "Contact person:";
        QTest::newRow("crossing board") << "Form17"
                                        << "E-mail or website:";
        QTest::newRow("results window") << "Form10"
                                        << "Nothing found";
    }
    void everyScreenTurnsEnglishAndBack() {
        QFETCH(QString, screen);
        QFETCH(QString, english);
        EnglishBoard f;
        // The notices of a filter and of a search that found nothing, and the timetable open.
        f.item<QLineEdit>(f.screen("Form6"), "Edit2")->setText(QStringLiteral("zzzz"));
        f.item<QLineEdit>(f.screen("Form3"), "Edit1")->setText(QStringLiteral("zzzz"));
        f.item<QLineEdit>(f.screen("Form17"), "Edit1")->setText(QStringLiteral("zzzz"));
        EnglishBoard::search(f.screen("Form16"), "Edit1", QStringLiteral("zzzz"));
        f.screen("Form13")->findChild<QWidget*>(QStringLiteral("Panel1"))->show();
        QVERIFY(f.errors.isEmpty());
        QWidget* shown = f.screen(screen);
        const QStringList russian = boardTexts(shown);
        QVERIFY(!russianIn(russian).isEmpty());

        f.choose("LanguageEn");
        QCOMPARE(ui::visitorLanguage(), QStringLiteral("en"));
        const QStringList texts = boardTexts(shown);
        QCOMPARE(russianIn(texts), QStringList());
        QVERIFY2(texts.join(u'\n').contains(english), qPrintable(texts.join(u'\n')));

        f.choose("LanguageRu");
        QCOMPARE(ui::visitorLanguage(), QStringLiteral("ru"));
        QCOMPARE(boardTexts(shown), russian);
        QVERIFY(f.errors.isEmpty());
    }

    // The date line, the update status and the tiles are painted in the scene: they turn too,
    // while the catalogue's own texts stay as written.
    void theBannerAndTheStatusTurnAndTheCatalogueStaysAsWritten() {
        ui::setClock([] { return QDateTime(QDate(2011, 3, 1), QTime(9, 5, 7)); });
        EnglishBoard f;
        f.board->mainScreen->showRefreshOutcome(data::CatalogueRefresh::Outcome::Updated);
        f.choose("LanguageEn");
        const auto* banner = f.item<scene::Text>(f.board->mainScreen, "Text1");
        QVERIFY2(banner->text().startsWith(QStringLiteral(" Tuesday | March, 01 | 2011 | ")),
                 qPrintable(banner->text()));
        QCOMPARE(f.item<scene::Text>(f.board->mainScreen, "Label2")->text(), QStringLiteral("Updated on March 01"));
        QCOMPARE(f.item<scene::Image>(f.board->mainScreen, "Image3")->accessibleName(),
                 QStringLiteral("Cinemas and theatres"));

        QWidget* directory = f.screen("Form6");
        auto* grid = f.item<db::DbGrid>(directory, "DBGrid1");
        QVERIFY(driver::column(grid).contains(QStringLiteral("Ромашка")));

        f.choose("LanguageRu");
        QVERIFY2(banner->text().startsWith(QStringLiteral(" Вторник | Март, 01 | 2011 год | ")),
                 qPrintable(banner->text()));
        QCOMPARE(f.item<scene::Text>(f.board->mainScreen, "Label2")->text(), QStringLiteral("Обновление за Март, 01"));
    }

    // The search is the same search in English, and its failure is said in English.
    void theSearchIsTheSameAndItsFailureIsSaidInEnglish() {
        EnglishBoard f;
        f.choose("LanguageEn");
        EnglishBoard::search(f.screen("Form13"), "Edit1", QStringLiteral("цветы"));
        auto* results = f.item<db::DbGrid>(f.screen("Form10"), "DBGrid1");
        QCOMPARE(driver::column(results, driver::columnOf(results, QString::fromUtf8(schema::org::name))),
                 QStringList{QStringLiteral("Ромашка")});
        // Typed on the Latin layout: found as Russian, and said so in English.
        EnglishBoard::search(f.screen("Form13"), "Edit1", QStringLiteral("wdtns"));
        QCOMPARE(results->emptyAreaText(),
                 QStringLiteral("Showing results for «цветы»").replace(u'«', u'“').replace(u'»', u'”'));

        QVERIFY(QFile::remove(f.workingDirectory.catalogue()));
        EnglishBoard::search(f.screen("Form16"), "Edit1", QStringLiteral("диван"));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].startsWith(QStringLiteral("Database file “")), qPrintable(f.errors[0]));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Vestograd Bratsk"));
    }

    // Left in English, the board goes back to Russian once no one has touched it for the set
    // time, on the main screen too; with Russian on the main screen there is nothing to do.
    void theIdleReturnBringsRussianBack() {
        EnglishBoard f;
        qint64 now = 0;
        f.board->idleReturn->setLimit(30, [&now] { return now; });
        f.choose("LanguageEn");
        now += 29'000;
        f.board->idleReturn->tick();
        QCOMPARE(ui::visitorLanguage(), QStringLiteral("en"));
        now += 2'000;
        f.board->idleReturn->tick();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ui::visitorLanguage(), QStringLiteral("ru"));
        QCOMPARE(f.item<scene::Image>(f.board->mainScreen, "Image1")->accessibleName(),
                 QStringLiteral("Справочная книга 2010 год"));
        QCOMPARE(f.visibleScreens(), QList<QWidget*>{f.board->mainScreen});
    }
};

VESTOGRAD_TEST_MAIN(TestEnglish)
#include "test_english.moc"
