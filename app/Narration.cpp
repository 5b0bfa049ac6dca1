#include "Narration.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/db/Controls.h"
#include "platform/db/DataSource.h"
#include "platform/speech/Speaker.h"
#include "screens/ResultsWindow.h"
#include "screens/Screen.h"
#include "ui/Language.h"

namespace app {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

}  // namespace

Narration::Narration(speech::Speaker& speaker, QObject* parent) : QObject(parent), speaker_(speaker) {
    settle_ = new QTimer(this);
    settle_->setObjectName(QStringLiteral("SpeechSettleTimer"));
    settle_->setSingleShot(true);
    settle_->setInterval(settleMs);
    connect(settle_, &QTimer::timeout, this, &Narration::sayRested);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

Narration::~Narration() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    speaker_.stop();
}

void Narration::announce(screens::Screen* screen) { announced_.insert(screen); }

void Narration::follow(screens::Screen* screen, db::DataSource* rows) {
    connect(rows, &db::DataSource::currentRowChanged, this, [this, screen] { choiceMoved(screen, {}); });
    // The screen's own lists and grids once, however many sources feed them.
    if (followed_.contains(screen))
        return;
    followed_.insert(screen);
    // A tap on the row already chosen chooses it again.
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
        connect(view, &QAbstractItemView::clicked, this, [this, screen] { choiceMoved(screen, {}); });
    for (db::DbGrid* grid : screen->findChildren<db::DbGrid*>())
        connect(grid, &db::DbGrid::emptyAreaTextChanged, this,
                [this, screen](const QString& notice) { choiceMoved(screen, notice); });
}

void Narration::announceResults(screens::ResultsWindow* results) {
    connect(results, &screens::ResultsWindow::resultsShown, this, [this](const QString& outcome) {
        if (!visitorActed())
            return;
        settle_->stop();
        waitingScreen_.clear();
        waitingNotice_.clear();
        say(outcome);
        // The search empties its box, which lifts the filter and moves the screen's rows: no
        // choice of the visitor's until their next input.
        resultsThisTurn_ = true;
    });
}

void Narration::say(const QString& text) {
    if (text.isEmpty())
        return;
    // An English board speaks English, in an English voice.
    speaker_.setLanguage(ui::visitorLanguage() == QLatin1String("en")
                             ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                             : QLocale(QLocale::Russian, QLocale::Russia));
    speaker_.say(text);
}

void Narration::hush() {
    settle_->stop();
    waitingScreen_.clear();
    waitingNotice_.clear();
    anyInput_ = false;
    speaker_.stop();
}

bool Narration::choiceWaiting() const { return settle_->isActive(); }

void Narration::choiceMoved(screens::Screen* screen, const QString& notice) {
    if (resultsThisTurn_ || !screen->isVisible() || !visitorActed())
        return;
    if (waitingScreen_ != screen)
        waitingNotice_.clear();
    waitingScreen_ = screen;
    if (!notice.isEmpty())
        waitingNotice_ = notice;
    settle_->start();
}

void Narration::sayRested() {
    settle_->stop();
    screens::Screen* screen = waitingScreen_;
    const QString notice = waitingNotice_;
    waitingScreen_.clear();
    waitingNotice_.clear();
    if (!screen || !screen->isVisible())
        return;
    const QString details = screen->spokenDetails();
    say(notice.isEmpty() ? details : details.isEmpty() ? notice : notice + QStringLiteral(". ") + details);
}

bool Narration::visitorActed() const { return anyInput_ && clock_() - lastInput_ <= inputWindowMs; }

bool Narration::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type())) {
        anyInput_ = true;
        resultsThisTurn_ = false;
        lastInput_ = clock_();
    } else if (event->type() == QEvent::Show && !event->spontaneous() && visitorActed()) {
        if (auto* screen = qobject_cast<screens::Screen*>(watched); announced_.contains(screen)) {
            settle_->stop();
            waitingScreen_.clear();
            say(screen->windowTitle());
        } else if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            // A failure the visitor's action met: the box's text is all they would read.
            settle_->stop();
            waitingScreen_.clear();
            say(box->text());
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace app
