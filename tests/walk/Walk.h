#pragma once
// A seeded random visitor on the whole board: clicks, double clicks, keys, typed
// and pasted texts, closed windows, timer ticks and refreshes from the loopback
// update server, with what must always hold checked after every step.

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include "MoveTable.h"
#include "WalkCatalogue.h"
#include "tests/BoardFixture.h"

class QTimer;
namespace scene {
class Text;
}

namespace walk {

class AnimationClock;

struct Finding : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Figures {
    int steps = 0;
    int refreshes = 0;
    int installed = 0;  // refreshes that put a new catalogue in place
    int searches = 0;
    int moves = 0;
    int restarts = 0;
    int filtered = 0;             // steps that ended with a grid filtered by a non-empty text
    QMap<QString, int> onScreen;  // steps that ended on each screen
};

class Walk {
public:
    Walk(quint64 seed, int steps);
    ~Walk();

    // Walks every step; throws Finding with what broke.
    void run();
    const QStringList& log() const { return log_; }
    const Figures& figures() const { return figures_; }

private:
    // What the visitor expects to see.
    struct Search {
        const char* table;
        QString field;
        QString text;
    };
    enum class Answer { Good, Same, Broken, Offline };

    void step(bool duringDownload);
    void click(bool twice);
    void hover();
    void key();
    void type();
    void closeWindow();
    void tick();
    void refresh(bool slow);
    void runRefresh(QTimer* timer2, bool slow);
    void finishAnimations();

    void startBoard();
    void afterStart();
    void check();
    void checkFilters();
    void checkResults();
    void checkDetail();
    void checkFiles(bool downloading);

    // The window the keyboard goes to, as a window manager would hand it on.
    QWidget* keyboardWindow();
    QWidget* screen(const QString& name) const;
    // Every timer with a design name: the screens' and the refresh's.
    QList<QTimer*> namedTimers() const;
    QTimer* refreshTimer() const;
    scene::Text* updateStatus() const;
    // A control by its design name; a missing one ends the walk with a finding.
    template <class T>
    T* control(QObject* owner, const char* name) const {
        T* found = owner->findChild<T*>(QLatin1String(name));
        if (!found)
            fail(QStringLiteral("no %1 in %2").arg(QLatin1String(name), owner->objectName()));
        return found;
    }
    QWidget* currentScreen() const { return screen(screen_); }
    QList<QWidget*> visibleWindows() const;
    QString describe(const QWidget* w) const;
    void note(const QString& what);
    [[noreturn]] void fail(const QString& what) const;
    // Applies what a click on `hit` in `window` does to the expected state.
    void expectClick(QWidget* window, QWidget* hit);
    void expectMove(const QString& to);
    QString visitorText(const Box* box);
    void chooseAnswer();
    HttpAnswer serverAnswer(const HttpRequest& request);

    Random random_;
    int steps_;
    // Animations advance by the walk's time, not the machine's, so a seed walks the same steps again.
    std::unique_ptr<AnimationClock> animations_;
    std::unique_ptr<BoardFixture> f_;
    std::string password_;
    WalkCatalogue installed_;
    std::optional<WalkCatalogue> published_;
    QByteArray publishedTag_;
    Answer answer_ = Answer::Good;
    HttpAnswer brokenAnswer_;
    QDateTime now_;

    QString screen_ = QStringLiteral("Form1");
    bool results_ = false;
    std::optional<Search> lastSearch_;
    int openedUrls_ = 0;
    bool downloading_ = false;

    QStringList log_;
    int stepNumber_ = 0;
    Figures figures_;
};

}  // namespace walk
