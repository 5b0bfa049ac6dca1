#include "IdleReturn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

namespace app {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

IdleReturn::Clock IdleReturn::steadyClock() {
    return [] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

IdleReturn::IdleReturn(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &IdleReturn::tick);
}

void IdleReturn::setLimit(int seconds, Clock clock) {
    seconds_ = std::max(seconds, 0);
    clock_ = std::move(clock);
    QCoreApplication* application = QCoreApplication::instance();
    if (seconds_ == 0) {
        timer_->stop();
        if (application)
            application->removeEventFilter(this);
        return;
    }
    lastInput_ = clock_();
    // Installing again only moves the filter to the front.
    if (application)
        application->installEventFilter(this);
    timer_->start();
}

void IdleReturn::tick() {
    if (seconds_ == 0)
        return;
    const qint64 now = clock_();
    // Time spent on the main screen alone is no one's to count.
    if (!hooks_.away()) {
        lastInput_ = now;
        return;
    }
    if (now - lastInput_ < qint64(seconds_) * 1000)
        return;
    lastInput_ = now;
    hooks_.goBack();
}

bool IdleReturn::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type()))
        lastInput_ = clock_();
    return QObject::eventFilter(watched, event);
}

}  // namespace app
