#include "RefreshSchedule.h"

#include <QTimer>

namespace data {

RefreshSchedule::RefreshSchedule(CatalogueRefresh& refresh, QObject* parent) : QObject(parent), refresh_(refresh) {
    setObjectName(QStringLiteral("RefreshSchedule"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer2"));
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &RefreshSchedule::tick);
    connect(&refresh_, &CatalogueRefresh::finished, this, &RefreshSchedule::refreshFinished);
    timer_->start();
}

void RefreshSchedule::tick() {
    // The download runs on the loop: ticks that come meanwhile, or while a failed reopen's
    // message is up, find the refresh running and leave it alone.
    if (!refresh_.isRunning())
        refresh_.start();
}

void RefreshSchedule::refreshFinished(CatalogueRefresh::Outcome outcome) {
    // Once a run; only a failed reopen leaves the timer on, so the whole refresh is tried again.
    if (outcome != CatalogueRefresh::Outcome::ReopenFailed)
        timer_->stop();
}

}  // namespace data
