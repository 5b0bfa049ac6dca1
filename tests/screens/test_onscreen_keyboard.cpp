// The on-screen keyboard on a real X desktop with a window manager, as a touch terminal
// runs it: the search boxes bring it up, taps on its keys type into them, and it goes away
// with the focus, on Esc and when the screen is left. The same program also runs with the
// keyboard not wanted and with its pieces absent, where nothing of it may appear.

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollBar>
#include <QScroller>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "ScreenDriver.h"
#include "app/Application.h"
#include "app/IdleReturn.h"
#include "platform/db/Controls.h"
#include "platform/scene/Accessible.h"
#include "platform/scene/Shapes.h"
#include "platform/text/Font.h"
#include "screens/AdsHub.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "screens/SearchBox.h"
#include "screens/TableBrowser.h"
#include "tests/BoardFixture.h"
#include "ui/OnScreenKeyboard.h"

using namespace fixture;

namespace {

// Rows that match the typed words in every searched field, and one that matches neither.
Catalogue keyboardCatalogue() {
    Catalogue c;
    c.org(1, text("Праздник"), text("ёлка и игрушки"));
    c.org(2, text("Цветы «Ромашка 2»"), text("Ромашка 2 и розы"));
    c.org(3, text("Бетон"), text("строительство"));
    auto ad = [&](std::int64_t code, const char* subject, const char* description) {
        c.add(schema::ob::table, {whole(code), text("Продам"), text(subject), text("Иван"), text("Ленина, 1"),
                                  text("41-00-01"), date(2011, 3, 1), text(description)});
    };
    ad(1, "Ель", "ёлка пушистая");
    ad(2, "Семена", "Ромашка 2 пакета");
    ad(3, "Велосипед", "почти новый");
    auto thing = [&](std::int64_t code, const char* name, const char* description) {
        c.add(schema::crossing::table,
              {whole(code), text(name), text("Мира, 2"), text("41-00-02"), none(), text(description)});
    };
    thing(1, "Игрушка", "ёлка на батарейках");
    thing(2, "Книга", "Ромашка 2 тома");
    thing(3, "Стол", "дубовый");
    c.add(schema::friends::table, {whole(1), text("Друг"), text("Другу"), none(), none(), none()});
    c.add(schema::routes::table, {whole(1), text("№1"), text("6:00 7:00"), text("6:30 7:30"), text("ежедневно")});
    return c;
}

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Each touch of the screen is a finger of its own, as a touch screen numbers them.
int nextFinger() {
    static int finger = 0;
    return ++finger;
}

// A tap of one finger, as a touch screen reports it.
// Sent to the top-level window, which holds the platform window the touch screen reports to.
void tap(QWidget* widget, QPoint at) {
    const int finger = nextFinger();
    QWidget* window = widget->window();
    const QPoint there = widget->mapTo(window, at);
    QTest::touchEvent(window, touchScreen()).press(finger, there, window);
    QTest::touchEvent(window, touchScreen()).release(finger, there, window);
}
void tap(QWidget* widget) { tap(widget, widget->rect().center()); }

// The keyboard's window as the visitor sees it: keys found by what they show, tapped where they lie.
class Keyboard {
public:
    static QWindow* window() { return ui::onScreenKeyboardWindow(); }
    static bool shown() { return QGuiApplication::inputMethod()->isVisible() && window() && window()->isVisible(); }

    // Key types of the keyboard's own numbering.
    enum Type {
        Backspace = 1,
        Enter = 3,
        Hide = 6,
        InputMode = 7,
        Letter = 8,
        Shift = 11,
        Space = 12,
        SymbolMode = 13
    };

    static QObject* key(int type, const QString& text = {}) {
        QObject* root = window() ? window()->property("contentItem").value<QObject*>() : nullptr;
        if (!root)
            return nullptr;
        for (QObject* o : root->findChildren<QObject*>()) {
            if (o->metaObject()->indexOfProperty("keyType") < 0 || o->property("keyType").toInt() != type)
                continue;
            if (!o->property("visible").toBool() || !o->property("enabled").toBool())
                continue;
            if (text.isEmpty() || o->property("text").toString() == text)
                return o;
        }
        return nullptr;
    }
    // The middle of a keyboard item in its window.
    static QPoint centre(QObject* item) {
        QPointF at(item->property("width").toReal() / 2, item->property("height").toReal() / 2);
        for (QObject* o = item; o; o = o->property("parent").value<QObject*>())
            at += QPointF(o->property("x").toReal(), o->property("y").toReal());
        return at.toPoint();
    }
    static bool tapKey(int type, const QString& text = {}) {
        QObject* k = nullptr;
        if (!QTest::qWaitFor([&] { return (k = key(type, text)) != nullptr; }))
            return false;
        const QPoint at = centre(k);
        const int finger = nextFinger();
        QTest::touchEvent(window(), touchScreen()).press(finger, at, window());
        QTest::touchEvent(window(), touchScreen()).release(finger, at, window());
        return true;
    }
    // Holds a letter until its variants open, slides to `variant` and lets go.
    static bool holdFor(const QString& letter, const QString& variant) {
        QObject* k = key(Letter, letter);
        if (!k)
            return false;
        const QPoint at = centre(k);
        const int finger = nextFinger();
        QTest::touchEvent(window(), touchScreen()).press(finger, at, window());
        QObject* list = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            for (QObject* o : window()->property("contentItem").value<QObject*>()->findChildren<QObject*>())
                if (QByteArray(o->metaObject()->className()).startsWith("AlternativeKeys") &&
                    o->property("active").toBool())
                    return (list = o->property("listView").value<QObject*>()) != nullptr;
            return false;
        });
        if (!opened)
            return false;
        const int index = k->property("alternativeKeys").toString().indexOf(variant);
        const int count = k->property("alternativeKeys").toString().size();
        const QPoint listAt = centre(list) - QPoint(int(list->property("width").toReal() / 2), 0);
        const QPoint to(listAt.x() + int((index + 0.5) * list->property("width").toReal() / count), at.y());
        QTest::touchEvent(window(), touchScreen()).move(finger, to, window());
        QTest::touchEvent(window(), touchScreen()).release(finger, to, window());
        return index >= 0;
    }
    // The letter page is in place again after the symbol page.
    static bool lettersBack() {
        return QTest::qWaitFor([] { return key(Letter, QStringLiteral("й")) && !key(Letter, QStringLiteral("2")); });
    }
    // Types Russian letters, spaces and digits as a visitor does: Shift before a capital,
    // the symbol page for a digit, the variants of е for ё.
    static bool type(const QString& text) {
        for (const QChar c : text) {
            bool ok = true;
            if (c == QLatin1Char(' '))
                ok = tapKey(Space);
            else if (c.isDigit())
                ok = tapKey(SymbolMode) && tapKey(Letter, c) && tapKey(SymbolMode) && lettersBack();
            else if (c.toLower() == QChar(u'ё'))
                ok = (c.isLower() || tapKey(Shift)) && holdFor(QStringLiteral("е"), QStringLiteral("ё"));
            else
                ok = (c.isLower() || tapKey(Shift)) && tapKey(Letter, c.toLower());
            if (!ok) {
                qWarning("no key for %s", qPrintable(QString(c)));
                return false;
            }
        }
        return true;
    }
    // Whether the keyboard's window is among the application's windows a screen reader walks.
    static bool onAccessibilityTree() {
        QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; app && i < app->childCount(); ++i)
            if (QAccessibleInterface* child = app->child(i); child && child->object() == window())
                return true;
        return false;
    }
    // The top of the keys on the desktop.
    static int top() {
        QObject* highest = nullptr;
        int y = INT_MAX;
        for (int type : {Letter, Shift, Space})
            if (QObject* k = key(type))
                if (const int at = centre(k).y() - int(k->property("height").toReal() / 2); at < y) {
                    y = at;
                    highest = k;
                }
        return highest ? window()->mapToGlobal(QPoint(0, y)).y() : INT_MAX;
    }
};

}  // namespace

class TestOnScreenKeyboard : public QObject {
    Q_OBJECT
public:
    TestOnScreenKeyboard(QByteArray run, QString why) : run_(std::move(run)), why_(std::move(why)) {}

private:
    QByteArray run_;
    QString why_;
    bool on() const { return run_ == "on"; }

    // The visitor's taps from the main screen to the one under test.
    static screens::Screen* open(BoardFixture& f, const QString& screen) {
        f.board->start();
        auto* main = f.board->mainScreen;
        if (!QTest::qWaitForWindowActive(main))
            qFatal("the main screen did not become active");
        BoardFixture::finishAnimations(main);
        const bool ads = screen == "Form16" || screen == "Form3" || screen == "Form17";
        tap(BoardFixture::item(main, ads ? "Image2" : "Image1"));
        if (screen == "Form6")
            tap(BoardFixture::item(f.board->generalDirectory, "Image2"));
        if (screen == "Form3")
            tap(BoardFixture::item(f.board->adsHub, "Image1"));
        if (screen == "Form17")
            tap(BoardFixture::item(f.board->adsHub, "Image3"));
        auto* form = static_cast<screens::Screen*>(f.screen(screen));
        if (!QTest::qWaitForWindowActive(form))
            qFatal("%s did not become active", qPrintable(screen));
        return form;
    }
    static QLineEdit* box(screens::Screen* form, const QString& name) { return form->findChild<QLineEdit*>(name); }
    static QStringList rows(screens::Screen* form, const QString& grid, const QString& column) {
        return driver::column(form->findChild<db::DbGrid*>(grid), column);
    }

private slots:
    // The touch screen is there before the board, as a terminal's is when the program starts.
    void initTestCase() { touchScreen(); }

    void theRunStartsAsAsked() {
        if (run_ == "absent") {
            QVERIFY2(why_.contains(QStringLiteral("qtvirtualkeyboard")), qPrintable(why_));
            QVERIFY2(why_.contains(QStringLiteral("QtQuick.VirtualKeyboard")), qPrintable(why_));
        } else {
            QVERIFY2(why_.isEmpty(), qPrintable(why_));
        }
        QCOMPARE(qEnvironmentVariable("QT_IM_MODULE"), on() ? QStringLiteral("qtvirtualkeyboard") : QString());
    }

    void eachSearchBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("grid");    // the one the box filters as it is typed in; empty: none
        QTest::addColumn<QString>("column");  // the grid's column that names the rows
        QTest::newRow("general directory") << "Form13"
                                           << "Edit1"
                                           << ""
                                           << "";
        QTest::newRow("organisation directory") << "Form6"
                                                << "Edit2"
                                                << "DBGrid1"
                                                << "Организация";
        QTest::newRow("ads hub") << "Form16"
                                 << "Edit1"
                                 << ""
                                 << "";
        QTest::newRow("ads table") << "Form3"
                                   << "Edit1"
                                   << "DBGrid1"
                                   << "Тема";
        QTest::newRow("crossing board") << "Form17"
                                        << "Edit1"
                                        << "DBGrid1"
                                        << "Наименование";
    }
    void eachSearchBox() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, grid);
        QFETCH(QString, column);
        BoardFixture f(keyboardCatalogue());
        screens::Screen* form = open(f, screen);
        QLineEdit* edit = TestOnScreenKeyboard::box(form, box);
        QVERIFY(edit && edit->isVisible());
        const QStringList everything = grid.isEmpty() ? QStringList{} : rows(form, grid, column);

        tap(edit);
        QTRY_VERIFY(edit->hasFocus());
        if (!on()) {
            // Nothing of the keyboard, however long the visitor waits; the real keys still type.
            QTest::qWait(500);
            QVERIFY(!QGuiApplication::inputMethod()->isVisible());
            QVERIFY(!Keyboard::window());
            driver::type(edit, QStringLiteral("ёлка"));
            QCOMPARE(edit->text(), QStringLiteral("ёлка"));
            return;
        }
        QTRY_VERIFY(Keyboard::shown());
        QVERIFY(Keyboard::onAccessibilityTree());
        QTRY_VERIFY2(Keyboard::key(Keyboard::Letter, QStringLiteral("й")), "the Russian layout comes first");
        // The box and the keyboard share the desktop without covering each other.
        QTRY_VERIFY(Keyboard::top() < INT_MAX);
        QVERIFY2(edit->mapToGlobal(QPoint(0, edit->height())).y() < Keyboard::top(),
                 qPrintable(QStringLiteral("box bottom %1, keys from %2")
                                .arg(edit->mapToGlobal(QPoint(0, edit->height())).y())
                                .arg(Keyboard::top())));

        QVERIFY(Keyboard::type(QStringLiteral("ёлка")));
        QTRY_COMPARE(edit->text(), QStringLiteral("ёлка"));
        QVERIFY(edit->hasFocus());
        if (!grid.isEmpty())
            QCOMPARE(rows(form, grid, column), QStringList{everything.at(0)});
        for (int i = 0; i < 4; ++i)
            QVERIFY(Keyboard::tapKey(Keyboard::Backspace));
        QTRY_COMPARE(edit->text(), QString());
        if (!grid.isEmpty())
            QCOMPARE(rows(form, grid, column), everything);

        QVERIFY(Keyboard::type(QStringLiteral("Ромашка 2")));
        QTRY_COMPARE(edit->text(), QStringLiteral("Ромашка 2"));
        if (!grid.isEmpty())
            QCOMPARE(rows(form, grid, column), QStringList{everything.at(1)});

        // The keyboard's Enter runs the search into the results window, as the real one does.
        auto* results = f.board->resultsWindow;
        QVERIFY(!results->isVisible());
        QVERIFY(Keyboard::tapKey(Keyboard::Enter));
        QTRY_VERIFY(results->isVisible());
        QCOMPARE(BoardFixture::item<db::DbGrid>(results, "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(edit->text(), QString());
        // The visitor closes the results and comes back to the box.
        QVERIFY(QTest::qWaitForWindowActive(results));
        QTest::keyClick(results, Qt::Key_Escape);
        QTRY_VERIFY(!results->isVisible());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        tap(edit);
        QTRY_VERIFY(Keyboard::shown());
        form->close();
        QTRY_VERIFY(!form->isVisible());
        QTRY_VERIFY(!QGuiApplication::inputMethod()->isVisible());
    }

    void latinIsOneTapAway() {
        if (!on())
            QSKIP("no keyboard in this run");
        BoardFixture f(keyboardCatalogue());
        auto* form = open(f, QStringLiteral("Form6"));
        QLineEdit* edit = box(form, QStringLiteral("Edit2"));
        tap(edit);
        QTRY_VERIFY(Keyboard::shown());
        QTRY_VERIFY(Keyboard::key(Keyboard::Letter, QStringLiteral("й")));
        QVERIFY(Keyboard::tapKey(Keyboard::InputMode));
        QTRY_VERIFY(Keyboard::key(Keyboard::Letter, QStringLiteral("q")));
        QVERIFY(Keyboard::tapKey(Keyboard::Letter, QStringLiteral("q")));
        QVERIFY(Keyboard::tapKey(Keyboard::InputMode));
        QTRY_VERIFY(Keyboard::key(Keyboard::Letter, QStringLiteral("й")));
        QVERIFY(Keyboard::tapKey(Keyboard::Letter, QStringLiteral("й")));
        QTRY_COMPARE(edit->text(), QStringLiteral("qй"));
    }

    // Ways the keyboard goes while the visitor stays on the screen.
    void goesAway_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("a tap on the grid") << "grid";
        QTest::newRow("a mouse click on the grid") << "mouse";
        QTest::newRow("its own key") << "hide";
        QTest::newRow("a tap on a caption that takes no focus") << "caption";
    }
    void goesAway() {
        if (!on())
            QSKIP("no keyboard in this run");
        QFETCH(QString, how);
        BoardFixture f(keyboardCatalogue());
        auto* form = static_cast<screens::TableBrowser*>(open(f, QStringLiteral("Form3")));
        auto* edit = BoardFixture::item<QLineEdit>(form, "Edit1");
        auto* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid1");
        tap(edit);
        QTRY_VERIFY(Keyboard::shown());
        if (how == "esc") {
            QTest::keyClick(edit, Qt::Key_Escape);
        } else if (how == "hide") {
            QVERIFY(Keyboard::tapKey(Keyboard::Hide));
        } else if (how == "caption") {
            tap(BoardFixture::item<QWidget>(form, "Label2"));
        } else {
            const QPoint cell = driver::cellCentre(grid, 1);
            if (how == "grid")
                tap(grid->viewport(), cell);
            else
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTRY_COMPARE(grid->currentIndex().row(), 1);
        }
        QTRY_VERIFY(!QGuiApplication::inputMethod()->isVisible());
        QVERIFY(form->isVisible());
    }

    // The board going back to the main screen by itself takes the keyboard with it.
    void goesAwayOnTheIdleReturn() {
        if (!on())
            QSKIP("no keyboard in this run");
        BoardFixture f(keyboardCatalogue());
        qint64 now = 0;
        f.board->idleReturn->setLimit(60, [&now] { return now; });
        auto* form = static_cast<screens::OrganisationDirectory*>(open(f, QStringLiteral("Form6")));
        tap(BoardFixture::item<QLineEdit>(form, "Edit2"));
        QTRY_VERIFY(Keyboard::shown());
        now += 61 * 1000;
        f.board->idleReturn->tick();
        QTRY_VERIFY(f.board->mainScreen->isVisible());
        QVERIFY(!form->isVisible());
        QTRY_VERIFY(!QGuiApplication::inputMethod()->isVisible());
    }

    // A mouse and a real keyboard keep their ways with the on-screen one in use.
    void mouseAndKeysStillWork() {
        if (!on())
            QSKIP("no keyboard in this run");
        BoardFixture f(keyboardCatalogue());
        auto* form = static_cast<screens::TableBrowser*>(open(f, QStringLiteral("Form3")));
        auto* edit = BoardFixture::item<QLineEdit>(form, "Edit1");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(Keyboard::shown());
        driver::type(edit, QStringLiteral("ёлка"));
        QCOMPARE(edit->text(), QStringLiteral("ёлка"));
        QCOMPARE(driver::column(BoardFixture::item<db::DbGrid>(form, "DBGrid1"), QStringLiteral("Тема")),
                 QStringList{QStringLiteral("Ель")});
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(f.board->resultsWindow->isVisible());
    }

    // A finger dragged up the grid scrolls it and picks no range; a tap picks the row, as a click does.
    void fingerOnTheGrid() {
        Catalogue c = keyboardCatalogue();
        for (int code = 10; code < 90; ++code)
            c.add(schema::ob::table, {whole(code), text("Отдам"), text("Вещь"), text("Иван"), text("Ленина, 1"),
                                      text("41-00-01"), date(2011, 3, 1), text("разное")});
        BoardFixture f(c);
        auto* form = static_cast<screens::TableBrowser*>(open(f, QStringLiteral("Form3")));
        db::DbGrid* grid = BoardFixture::item<db::DbGrid>(form, "DBGrid1");
        QWidget* window = form->window();
        QCOMPARE(grid->verticalScrollBar()->value(), 0);

        const QPoint from =
            grid->viewport()->mapTo(window, QPoint(grid->viewport()->width() / 2, grid->viewport()->height() - 20));
        const int finger = nextFinger();
        QTest::touchEvent(window, touchScreen()).press(finger, from, window);
        for (int step = 1; step <= 20; ++step) {
            QTest::qWait(15);
            QTest::touchEvent(window, touchScreen()).move(finger, from - QPoint(0, step * 15), window);
        }
        QTest::touchEvent(window, touchScreen()).release(finger, from - QPoint(0, 300), window);
        QTRY_VERIFY(grid->verticalScrollBar()->value() > 0);
        QVERIFY(grid->selectionModel()->selectedIndexes().size() <= 1);
        QScroller::scroller(grid->viewport())->stop();

        const int top = grid->rowAt(5);
        tap(grid->viewport(), driver::cellCentre(grid, top + 2));
        QTRY_COMPARE(grid->currentIndex().row(), top + 2);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
    }

    // Pictures of the two screens named in the set-up guide with the keyboard up.
    void screenshots_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("organisation directory") << "Form6"
                                                << "Edit2";
        QTest::newRow("ads table") << "Form3"
                                   << "Edit1";
    }
    void screenshots() {
        const QString into = qEnvironmentVariable("KEYBOARD_SHOTS");
        if (!on() || into.isEmpty())
            QSKIP("no pictures asked for");
        QFETCH(QString, screen);
        QFETCH(QString, box);
        BoardFixture f(keyboardCatalogue());
        auto* form = open(f, screen);
        tap(TestOnScreenKeyboard::box(form, box));
        QTRY_VERIFY(Keyboard::shown());
        QTRY_VERIFY(Keyboard::key(Keyboard::Letter, QStringLiteral("й")));
        QTest::qWait(300);  // the keyboard's slide-in
        const QSize desktop = QGuiApplication::primaryScreen()->size();
        QDir().mkpath(into);
        const QString file =
            QDir(into).filePath(QStringLiteral("%1-%2x%3.png").arg(screen).arg(desktop.width()).arg(desktop.height()));
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(file));
    }
};

int main(int argc, char** argv) {
    // on: wanted and installed; off: not wanted; absent: wanted, with its pieces nowhere to be found.
    const QByteArray run = qgetenv("KEYBOARD_RUN");
    qunsetenv("QT_IM_MODULE");
    QTemporaryDir nowhere;
    const QString why = run == "absent" ? ui::chooseOnScreenKeyboard(true, {{nowhere.path()}, {nowhere.path()}})
                                        : ui::chooseOnScreenKeyboard(run == "on");
    app::Application application(argc, argv);
    ui::setUpOnScreenKeyboard();
    typeface::setUp();
    scene::installAccessibility();
    TestOnScreenKeyboard test(run, why);
    return QTest::qExec(&test, argc, argv);
}

#include "test_onscreen_keyboard.moc"
