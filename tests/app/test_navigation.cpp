// Start-up, the screen set and the table of moves between screens.

#include <QTest>

#include "data/DataModule.h"
#include "platform/scene/Shapes.h"
#include "screens/AdsHub.h"
#include "screens/AdsTable.h"
#include "screens/CrossingBoard.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/QtTestMain.h"

#include <QFrame>

class TestNavigation : public QObject {
    Q_OBJECT

    static QStringList names(const QList<QWidget*>& widgets) {
        QStringList out;
        for (auto* w : widgets)
            out.append(w->objectName());
        out.sort();
        return out;
    }

    // Puts the visitor on `name` the way the moves do.
    static void goTo(BoardFixture& f, const QString& name) {
        f.board->start();
        if (name != QLatin1String("Form1")) {
            f.board->mainScreen->hide();
            QWidget* target = f.screen(name);
            target->show();
            target->activateWindow();
        }
    }

    static void act(BoardFixture& f, QWidget* from, const QString& action) {
        if (action == QLatin1String("close")) {
            from->close();
        } else if (action == QLatin1String("Esc")) {
            QWidget* target = from->focusWidget() ? from->focusWidget() : from;
            QTest::keyClick(target, Qt::Key_Escape);
        } else {
            BoardFixture::click(BoardFixture::item(from, qPrintable(action)));
        }
        Q_UNUSED(f);
    }

private slots:
    void startUpCreatesEveryScreenHiddenAndShowsTheMainWindow() {
        BoardFixture f;
        QStringList classes;
        for (QObject* o : f.board->created())
            classes.append(QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1));
        QCOMPARE(classes, app::Board::creationOrder());
        QVERIFY(f.visibleScreens().isEmpty());
        f.board->start();
        QCOMPARE(names(f.visibleScreens()), QStringList{QStringLiteral("Form1")});
    }

    void screensHaveTheirCaptionsFramesAndSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tool");
        QTest::newRow("main") << "Form1"
                              << "ВЕСТОГРАД - 2.0.0.4" << QSize(904, 606) << false;
        QTest::newRow("general directory") << "Form13"
                                           << "Общая справочная система" << QSize(984, 606) << false;
        QTest::newRow("organisations") << "Form6"
                                       << "Справочная книга - юридические лица" << QSize(984, 606) << false;
        QTest::newRow("ads hub") << "Form16"
                                 << "Все объявления города" << QSize(984, 606) << false;
        QTest::newRow("ads table") << "Form3"
                                   << "Все объявления нашего города" << QSize(984, 606) << false;
        QTest::newRow("crossing") << "Form17"
                                  << "Book-crossing & Thing-crossing" << QSize(984, 606) << false;
        QTest::newRow("results") << "Form10"
                                 << "Результат поиска" << QSize(990, 388) << true;
    }
    void screensHaveTheirCaptionsFramesAndSizes() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(bool, tool);
        BoardFixture f;
        QWidget* w = f.screen(name);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->windowType() == Qt::Tool, tool);
        if (tool) {
            QVERIFY(w->minimumSize() != w->maximumSize());
            QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        } else {
            QCOMPARE(w->minimumSize(), size);
            QCOMPARE(w->maximumSize(), size);
        }
    }

    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("to");
        QTest::newRow("main: directory tile") << "Form1"
                                              << "Image1"
                                              << "Form13";
        QTest::newRow("main: ads tile") << "Form1"
                                        << "Image2"
                                        << "Form16";
        QTest::newRow("main: news tile stays") << "Form1"
                                               << "Image16"
                                               << "Form1";
        QTest::newRow("main: category tile does nothing") << "Form1"
                                                          << "Image9"
                                                          << "Form1";
        QTest::newRow("main: Esc does nothing") << "Form1"
                                                << "Esc"
                                                << "Form1";
        QTest::newRow("general: return") << "Form13"
                                         << "Button2"
                                         << "Form1";
        QTest::newRow("general: window closed") << "Form13"
                                                << "close"
                                                << "Form1";
        QTest::newRow("general: legal entities tile") << "Form13"
                                                      << "Image2"
                                                      << "Form6";
        QTest::newRow("general: timetable tile is no move") << "Form13"
                                                            << "Image3"
                                                            << "Form13";
        QTest::newRow("general: Esc does nothing") << "Form13"
                                                   << "Esc"
                                                   << "Form13";
        QTest::newRow("organisations: close table") << "Form6"
                                                    << "Button1"
                                                    << "Form13";
        QTest::newRow("organisations: window closed") << "Form6"
                                                      << "close"
                                                      << "Form13";
        QTest::newRow("organisations: Esc to the main screen") << "Form6"
                                                               << "Esc"
                                                               << "Form1";
        QTest::newRow("ads hub: return") << "Form16"
                                         << "Button1"
                                         << "Form1";
        QTest::newRow("ads hub: window closed") << "Form16"
                                                << "close"
                                                << "Form1";
        QTest::newRow("ads hub: ads tile") << "Form16"
                                           << "Image1"
                                           << "Form3";
        QTest::newRow("ads hub: crossing tile") << "Form16"
                                                << "Image3"
                                                << "Form17";
        QTest::newRow("ads hub: Esc does nothing") << "Form16"
                                                   << "Esc"
                                                   << "Form16";
        QTest::newRow("ads table: close table") << "Form3"
                                                << "Button1"
                                                << "Form16";
        QTest::newRow("ads table: window closed") << "Form3"
                                                  << "close"
                                                  << "Form16";
        QTest::newRow("ads table: Esc does nothing") << "Form3"
                                                     << "Esc"
                                                     << "Form3";
        QTest::newRow("crossing: close table") << "Form17"
                                               << "Button1"
                                               << "Form16";
        QTest::newRow("crossing: window closed") << "Form17"
                                                 << "close"
                                                 << "Form16";
        QTest::newRow("crossing: Esc does nothing") << "Form17"
                                                    << "Esc"
                                                    << "Form17";
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, action);
        QFETCH(QString, to);
        BoardFixture f;
        goTo(f, from);
        act(f, f.screen(from), action);
        QCOMPARE(names(f.visibleScreens()), QStringList{to});
        QCOMPARE(f.quits, 0);
        QVERIFY(f.errors.isEmpty());
    }

    void theResultsWindowStaysOpenWhileTheVisitorMovesOn() {
        BoardFixture f;
        goTo(f, QStringLiteral("Form16"));
        f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
        BoardFixture::click(BoardFixture::item(f.board->adsHub, "Image1"));
        QCOMPARE(names(f.visibleScreens()), (QStringList{QStringLiteral("Form10"), QStringLiteral("Form3")}));
        f.board->adsTable->close();
        QCOMPARE(names(f.visibleScreens()), (QStringList{QStringLiteral("Form10"), QStringLiteral("Form16")}));
    }

    void escAndTheCloseButtonOnlyHideTheResultsWindow_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close") << "close";
    }
    void escAndTheCloseButtonOnlyHideTheResultsWindow() {
        QFETCH(QString, action);
        BoardFixture f;
        goTo(f, QStringLiteral("Form6"));
        f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
        f.board->resultsWindow->activateWindow();
        act(f, f.board->resultsWindow, action);
        QCOMPARE(names(f.visibleScreens()), QStringList{QStringLiteral("Form6")});
    }

    void escOnTheOrganisationDirectoryWorksWhicheverControlHasTheFocus() {
        BoardFixture f;
        goTo(f, QStringLiteral("Form6"));
        auto* child = new QWidget(f.board->organisationDirectory);
        child->setFocusPolicy(Qt::StrongFocus);
        child->show();
        child->setFocus();
        QTest::keyClick(child, Qt::Key_Escape);
        QCOMPARE(names(f.visibleScreens()), QStringList{QStringLiteral("Form1")});
    }

    void closingTheMainWindowEndsTheProgramWithTheResultsWindow() {
        BoardFixture f;
        f.board->start();
        f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
        f.board->mainScreen->close();
        QCOMPARE(f.quits, 1);
        QVERIFY(f.visibleScreens().isEmpty());
    }

    void theNewsTileOpensTheWebsiteAndReportsNothing() {
        BoardFixture f;
        f.board->start();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image16"));
        QCOMPARE(f.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://vestograd.test/"))});
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(names(f.visibleScreens()), QStringList{QStringLiteral("Form1")});
    }

    void theTimetablePanelSurvivesTheCloseButtonButNotReturn() {
        BoardFixture f;
        goTo(f, QStringLiteral("Form13"));
        auto* form = f.board->generalDirectory;
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QVERIFY(BoardFixture::item<QWidget>(form, "Panel1")->isVisible());
        form->close();
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));
        QVERIFY(BoardFixture::item<QWidget>(form, "Panel1")->isVisible());
        BoardFixture::click(BoardFixture::item(form, "Button2"));
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image1"));
        QVERIFY(!BoardFixture::item<QWidget>(form, "Panel1")->isVisible());
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        BoardFixture::click(BoardFixture::item(form, "Image3"));
        QVERIFY(!BoardFixture::item<QWidget>(form, "Panel1")->isVisible());
    }

    void aScreenIsCentredOnceAndThenKeepsItsPlace() {
        BoardFixture f;
        goTo(f, QStringLiteral("Form16"));
        auto* hub = f.board->adsHub;
        const QRect desktop = hub->screen()->availableGeometry();
        QVERIFY(std::abs(hub->geometry().center().x() - desktop.center().x()) <= 1);
        QVERIFY(std::abs(hub->geometry().center().y() - desktop.center().y()) <= 1);
        hub->move(hub->pos() + QPoint(-37, 21));
        const QPoint moved = hub->pos();
        BoardFixture::click(BoardFixture::item(hub, "Button1"));
        BoardFixture::click(BoardFixture::item(f.board->mainScreen, "Image2"));
        QCOMPARE(hub->pos(), moved);
    }

    void theResultsWindowIsCentredOverTheMainWindowFirstTime() {
        BoardFixture f;
        f.board->start();
        f.board->mainScreen->move(300, 200);
        f.board->resultsWindow->showResults(f.board->dataModule->tables.organisations.querySource);
        const QPoint expected = f.board->mainScreen->frameGeometry().center() - QPoint(990 / 2, 388 / 2);
        QCOMPARE(f.board->resultsWindow->pos(), QPoint(std::max(expected.x(), 0), std::max(expected.y(), 0)));
    }
};

VESTOGRAD_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
