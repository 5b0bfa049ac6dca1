// What a board with speech says for a visitor's actions, heard through a fake voice: and the
// silence of a list scrolled through, of a board left alone and of its return when idle.

#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/IdleReturn.h"
#include "app/Narration.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"
#include "tests/screens/ScreenDriver.h"
#include "ui/Language.h"

namespace {

// What the board would have said, "⏹" for each time it fell silent.
struct Heard {
    QStringList said;
    QStringList languages;  // the language of each text said
};

class FakeSpeaker : public speech::Speaker {
public:
    explicit FakeSpeaker(Heard& heard) : heard_(heard) {}
    void say(const QString& text) override {
        heard_.said << text;
        heard_.languages << language_;
    }
    void stop() override { heard_.said << QStringLiteral("⏹"); }
    void setLanguage(const QLocale& language) override { language_ = QLocale::languageToCode(language.language()); }

private:
    Heard& heard_;
    QString language_;
};

fixture::Catalogue catalogue() {
    fixture::Catalogue c = fixture::smallCatalogue();
    c.org(3, fixture::text("Ромашка"), fixture::text("цветы"));
    return c;
}

}  // namespace

class TestSpeech : public QObject {
    Q_OBJECT

    // A board started with the fake voice, Speech as given.
    struct Board {
        Heard heard;
        std::unique_ptr<BoardFixture> f;
        qint64 now = 1'000'000;
        bool made = false;

        explicit Board(bool speech = true, QStringList languages = {QStringLiteral("ru")}) {
            f = std::make_unique<BoardFixture>(catalogue());
            f->makeSpeaker = [this](const settings::Settings&) -> std::unique_ptr<speech::Speaker> {
                made = true;
                return std::make_unique<FakeSpeaker>(heard);
            };
            f->restartWith([speech, languages](settings::Settings& s) {
                s.Speech = speech;
                s.Languages = languages;
            });
            f->board->start();
        }
        QWidget* screen(const char* name) const { return f->screen(QLatin1String(name)); }
    };

    // Runs one visitor's step: "Form1.Image1" clicks an item, "Form6.DBGrid1@2" clicks a grid's
    // row, "Form13.DBLookupListBox1@1" a list's, "Form6.Edit2=text" types, "Form6.Edit2⏎" presses
    // Enter, "Form6.SpeakButton!" presses a button, "rest" lets a choice rest.
    static void step(Board& b, const QString& s) {
        if (s == QLatin1String("rest")) {
            if (b.f->board->narration->choiceWaiting())
                b.f->board->narration->sayRested();
            return;
        }
        const QString screenName = s.section(u'.', 0, 0);
        QString rest = s.section(u'.', 1);
        QWidget* screen = b.f->screen(screenName);
        if (const qsizetype at = rest.indexOf(u'@'); at > 0) {
            const int row = rest.mid(at + 1).toInt();
            auto* view = screen->findChild<QAbstractItemView*>(rest.left(at));
            QVERIFY2(view, qPrintable(s));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, 0)).center());
        } else if (const qsizetype eq = rest.indexOf(u'='); eq > 0) {
            auto* box = screen->findChild<QLineEdit*>(rest.left(eq));
            QVERIFY2(box, qPrintable(s));
            box->setFocus();
            box->clear();
            driver::type(box, rest.mid(eq + 1));
        } else if (rest.endsWith(u'⏎')) {
            auto* box = screen->findChild<QLineEdit*>(rest.chopped(1));
            QVERIFY2(box, qPrintable(s));
            QTest::keyClick(box, Qt::Key_Return);
        } else if (rest.endsWith(u'!')) {
            auto* button = screen->findChild<QPushButton*>(rest.chopped(1));
            QVERIFY2(button && button->isVisible(), qPrintable(s));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            BoardFixture::click(BoardFixture::item(screen, qPrintable(rest)));
        }
    }

private slots:
    void aVisitorHearsWhatTheyDid_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");
        const QString directory = QStringLiteral("Общая справочная система");
        const QString organisations = QStringLiteral("Справочная книга - юридические лица");
        const QString pharmacy =
            QStringLiteral("Аптека «Здоровье». лекарства. Телефон: 41-00-00. Адрес: Ленина, дом 1.");
        const QString romashka = QStringLiteral("Ромашка. цветы. Телефон: 41-00-00. Адрес: Ленина, дом 1.");
        const QStringList toOrganisations{"Form1.Image1", "Form13.Image2"};
        QTest::newRow("a screen's caption as it opens") << QStringList{"Form1.Image1"} << QStringList{directory};
        QTest::newRow("back to the main screen")
            << QStringList{"Form1.Image1", "Form13.Button2"} << QStringList{directory, "ВЕСТОГРАД - 2.0.0.4"};
        QTest::newRow("a chosen organisation, once it rests")
            << (toOrganisations + QStringList{"Form6.DBGrid1@2", "rest"})
            << QStringList{directory, organisations, romashka};
        QTest::newRow("scrolling through a list: the last row alone")
            << (toOrganisations + QStringList{"Form6.DBGrid1@1", "Form6.DBGrid1@2", "Form6.DBGrid1@0", "rest"})
            << QStringList{directory, organisations, pharmacy};
        QTest::newRow("the panel again on its button")
            << (toOrganisations + QStringList{"Form6.DBGrid1@2", "rest", "Form6.SpeakButton!"})
            << QStringList{directory, organisations, romashka, romashka};
        QTest::newRow("a filter that finds nothing") << (toOrganisations + QStringList{"Form6.Edit2=самолёт", "rest"})
                                                     << QStringList{directory, organisations, "Ничего не найдено"};
        QTest::newRow("a filter typed on the Latin layout")
            << (toOrganisations + QStringList{"Form6.Edit2=wdtns", "rest"})
            << QStringList{directory, organisations, "Показаны результаты для «цветы». " + romashka};
        QTest::newRow("a search's count, and nothing of the rows it moved")
            << (toOrganisations + QStringList{"Form6.Edit2=а", "Form6.Edit2⏎", "rest"})
            << QStringList{directory, organisations, "Найдено 3 организации"};
        // In the columns' order, each under its title.
        QTest::newRow("a row chosen among the results")
            << (toOrganisations + QStringList{"Form6.Edit2=а", "Form6.Edit2⏎", "Form10.DBGrid1@1", "rest"})
            << QStringList{directory, organisations, "Найдено 3 организации",
                           "Телефон: 41-00-00. Организация: Ёлочка. Улица: Ленина. Дом: 1. Деятельность: Ёлки и "
                           "игрушки."};
        QTest::newRow("a search that finds one") << QStringList{"Form1.Image1", "Form13.Edit1=цветы", "Form13.Edit1⏎"}
                                                 << QStringList{directory, "Найдено 1 организация"};
        QTest::newRow("a search that finds nothing")
            << QStringList{"Form1.Image1", "Form13.Edit1=самолёт", "Form13.Edit1⏎"}
            << QStringList{directory, "Ничего не найдено"};
        QTest::newRow("a route, its schedule and its stops' times")
            << QStringList{"Form1.Image1", "Form13.Image3", "Form13.DBLookupListBox1@0", "rest"}
            << QStringList{directory, "№1. ежедневно. А/ст Падун: 6:30 7:30. ГЭС: 6:00 7:00."};
        // The date as the panel shows it in the tests' C locale.
        QTest::newRow("an ad")
            << QStringList{"Form1.Image2", "Form16.Image1", "Form3.DBGrid1@0", "rest"}
            << QStringList{"Все объявления города", "Все объявления нашего города",
                           "Категория: Продам. Тема: Велосипед. Контактное лицо: Иван. Адрес: Ленина, 1. Телефон: "
                           "41-00-01. Дата размещения: 1 Mar 2011. Текст объявления: Почти новый."};
        QTest::newRow("a crossing item on its button")
            << QStringList{"Form1.Image2", "Form16.Image3", "Form17.SpeakButton!"}
            << QStringList{"Все объявления города", "Book-crossing & Thing-crossing",
                           "Наименование: Книга. Адрес: Мира, 2. Телефон: 41-00-02. Описание: Детектив."};
    }
    void aVisitorHearsWhatTheyDid() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, heard);
        Board b;
        QVERIFY(b.made);
        for (const QString& s : steps) {
            step(b, s);
            if (QTest::currentTestFailed())
                return;
        }
        if (b.heard.said != heard)
            qWarning("heard: %s", qPrintable(b.heard.said.join(u'|')));
        QCOMPARE(b.heard.said, heard);
    }

    // A visitor who switched to English hears English, in an English voice, until Russian is back.
    void anEnglishBoardSpeaksEnglish() {
        Board b(true, {QStringLiteral("ru"), QStringLiteral("en")});
        ui::setVisitorLanguage(QStringLiteral("en"));
        QCoreApplication::sendPostedEvents();
        for (const char* s : {"Form1.Image1", "Form13.Button2"})
            step(b, QLatin1String(s));
        ui::setVisitorLanguage(QStringLiteral("ru"));
        QCoreApplication::sendPostedEvents();
        step(b, QStringLiteral("Form1.Image1"));
        QCOMPARE(b.heard.said,
                 (QStringList{"City information directory", "VESTOGRAD - 2.0.0.4", "Общая справочная система"}));
        QCOMPARE(b.heard.languages, (QStringList{"en", "en", "ru"}));
    }

    // A failure the visitor met is said as its box reads; a box no one caused is not.
    void anErrorBoxIsReadOut() {
        Board b;
        b.f->board->narration->setClock([&b] { return b.now; });
        QMessageBox unasked(QMessageBox::Critical, QStringLiteral("Вестоград"), QStringLiteral("Нет связи."));
        unasked.show();
        unasked.hide();
        step(b, QStringLiteral("Form1.Image1"));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Вестоград"),
                        QStringLiteral("Файл базы данных «data/fbase.mdb» не найден."));
        box.show();
        QCOMPARE(b.heard.said,
                 (QStringList{"Общая справочная система", "Файл базы данных «data/fbase.mdb» не найден."}));
    }

    // Until a choice rests nothing of it is said; a move to another screen drops it.
    void aChoiceThatDoesNotRestIsNeverSaid() {
        Board b;
        for (const char* s : {"Form1.Image1", "Form13.Image2", "Form6.DBGrid1@1", "Form6.DBGrid1@2"})
            step(b, QString::fromUtf8(s));
        auto* timer = b.f->board->narration->findChild<QTimer*>(QStringLiteral("SpeechSettleTimer"));
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 700);
        QCOMPARE(b.heard.said.size(), 2);
        step(b, QStringLiteral("Form6.Button1"));  // "Закрыть таблицу"
        QVERIFY(!timer->isActive());
        QCOMPARE(b.heard.said.last(), QStringLiteral("Общая справочная система"));
    }

    // A board no visitor touches says nothing: not at start, not when a screen is shown or a
    // row moves by the program, not some seconds after the last input.
    void aBoardLeftAloneIsSilent() {
        Board b;
        b.f->board->narration->setClock([&b] { return b.now; });
        QVERIFY(b.heard.said.isEmpty());
        b.f->screen(QStringLiteral("Form13"))->show();
        b.f->board->dataModule->tables.busRoutes.dataSet->setCurrentRow(0);
        QVERIFY(b.heard.said.isEmpty());
        step(b, QStringLiteral("Form1.Image2"));
        QCOMPARE(b.heard.said, QStringList{"Все объявления города"});
        b.now += app::Narration::inputWindowMs + 1;
        b.f->screen(QStringLiteral("Form16"))->hide();
        b.f->screen(QStringLiteral("Form3"))->show();
        b.f->board->dataModule->tables.ads.dataSet->setCurrentRow(0);
        QVERIFY(!b.f->board->narration->choiceWaiting());
        QCOMPARE(b.heard.said, QStringList{"Все объявления города"});
    }

    // The return when idle stops the voice, drops a waiting choice and says nothing of the
    // screens it passes on its way back.
    void theIdleReturnStopsTheVoice() {
        Board b;
        b.f->board->idleReturn->setLimit(5, [&b] { return b.now; });
        for (const char* s : {"Form1.Image1", "Form13.Image2", "Form6.DBGrid1@2"})
            step(b, QString::fromUtf8(s));
        QVERIFY(b.f->board->narration->choiceWaiting());
        for (int s = 0; s < 5; ++s) {
            b.now += 1000;
            b.f->board->idleReturn->tick();
        }
        QVERIFY(b.f->screen("Form1")->isVisible());
        QVERIFY(!b.f->board->narration->choiceWaiting());
        QCOMPARE(b.heard.said, (QStringList{"Общая справочная система", "Справочная книга - юридические лица", "⏹"}));
    }

    // With Speech=0 no voice is made and no panel has the button.
    void withoutSpeechNothingOfItIsMade() {
        Board b(false);
        QVERIFY(!b.made);
        QVERIFY(!b.f->board->narration);
        for (const char* name : {"Form6", "Form3", "Form17", "Form13"})
            QVERIFY2(!b.f->screen(name)->findChild<QPushButton*>(QStringLiteral("SpeakButton")), name);
    }

    // The button at the bottom-left of each panel's free space, whole, over none of its texts.
    void theButtonSitsInEachPanelsFreeSpace_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("panel");
        for (const char* s : {"Form6", "Form3", "Form17"})
            QTest::newRow(s) << s << "Panel1";
        QTest::newRow("Form13") << "Form13"
                                << "Panel1";
    }
    void theButtonSitsInEachPanelsFreeSpace() {
        QFETCH(QString, screen);
        QFETCH(QString, panel);
        Board b;
        QWidget* form = b.f->screen(qPrintable(screen));
        form->show();
        auto* p = form->findChild<QWidget*>(panel);
        p->show();
        auto* button = p->findChild<QPushButton*>(QStringLiteral("SpeakButton"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Озвучить"));
        QVERIFY(p->rect().contains(button->geometry()));
        QVERIFY(button->x() < p->width() / 2);
        QVERIFY(button->geometry().bottom() > p->height() * 2 / 3);
        for (QWidget* other : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }

    void theCountTakesItsRussianForm_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("organisations");
        QTest::addColumn<QString>("ads");
        QTest::newRow("1") << 1 << "Найдено 1 организация"
                           << "Найдено 1 объявление";
        QTest::newRow("2") << 2 << "Найдено 2 организации"
                           << "Найдено 2 объявления";
        QTest::newRow("5") << 5 << "Найдено 5 организаций"
                           << "Найдено 5 объявлений";
        QTest::newRow("11") << 11 << "Найдено 11 организаций"
                            << "Найдено 11 объявлений";
        QTest::newRow("12") << 12 << "Найдено 12 организаций"
                            << "Найдено 12 объявлений";
        QTest::newRow("14") << 14 << "Найдено 14 организаций"
                            << "Найдено 14 объявлений";
        QTest::newRow("21") << 21 << "Найдено 21 организация"
                            << "Найдено 21 объявление";
        QTest::newRow("22") << 22 << "Найдено 22 организации"
                            << "Найдено 22 объявления";
        QTest::newRow("111") << 111 << "Найдено 111 организаций"
                             << "Найдено 111 объявлений";
        QTest::newRow("0") << 0 << "Найдено 0 организаций"
                           << "Найдено 0 объявлений";
    }
    void theCountTakesItsRussianForm() {
        QFETCH(int, rows);
        QFETCH(QString, organisations);
        QFETCH(QString, ads);
        QCOMPARE(screens::foundCount(rows, screens::Found::Organisations), organisations);
        QCOMPARE(screens::foundCount(rows, screens::Found::Ads), ads);
    }
};

VESTOGRAD_TEST_MAIN(TestSpeech)
#include "test_speech.moc"
