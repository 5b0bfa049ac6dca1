// The main screen: aphorisms, timers, the banner, and the handlers that swallow failures.

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "data/RefreshSchedule.h"
#include "platform/scene/Shapes.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

using screens::MainScreen;

namespace {

QDateTime failingClock() { throw std::runtime_error("Часы недоступны"); }

scene::Text* text(QWidget* screen, const char* name) { return BoardFixture::item<scene::Text>(screen, name); }
QTimer* timer(QObject* owner, const char* name) {
    return owner->findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void fireTimer(QTimer* timer) {
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

}  // namespace

class TestMainScreen : public QObject {
    Q_OBJECT
private slots:
    void theAphorismListHasEightyOneEntriesShownVerbatim() {
        const QStringList list = app::loadAphorisms();
        QCOMPARE(list.size(), 81);
        QCOMPARE(list.first(), QStringLiteral("Молчание - золото.(Русская народная мудрость)"));
        for (const QString& entry : list)
            QVERIFY2(entry.contains(QLatin1Char('(')) && entry.contains(QLatin1Char(')')), qPrintable(entry));
        // Trailing spaces of an entry are kept.
        QVERIFY(std::any_of(list.begin(), list.end(), [](const QString& e) { return e.endsWith(QLatin1Char(' ')); }));
    }

    void theLongestAphorismWrapsInsideItsBox() {
        BoardFixture f;
        scene::Text* label = text(f.board->mainScreen, "Label13");
        QCOMPARE(label->geometry(), QRect(18, 426, 396, 60));
        QCOMPARE(label->font().pixelSize(), 12);
        QString longest;
        for (const QString& e : app::loadAphorisms())
            if (e.size() > longest.size())
                longest = e;
        QVERIFY(longest.size() > 150 && longest.size() <= 225);
        const QRect needed =
            QFontMetrics(label->font()).boundingRect(QRect(0, 0, 396, 1000), Qt::TextWordWrap | Qt::AlignLeft, longest);
        QVERIFY2(needed.height() <= 60 && needed.width() <= 396, qPrintable(QString::number(needed.height())));
    }

    void creationWritesTheBannerAndAnAphorismAndShowingPicksAnew() {
        ui::setClock([] { return QDateTime(QDate(2011, 3, 1), QTime(9, 5, 7)); });
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        QVERIFY(text(form, "Text1")->text().startsWith(QStringLiteral(" Вторник | Март, 01 | 2011 год | ")));
        const QStringList list = app::loadAphorisms();
        QVERIFY(list.contains(text(form, "Label13")->text()));
        // The seeded generator decides; a show draws the next number.
        QRandomGenerator replay(20110301u);
        QCOMPARE(text(form, "Label13")->text(), list.at(int(replay.bounded(quint32(list.size())))));
        f.board->start();
        QCOMPARE(text(form, "Label13")->text(), list.at(int(replay.bounded(quint32(list.size())))));
        form->showNextAphorism();
        QCOMPARE(text(form, "Label13")->text(), list.at(int(replay.bounded(quint32(list.size())))));
    }

    void timersRunFromCreation() {
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        QTimer* timer2 = timer(f.board->refreshSchedule, "Timer2");
        QCOMPARE(timer(form, "Timer1")->interval(), 1000);
        QCOMPARE(timer(form, "TimerForWise")->interval(), 20000);
        QCOMPARE(timer2->interval(), 5000);
        for (QTimer* t : {timer(form, "Timer1"), timer(form, "TimerForWise"), timer2})
            QVERIFY(t->isActive());
        for (QObject* o : f.board->created())
            if (auto* s = qobject_cast<screens::Screen*>(o); s && s != f.board->resultsWindow) {
                QTimer* banner = timer(s, "Timer1");
                QVERIFY2(banner && banner->isActive() && banner->interval() == 1000, qPrintable(s->objectName()));
            }
        QVERIFY(!timer(f.board->resultsWindow, "Timer1"));
    }

    void hiddenScreensKeepTheirBannerCurrent() {
        BoardFixture f;
        auto* directory = f.board->generalDirectory;
        QCOMPARE(BoardFixture::item<scene::Text>(directory, "Text2")->text(), QStringLiteral("Точное время"));
        ui::setClock([] { return QDateTime(QDate(2026, 12, 27), QTime(10, 0, 0)); });
        fireTimer(timer(directory, "Timer1"));
        QVERIFY(BoardFixture::item<scene::Text>(directory, "Text2")
                    ->text()
                    .startsWith(QStringLiteral(" Воскресенье | Декабрь, 27 |")));
        QVERIFY(!directory->isVisible());
    }

    void formCreateSwallowsAFailingClock() {
        ui::setClock(failingClock);
        QRandomGenerator random(1);
        MainScreen form({QString(), {}, &random, app::loadAphorisms()});
        QCOMPARE(text(&form, "Text1")->text(), QStringLiteral("Точное время"));
        QCOMPARE(text(&form, "Label13")->text(), QStringLiteral("Label"));
        ui::setClock([] { return QDateTime::currentDateTime(); });
    }

    void formShowSwallowsAFailedPickAndSkipsTheArrangement() {
        BoardFixture f(QStringList{});
        MainScreen* form = f.board->mainScreen;
        f.board->start();
        QVERIFY(form->isVisible());
        QCOMPARE(text(form, "Label13")->text(), QStringLiteral("Label"));
        QVERIFY(BoardFixture::item(form, "Layout3")->findChildren<QPropertyAnimation*>().isEmpty());
        QVERIFY(f.errors.isEmpty());
    }

    void theHeaderTileMovesSwallowFailuresOtherMovesReportThem() {
        BoardFixture f;
        f.board->start();
        ui::setClock(failingClock);
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));  // the directory's show hook fails
        QVERIFY(f.errors.isEmpty());
        BoardFixture::click(
            BoardFixture::item(f.board->generalDirectory, "Image2"));  // so does the organisation directory's
        QCOMPARE(f.errors, QStringList{QStringLiteral("Часы недоступны")});
    }

    void aFailingTickReachesTheDefaultHandlerAndTheNextTickTriesAgain() {
        BoardFixture f;
        MainScreen* form = f.board->mainScreen;
        ui::setClock(failingClock);
        fireTimer(timer(form, "Timer1"));
        QCOMPARE(f.errors, QStringList{QStringLiteral("Часы недоступны")});
        ui::setClock([] { return QDateTime(QDate(2026, 12, 24), QTime(1, 2, 3)); });
        fireTimer(timer(form, "Timer1"));
        QVERIFY(text(form, "Text1")->text().startsWith(QStringLiteral(" Четверг | Декабрь, 24 |")));
        QVERIFY(timer(form, "Timer1")->isActive());
    }

    void theDefaultHandlerShowsAnErrorBoxCaptionedWithTheTitle() {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        ui::showErrorBox(QStringLiteral("Файл не найден"));
        QCOMPARE(caption, QStringLiteral("Вестоград Братска"));
        QCOMPARE(text, QStringLiteral("Файл не найден"));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void textIsSetInTahomaWithCyrillicWhereTheSystemHasIt() {
        if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
            QSKIP("no Tahoma on this machine");
        BoardFixture f;
        const QFont font = text(f.board->mainScreen, "Text1")->font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pixelSize(), 24);
        QVERIFY(QFontMetrics(font).inFont(QChar(0x0416)));  // Ж
    }

    void everyControlHasAnAccessibleName() {
        BoardFixture f;
        QCOMPARE(BoardFixture::item(f.board->mainScreen, "Image1")->accessibleName(),
                 QStringLiteral("Справочная книга 2010 год"));
        QCOMPARE(BoardFixture::item(f.board->mainScreen, "Image17")->accessibleName(),
                 QStringLiteral("Государственные учреждения"));
        QCOMPARE(BoardFixture::item(f.board->generalDirectory, "Button2")->accessibleName(),
                 QStringLiteral("Вернуться"));
        QCOMPARE(BoardFixture::item(f.board->organisationDirectory, "Button1")->accessibleName(),
                 QStringLiteral("Закрыть таблицу"));
        for (QObject* o : f.board->created())
            for (auto* item : o->findChildren<scene::Item*>())
                if (item->isClickable())
                    QVERIFY2(!item->accessibleName().isEmpty(), qPrintable(item->objectName()));
    }
};

VESTOGRAD_TEST_MAIN(TestMainScreen)
#include "test_main_screen.moc"
