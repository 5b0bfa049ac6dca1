#include "Walk.h"

#include <QAbstractAnimation>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "data/CatalogueRefresh.h"
#include "data/DataModule.h"
#include "data/RefreshSchedule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/scene/Item.h"
#include "platform/scene/Shapes.h"
#include "screens/ResultsWindow.h"
#include "ui/DateTimeBanner.h"

namespace walk {

namespace {

using Outcome = data::CatalogueRefresh::Outcome;

const QStringList screenNames{"Form1", "Form13", "Form6", "Form16", "Form3", "Form17"};

QByteArray readFile(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fireTimer(QTimer* timer) {
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

QString shown(const QString& text) {
    QString out;
    for (const QChar c : text.left(40))
        out += c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    if (text.size() > 40)
        out += QStringLiteral("…(%1 chars)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The row codes of a data set, as its view holds them.
QList<qint64> codesOf(const db::DataSet* set) {
    QList<qint64> codes;
    if (!set || !set->isOpen())
        return codes;
    const int code = set->fieldIndex(QStringLiteral("Код"));
    for (int row = 0; row < set->rowCount(); ++row)
        codes.append(std::get<std::int64_t>(set->value(row, code)));
    return codes;
}

QString listed(QList<qint64> codes) {
    QStringList out;
    for (qint64 c : codes)
        out << QString::number(c);
    return QLatin1Char('[') + out.join(QLatin1Char(',')) + QLatin1Char(']');
}

QList<qint64> sorted(QList<qint64> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A catalogue in which `table`'s `column` holds whole numbers instead of text: it has
// every table and column, yet the board cannot read it as its catalogue.
fixture::Catalogue withNumbersFor(fixture::Catalogue c, const char* table, const char* column) {
    jet::TableData& t = c.table(table);
    const int at = WalkCatalogue::columnOf(t, QString::fromUtf8(column));
    t.columns[size_t(at)] = jet::Column{column, jet::ColumnType::Long, 4};
    t.columns[size_t(at)].fixedLength = true;
    for (jet::Row& row : t.rows)
        row[size_t(at)] = std::int64_t(7);
    return c;
}

}  // namespace

// Drives every animation of the application: time moves only when the walk moves it.
class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    qint64 elapsed() const override { return now_; }
    void pass(qint64 ms) {
        now_ += ms;
        if (isRunning())
            advance();
    }

private:
    qint64 now_ = 0;
};

Walk::Walk(quint64 seed, int steps) : random_(seed), steps_(steps), animations_(std::make_unique<AnimationClock>()) {
    password_ = app::Settings::defaults().DatabasePassword.toStdString();
    installed_ = randomCatalogue(random_, password_);
    f_ = std::make_unique<BoardFixture>(installed_.tables);
    installed_.bytes = readFile(f_->workingDirectory.catalogue());
    f_->updateServer.answer = [this](const HttpRequest& r) { return serverAnswer(r); };
    now_ = QDateTime(QDate(2010, 1, 1).addDays(below(random_, 3000)), QTime(below(random_, 24), below(random_, 60)));
    ui::setClock([this] { return now_; });
    startBoard();
}

Walk::~Walk() = default;

void Walk::run() {
    for (stepNumber_ = 1; stepNumber_ <= steps_; ++stepNumber_)
        step(false);
}

// ---- the board's runs

void Walk::startBoard() {
    f_->board->start();
    afterStart();
}

void Walk::afterStart() {
    // The walk is the clock of every named timer: none ticks unless a step ticks it.
    for (QTimer* t : namedTimers())
        t->setInterval(24 * 3600 * 1000);
    screen_ = QStringLiteral("Form1");
    results_ = false;
    lastSearch_.reset();
    openedUrls_ = int(f_->openedUrls.size());
    chooseAnswer();
    QCoreApplication::processEvents();
    check();
}

// ---- the steps

void Walk::step(bool duringDownload) {
    const int pause = below(random_, 3000);
    now_ = now_.addMSecs(pause);
    animations_->pass(pause);
    const int roll = below(random_, 100);
    if (roll < 30)
        click(false);
    else if (roll < 37)
        click(true);
    else if (roll < 40)
        hover();
    else if (roll < 57)
        type();
    else if (roll < 77)
        key();
    else if (roll < 81)
        closeWindow();
    else if (roll < 92)
        tick();
    else if (roll < 94)
        finishAnimations();
    else if (!duringDownload)
        refresh(chance(random_, 40));
    else
        tick();
    QCoreApplication::processEvents();
    check();
    checkFiles(downloading_);
    ++figures_.steps;
    ++figures_.onScreen[screen_];
}

QList<QWidget*> Walk::visibleWindows() const {
    QList<QWidget*> out;
    for (const QString& name : screenNames)
        if (screen(name)->isVisible())
            out.append(screen(name));
    if (f_->board->resultsWindow->isVisible())
        out.append(f_->board->resultsWindow);
    return out;
}

QList<QTimer*> Walk::namedTimers() const {
    QList<QObject*> owners = f_->board->created();
    owners.append(f_->board->refreshSchedule);
    QList<QTimer*> timers;
    for (QObject* o : owners)
        for (QTimer* t : o->findChildren<QTimer*>())
            if (!t->objectName().isEmpty())
                timers.append(t);
    return timers;
}

QTimer* Walk::refreshTimer() const { return control<QTimer>(f_->board->refreshSchedule, "Timer2"); }

scene::Text* Walk::updateStatus() const { return control<scene::Text>(screen(QStringLiteral("Form1")), "Label2"); }

QWidget* Walk::screen(const QString& name) const {
    for (QObject* o : f_->board->created())
        if (o->objectName() == name)
            return static_cast<QWidget*>(o);
    fail(QStringLiteral("no screen ") + name);
}

QString Walk::describe(const QWidget* w) const {
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QString name = p->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(p->metaObject()->className());
        path.prepend(name);
        if (p->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

void Walk::note(const QString& what) { log_.append(QStringLiteral("%1. %2").arg(stepNumber_).arg(what)); }

void Walk::fail(const QString& what) const { throw Finding(what.toStdString()); }

// A point inside `w` where a visitor would aim: a row of a list, a title, a tab, or anywhere.
static QPoint aimAt(QWidget* w, Random& random) {
    if (auto* header = qobject_cast<QHeaderView*>(w); header && header->count() > 0) {
        const int section = below(random, header->count());
        const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        return header->orientation() == Qt::Horizontal ? QPoint(at, header->height() / 2)
                                                       : QPoint(header->width() / 2, at);
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w); tabs && tabs->count() > 0)
        return tabs->tabRect(below(random, tabs->count())).center();
    if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
        view && view->viewport() == w && view->model() && view->model()->rowCount() > 0) {
        const QModelIndex index = view->model()->index(below(random, view->model()->rowCount()),
                                                       below(random, std::max(1, view->model()->columnCount())));
        const QRect r = view->visualRect(index);
        if (r.isValid() && w->rect().intersects(r))
            return r.intersected(w->rect()).center();
    }
    return QPoint(below(random, std::max(1, w->width())), below(random, std::max(1, w->height())));
}

void Walk::click(bool twice) {
    const QList<QWidget*> windows = visibleWindows();
    QWidget* window = windows.size() > 1 && chance(random_, 30) ? windows.last() : currentScreen();
    QList<QWidget*> candidates{window};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && !w->visibleRegion().isEmpty())
            candidates.append(w);
    QWidget* aimed = pick(random_, candidates);
    const QPoint inWindow = aimed->mapTo(window, aimAt(aimed, random_));
    if (!window->rect().contains(inWindow))
        return note(QStringLiteral("missed %1").arg(describe(aimed)));
    QWidget* hit = window->childAt(inWindow);
    if (!hit)
        hit = window;
    // A click brings the window forward and gives it the keyboard, as the window manager does.
    window->raise();
    window->activateWindow();
    QCoreApplication::processEvents();
    const QString was = screen_;
    note(QStringLiteral("%1 %2 at (%3,%4)")
             .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"), describe(hit))
             .arg(inWindow.x())
             .arg(inWindow.y()));
    expectClick(window, hit);
    if (!twice || screen_ != was) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
        if (!twice)
            return;
        // The first click moved on: the second lands on whatever now lies under the pointer.
        QCoreApplication::processEvents();
        check();
        QWidget* now = currentScreen();
        const QPoint global = window->mapToGlobal(inWindow);
        const QPoint there = now->mapFromGlobal(global);
        if (!now->rect().contains(there) || (results_ && f_->board->resultsWindow->geometry().contains(global)))
            return;
        QWidget* second = now->childAt(there);
        if (!second)
            second = now;
        note(QStringLiteral("  second click lands on %1").arg(describe(second)));
        expectClick(now, second);
        QTest::mouseClick(now->windowHandle(), Qt::LeftButton, {}, there);
        return;
    }
    // Both clicks of a double click reach the control that took the first.
    expectClick(window, hit);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
}

void Walk::expectClick(QWidget* window, QWidget* hit) {
    // The innermost clickable scene item under the pointer takes the click; other controls keep it.
    const scene::Item* control = nullptr;
    for (QWidget* w = hit; w && w != window; w = w->parentWidget()) {
        auto* item = qobject_cast<scene::Item*>(w);
        if (!item)
            break;
        if (item->isClickable()) {
            control = item;
            break;
        }
    }
    if (!control || window->objectName() != screen_)
        return;
    if (screen_ == QLatin1String("Form1") && control->objectName() == QLatin1String("Image16"))
        ++openedUrls_;
    if (const auto move = moveOf(screen_, control->objectName()))
        expectMove(move->screen);
}

void Walk::expectMove(const QString& to) {
    screen_ = to;
    ++figures_.moves;
}

void Walk::hover() {
    QWidget* window = currentScreen();
    const QPoint at(below(random_, window->width()), below(random_, window->height()));
    note(QStringLiteral("pointer over %1 at (%2,%3)").arg(describe(window)).arg(at.x()).arg(at.y()));
    QTest::mouseMove(window->windowHandle(), at);
}

QWidget* Walk::keyboardWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && visibleWindows().contains(active))
        return active;
    // The active window went away: the window manager activates the screen that is left.
    currentScreen()->activateWindow();
    QCoreApplication::processEvents();
    return currentScreen();
}

void Walk::key() {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
        int weight;
    };
    static const Press presses[] = {
        {Qt::Key_Return, Qt::NoModifier, "Enter", 12},
        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter", 2},
        {Qt::Key_Escape, Qt::NoModifier, "Esc", 8},
        {Qt::Key_Tab, Qt::NoModifier, "Tab", 5},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", 2},
        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab", 3},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab", 1},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace", 4},
        {Qt::Key_Delete, Qt::NoModifier, "Delete", 1},
        {Qt::Key_Home, Qt::NoModifier, "Home", 1},
        {Qt::Key_End, Qt::NoModifier, "End", 1},
        {Qt::Key_Up, Qt::NoModifier, "Up", 2},
        {Qt::Key_Down, Qt::NoModifier, "Down", 2},
        {Qt::Key_PageDown, Qt::NoModifier, "PageDown", 1},
        {Qt::Key_Space, Qt::NoModifier, "Space", 2},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A", 1},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z", 1},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X", 1},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V", 1},
    };
    int total = 0;
    for (const Press& p : presses)
        total += p.weight;
    int roll = below(random_, total);
    const Press* press = presses;
    while (roll >= press->weight)
        roll -= (press++)->weight;

    QWidget* window = keyboardWindow();
    QWidget* focus = window->focusWidget();
    note(QStringLiteral("%1 in %2").arg(QLatin1String(press->name), describe(focus ? focus : window)));
    const bool enter = press->key == Qt::Key_Return || press->key == Qt::Key_Enter;
    const Box* box = nullptr;
    QString searched;
    if (enter && focus && window->objectName() == screen_)
        if ((box = boxOf(screen_, focus->objectName())))
            searched = static_cast<QLineEdit*>(focus)->text();
    if (press->key == Qt::Key_Escape) {
        if (window == f_->board->resultsWindow)
            results_ = false;
        else if (const auto move = moveOf(window->objectName(), QStringLiteral("Esc")))
            expectMove(move->screen);
    }
    QString text;
    if (press->key == Qt::Key_Space)
        text = QStringLiteral(" ");
    else if (enter)
        text = QStringLiteral("\r");
    else if (press->key == Qt::Key_Escape)
        text = QStringLiteral("\x1b");
    else if (press->key == Qt::Key_Tab && !press->modifiers)
        text = QStringLiteral("\t");
    // Expected before the key goes, since a refresh may end while the key's events are handled.
    if (box) {
        ++figures_.searches;
        results_ = true;
        lastSearch_ = Search{box->table, QString::fromUtf8(box->searchField), searched};
        const auto found = installed_.matching(box->table, lastSearch_->field, searched);
        note(QStringLiteral("  searches %1 for %2: %3 rows match")
                 .arg(lastSearch_->field, shown(searched))
                 .arg(found.size()));
    }
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), press->key, text, press->modifiers);
    if (box) {
        if (!static_cast<QLineEdit*>(focus)->text().isEmpty())
            fail(QStringLiteral("%1 kept %2 after its search")
                     .arg(describe(focus), shown(static_cast<QLineEdit*>(focus)->text())));
    }
}

QString Walk::visitorText(const Box* box) {
    const int roll = below(random_, 100);
    if (roll < 40) {
        // A piece of what the catalogue holds, mostly of what the box searches, so that searches find something.
        const char* tables[] = {schema::ob::table, schema::org::table, schema::crossing::table};
        const jet::TableData& t = installed_.table(box ? box->table : tables[below(random_, 3)]);
        if (!t.rows.empty()) {
            const jet::Row& row = t.rows[size_t(below(random_, int(t.rows.size())))];
            const char* field =
                box ? (box->filterField && chance(random_, 50) ? box->filterField : box->searchField) : nullptr;
            const int column = field && chance(random_, 80) ? WalkCatalogue::columnOf(t, QString::fromUtf8(field))
                                                            : below(random_, int(row.size()));
            if (const auto* s = std::get_if<std::string>(&row[size_t(column)])) {
                const QString value = QString::fromStdString(*s);
                if (!value.isEmpty()) {
                    // Whole characters only: half of a surrogate pair is no text a visitor can type.
                    int from = below(random_, int(value.size()));
                    int to = from + 1 + below(random_, int(value.size()) - from);
                    if (value[from].isLowSurrogate())
                        --from;
                    if (to < value.size() && value[to].isLowSurrogate())
                        ++to;
                    const QString part = value.mid(from, to - from);
                    // Typed in another case as often as not.
                    switch (below(random_, 4)) {
                        case 0:
                            return part.toUpper();
                        case 1:
                            return part.toLower();
                        default:
                            return part;
                    }
                }
            }
        }
    }
    if (roll < 70)
        return someText(random_);
    if (roll < 85) {
        static const QString letters = QStringLiteral(
            "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '\"%_*[]^!#?\\");
        QString s;
        for (int n = 1 + below(random_, 12); n > 0; --n)
            s += letters[below(random_, int(letters.size()))];
        return s;
    }
    if (roll < 93) {
        QString s;
        for (int n = 1 + below(random_, 6); n > 0; --n)
            s += QChar(char16_t(below(random_, 32)));
        return s + pick(random_, pieces());
    }
    // Ten thousand characters at once.
    QString s;
    while (s.size() < 10000)
        s += pick(random_, pieces());
    return s.left(10000);
}

void Walk::type() {
    QWidget* window = keyboardWindow();
    QWidget* focus = window->focusWidget();
    if (!qobject_cast<QLineEdit*>(focus) ? chance(random_, 60) : chance(random_, 10)) {
        // The visitor taps a box first.
        QList<QLineEdit*> boxes;
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->isVisible())
                boxes.append(e);
        if (!boxes.isEmpty()) {
            QLineEdit* e = pick(random_, boxes);
            const QPoint at = e->mapTo(window, e->rect().center());
            QWidget* hit = window->childAt(at);
            note(QStringLiteral("click %1").arg(describe(hit ? hit : window)));
            expectClick(window, hit ? hit : window);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
            focus = window->focusWidget();
        }
    }
    if (qobject_cast<QLineEdit*>(focus) && chance(random_, 50)) {
        // What the box held goes: the new text replaces it.
        note(QStringLiteral("Ctrl+A in %1").arg(describe(focus)));
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_A, QString(), Qt::ControlModifier);
    }
    const Box* box = focus ? boxOf(window->objectName(), focus->objectName()) : nullptr;
    const QString text = visitorText(box);
    const int how = below(random_, 100);
    const QString into = describe(focus ? focus : window);
    if (how < 60 && text.size() <= 40) {
        note(QStringLiteral("type %1 into %2").arg(shown(text), into));
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    } else if (how < 80) {
        note(QStringLiteral("paste %1 into %2").arg(shown(text), into));
        QApplication::clipboard()->setText(text);
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_V, QString(), Qt::ControlModifier);
    } else if (focus) {
        note(QStringLiteral("input method commits %1 into %2").arg(shown(text), into));
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(focus, &commit);
    }
}

void Walk::closeWindow() {
    const QList<QWidget*> windows = visibleWindows();
    QWidget* window = pick(random_, windows);
    note(QStringLiteral("close %1").arg(window->objectName()));
    if (window == f_->board->resultsWindow) {
        results_ = false;
        window->close();
        return;
    }
    const auto move = moveOf(window->objectName(), QStringLiteral("close"));
    if (!move)
        fail(QStringLiteral("no move for closing ") + window->objectName());
    if (!move->screen.isEmpty()) {
        expectMove(move->screen);
        window->close();
        return;
    }
    // The main window: the program ends, and the terminal's supervisor starts it again.
    const int quits = f_->quits;
    window->close();
    QCoreApplication::processEvents();
    if (f_->quits != quits + 1)
        fail(QStringLiteral("closing the main window did not end the program"));
    if (f_->board->resultsWindow->isVisible())
        fail(QStringLiteral("the results window outlived the main window"));
    note(QStringLiteral("  the program starts again"));
    ++figures_.restarts;
    f_->restart();
    startBoard();
}

void Walk::tick() {
    QList<QTimer*> timers = namedTimers();
    timers.removeIf([](const QTimer* t) { return !t->isActive(); });
    if (timers.isEmpty())
        return note(QStringLiteral("no timer runs"));
    QTimer* timer = pick(random_, timers);
    if (timer == refreshTimer() && !f_->board->refresh->isRunning() && !downloading_)
        return runRefresh(timer, chance(random_, 30));
    note(QStringLiteral("tick %1/%2").arg(timer->parent()->objectName(), timer->objectName()));
    fireTimer(timer);
}

void Walk::finishAnimations() {
    note(QStringLiteral("animations run to their end"));
    for (QObject* o : f_->board->created())
        BoardFixture::finishAnimations(o);
}

// ---- the refresh

void Walk::chooseAnswer() {
    const int roll = below(random_, 100);
    f_->online = true;
    if (roll < 45 || (roll < 60 && !published_)) {
        answer_ = Answer::Good;
        published_ = randomCatalogue(random_, password_);
        publishedTag_ = chance(random_, 50) ? "\"v" + QByteArray::number(quint64(random_())) + '"' : QByteArray();
    } else if (roll < 60) {
        answer_ = Answer::Same;
    } else if (roll < 90) {
        answer_ = Answer::Broken;
        auto good = [this] { return randomCatalogue(random_, password_).bytes; };
        switch (below(random_, 11)) {
            case 0:
                brokenAnswer_ = {404, "<html>Not found</html>", {}};
                break;
            case 1:
                brokenAnswer_ = {500, "<html>Server error</html>", {}};
                break;
            case 2:
                brokenAnswer_ = {200, "<html>Hello</html>", {}};
                break;
            case 3:
                brokenAnswer_ = {200, QByteArray(), {}};
                break;
            case 4: {
                const QByteArray body = good();
                brokenAnswer_ = {200, body, {}, body.size() + 100};
                break;
            }
            case 5: {
                const QByteArray body = good();
                brokenAnswer_ = {200, body, {}, -1, below(random_, int(body.size()))};
                break;
            }
            case 6: {
                QByteArray noise(512 + below(random_, 70000), '\0');
                for (char& c : noise)
                    c = char(random_());
                brokenAnswer_ = {200, noise, {}};
                break;
            }
            case 7: {
                fixture::Catalogue noRoutes = randomCatalogue(random_, password_).tables;
                std::erase_if(noRoutes.tables, [](const jet::TableData& t) { return t.name == schema::routes::table; });
                brokenAnswer_ = {200, writtenBytes(noRoutes, password_), {}};
                break;
            }
            case 8:
                brokenAnswer_ = {200, writtenBytes(randomCatalogue(random_, password_).tables, "87654321"), {}};
                break;
            case 9: {
                const QByteArray body = good();
                brokenAnswer_ = {200, body.left(below(random_, int(body.size()))), {}};
                break;
            }
            default:
                brokenAnswer_ = {200,
                                 writtenBytes(withNumbersFor(randomCatalogue(random_, password_).tables,
                                                             schema::org::table, schema::org::activity),
                                              password_),
                                 {}};
        }
    } else {
        answer_ = Answer::Offline;
        f_->online = false;
    }
}

HttpAnswer Walk::serverAnswer(const HttpRequest& request) {
    if (answer_ == Answer::Broken || !published_)
        return brokenAnswer_;
    if (!publishedTag_.isEmpty() && request.headers.value("if-none-match") == publishedTag_)
        return HttpAnswer{304, {}, {}};
    HttpAnswer a{200, published_->bytes, {}};
    if (!publishedTag_.isEmpty())
        a.headers.append({"ETag", publishedTag_});
    return a;
}

void Walk::refresh(bool slow) {
    // Another day's run: the refresh timer is armed again with a new answer from the server.
    chooseAnswer();
    QTimer* timer2 = refreshTimer();
    if (!timer2->isActive())
        timer2->start();
    runRefresh(timer2, slow);
}

void Walk::runRefresh(QTimer* timer2, bool slow) {
    static const char* const answers[] = {"a new catalogue", "the same catalogue", "a broken answer", "offline"};
    note(QStringLiteral("tick Form1/Timer2: %1%2")
             .arg(QLatin1String(answers[int(answer_)]), slow ? QStringLiteral(", sent slowly") : QString()));
    if (slow && answer_ != Answer::Offline) {
        f_->updateServer.answer = [this](const HttpRequest& r) {
            HttpAnswer a = serverAnswer(r);
            a.pieceSize = std::max<int>(1, int(a.body.size() / 8));
            a.pieceDelayMs = 5;
            return a;
        };
    }
    const QString label2 = updateStatus()->text();
    const QByteArray before = installed_.bytes;
    const int requests = int(f_->updateServer.requests.size());
    QPointer<data::CatalogueRefresh> refresh = f_->board->refresh;
    QSignalSpy done(refresh.data(), &data::CatalogueRefresh::finished);
    // The visitor's view follows the refresh the moment it ends; whether it ended as it should is checked below.
    // The results window keeps its search: over the new rows when a catalogue was installed.
    QObject::connect(refresh.data(), &data::CatalogueRefresh::finished, refresh.data(), [this](Outcome outcome) {
        if (outcome == Outcome::Updated && published_)
            installed_ = *published_;
    });
    ++figures_.refreshes;
    fireTimer(timer2);
    if (slow && done.isEmpty()) {
        // The visitor goes on while the body arrives.
        downloading_ = true;
        for (int n = 1 + below(random_, 6); n > 0 && refresh && done.isEmpty(); --n) {
            note(QStringLiteral("  while the catalogue downloads:"));
            step(true);
        }
        downloading_ = false;
    }
    f_->updateServer.answer = [this](const HttpRequest& r) { return serverAnswer(r); };
    if (!refresh) {
        // The program ended under the download: the next start found the old catalogue.
        if (readFile(f_->workingDirectory.catalogue()) != before)
            fail(QStringLiteral("a download cut short by the end of the program changed the catalogue"));
        return;
    }
    if (done.isEmpty() && !done.wait(20000))
        fail(QStringLiteral("the refresh did not end"));
    const auto outcome = done[0][0].value<Outcome>();
    const QString message = done[0][1].toString();
    const int asked = int(f_->updateServer.requests.size()) - requests;
    QCoreApplication::processEvents();

    Outcome expected = Outcome::Updated;
    QByteArray file = before;
    switch (answer_) {
        case Answer::Good:
        case Answer::Same:
            file = published_->bytes;
            break;
        case Answer::Broken:
            expected = Outcome::NotUpdated;
            break;
        case Answer::Offline:
            expected = Outcome::Offline;
            break;
    }
    if (outcome != expected)
        fail(QStringLiteral("the refresh ended %1, not %2 (%3)")
                 .arg(QVariant::fromValue(outcome).toString(), QVariant::fromValue(expected).toString(), message));
    if (asked != (answer_ == Answer::Offline ? 0 : 1))
        fail(QStringLiteral("the refresh asked the server %1 times").arg(asked));
    if (readFile(f_->workingDirectory.catalogue()) != file)
        fail(QStringLiteral("data/fbase.mdb is not the catalogue it should be after the refresh"));
    if (outcome == Outcome::Updated)
        ++figures_.installed;
    const QDate today = now_.date();
    const QString status = expected == Outcome::Updated ? QStringLiteral("Обновление за %1, %2")
                                                              .arg(ui::MonthNames.value(today.month()))
                                                              .arg(today.day(), 2, 10, QLatin1Char('0'))
                           : expected == Outcome::NotUpdated ? QStringLiteral("Нет связи с сервером.")
                                                             : label2;
    if (updateStatus()->text() != status)
        fail(QStringLiteral("Label2 reads %1, not %2").arg(shown(updateStatus()->text()), shown(status)));
    if (refreshTimer()->isActive())
        fail(QStringLiteral("Timer2 still runs after the refresh"));
    chooseAnswer();
}

// ---- what must always hold

void Walk::check() {
    QStringList visible;
    for (const QString& name : screenNames)
        if (screen(name)->isVisible())
            visible << name;
    if (visible != QStringList{screen_})
        fail(QStringLiteral("the visible screens are %1, not %2").arg(visible.join(QLatin1Char(',')), screen_));
    if (f_->board->resultsWindow->isVisible() != results_)
        fail(results_ ? QStringLiteral("the results window is gone") : QStringLiteral("the results window is open"));
    if (!f_->errors.isEmpty())
        fail(QStringLiteral("an error box: ") + f_->errors.join(QStringLiteral(" | ")));
    if (QWidget* modal = QApplication::activeModalWidget())
        fail(QStringLiteral("a modal window: ") + describe(modal));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox*>(w))
            fail(QStringLiteral("a message box: ") + static_cast<QMessageBox*>(w)->text());
    if (f_->openedUrls.size() != openedUrls_)
        fail(QStringLiteral("the website was opened %1 times, not %2").arg(f_->openedUrls.size()).arg(openedUrls_));
    checkFilters();
    checkResults();
    checkDetail();
}

void Walk::checkFilters() {
    data::DataModule& m = *f_->board->dataModule;
    int filteredNow = 0;
    for (const Box& box : boxes) {
        if (!box.filterField)
            continue;
        const auto* edit = control<QLineEdit>(screen(QString::fromLatin1(box.screen)), box.box);
        const db::TableDataSet* set = box.table == schema::ob::table    ? m.tables.ads.dataSet
                                      : box.table == schema::org::table ? m.tables.organisations.dataSet
                                                                        : m.tables.crossingOffers.dataSet;
        const QString text = edit->text();
        if (!text.isEmpty())
            ++filteredNow;
        QList<qint64> expected;
        if (text.isEmpty()) {
            for (const jet::Row& row : installed_.table(box.table).rows)
                expected.append(std::get<std::int64_t>(row[0]));
        } else {
            expected = installed_.matching(box.table, QString::fromUtf8(box.filterField), text);
        }
        const QList<qint64> got = codesOf(set);
        if (sorted(got) != sorted(expected))
            fail(QStringLiteral("%1/%2 holds %3: its grid shows rows %4, not %5")
                     .arg(QLatin1String(box.screen), QLatin1String(box.box), shown(text), listed(got),
                          listed(expected)));
    }
    if (filteredNow > 0)
        ++figures_.filtered;
}

void Walk::checkResults() {
    const db::DbGrid* grid = control<db::DbGrid>(f_->board->resultsWindow, "DBGrid1");
    const db::DataSet* set = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    const QList<qint64> got = codesOf(set);
    const QList<qint64> expected =
        lastSearch_ ? installed_.matching(lastSearch_->table, lastSearch_->field, lastSearch_->text) : QList<qint64>{};
    if (got != expected)
        fail(QStringLiteral("the results window shows rows %1, not %2 (%3)")
                 .arg(listed(got), listed(expected),
                      lastSearch_
                          ? QStringLiteral("%1.%2 holding %3")
                                .arg(QLatin1String(lastSearch_->table), lastSearch_->field, shown(lastSearch_->text))
                          : QStringLiteral("no search since the catalogue opened")));
    if (grid->model() && grid->model()->rowCount() != got.size())
        fail(QStringLiteral("the results grid has %1 rows for %2").arg(grid->model()->rowCount()).arg(got.size()));
}

void Walk::checkDetail() {
    data::DataModule& m = *f_->board->dataModule;
    const QList<qint64> organisations = codesOf(m.tables.organisations.dataSet);
    const int current = m.tables.organisations.dataSet->currentRow();
    const QList<qint64> expected = current >= 0 && current < organisations.size()
                                       ? installed_.servicesOf(organisations[current])
                                       : QList<qint64>{};
    const QList<qint64> got = codesOf(m.tables.services.dataSet);
    if (sorted(got) != sorted(expected))
        fail(QStringLiteral("the services shown are %1, not %2").arg(listed(got), listed(expected)));
}

void Walk::checkFiles(bool downloading) {
    // While a refresh runs the new file may already stand in the old one's place, read in the background.
    const QByteArray file = readFile(f_->workingDirectory.catalogue());
    if (file != installed_.bytes && !(downloading && published_ && file == published_->bytes))
        fail(QStringLiteral("data/fbase.mdb is neither the old nor the newly published catalogue"));
    if (downloading)
        return;
    QStringList files =
        QDir(f_->workingDirectory.path() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("fbase.mdb"));
    files.removeAll(QStringLiteral("fbase.mdb.validators"));
    if (!files.isEmpty())
        fail(QStringLiteral("left in data/: ") + files.join(QLatin1Char(' ')));
}

}  // namespace walk
