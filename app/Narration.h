#pragma once
// What a board with speech says, and when: a screen's caption as a visitor opens it, the
// row chosen in a list once the choice has rested, a filter's notice, each search's outcome,
// an error box's message and a details panel on its "Озвучить" button. Only what a visitor did a moment ago is said:
// a board left alone is silent, and its return to the main screen stops the voice.

#include <QObject>
#include <QPointer>
#include <QSet>

#include "IdleReturn.h"

class QTimer;

namespace db {
class DataSource;
}
namespace screens {
class ResultsWindow;
class Screen;
}  // namespace screens
namespace speech {
class Speaker;
}

namespace app {

class Narration : public QObject {
    Q_OBJECT
public:
    // How long a choice rests before it is said: scrolling through a list says nothing.
    static constexpr int settleMs = 700;
    // How long after the visitor's last input a change is still theirs.
    static constexpr int inputWindowMs = 3000;

    Narration(speech::Speaker& speaker, QObject* parent);
    ~Narration() override;

    // Each screen's caption is said when it opens.
    void announce(screens::Screen* screen);
    // And the panel of `screen`, whose rows come from `rows` (of one or more sources), once its
    // current row or its grids' notices have rested.
    void follow(screens::Screen* screen, db::DataSource* rows);
    // Each search's outcome at once.
    void announceResults(screens::ResultsWindow* results);

    // Says `text` now, cutting off what is being said; nothing for an empty one.
    void say(const QString& text);
    // The board going back by itself: the voice stops, what waits is dropped, and nothing is
    // said until a visitor's next input.
    void hush();

    // The settle timer's end: the rested choice, said.
    void sayRested();
    bool choiceWaiting() const;

    void setClock(IdleReturn::Clock clock) { clock_ = std::move(clock); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool visitorActed() const;
    void choiceMoved(screens::Screen* screen, const QString& notice);

    speech::Speaker& speaker_;
    IdleReturn::Clock clock_ = IdleReturn::steadyClock();
    qint64 lastInput_ = 0;
    bool anyInput_ = false;
    QSet<QObject*> announced_;
    QSet<QObject*> followed_;
    QTimer* settle_ = nullptr;
    QPointer<screens::Screen> waitingScreen_;
    QString waitingNotice_;
    // From a search's results to the next input: the rows that search moved are no choice.
    bool resultsThisTurn_ = false;
};

}  // namespace app
