#include "RefreshSchedule.h"

#include <QTimer>
#include <algorithm>

namespace data {

RefreshSchedule::RefreshSchedule(CatalogueRefresh& refresh, QObject* parent)
    : RefreshSchedule(refresh, Options{}, parent) {}

RefreshSchedule::RefreshSchedule(CatalogueRefresh& refresh, Options options, QObject* parent)
    : QObject(parent), refresh_(refresh), options_(std::move(options)) {
    setObjectName(QStringLiteral("RefreshSchedule"));
    random_.seed(options_.seed ? *options_.seed : std::random_device{}());
    options_.intervalMinutes = std::max(0, options_.intervalMinutes);
    if (!options_.arm) {
        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("Timer2"));
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &RefreshSchedule::tick);
    }
    connect(&refresh_, &CatalogueRefresh::finished, this, &RefreshSchedule::refreshFinished);
    arm(intervalMs);
}

void RefreshSchedule::arm(qint64 delayMs) {
    armed_ = delayMs;
    if (options_.arm)
        options_.arm(delayMs);
    else
        timer_->start(int(std::min<qint64>(delayMs, std::numeric_limits<int>::max())));
}

void RefreshSchedule::tick() {
    armed_ = -1;
    // The download runs on the loop: a tick that comes meanwhile, or while a failed reopen's
    // message is up, finds the refresh running and looks again a short interval later.
    if (refresh_.isRunning()) {
        arm(intervalMs);
        return;
    }
    refresh_.start();
}

void RefreshSchedule::refreshFinished(CatalogueRefresh::Outcome outcome) {
    // A failed reopen is tried again soon whatever the interval: the board has no catalogue open.
    if (outcome == CatalogueRefresh::Outcome::ReopenFailed) {
        arm(intervalMs);
        return;
    }
    const qint64 interval = qint64(options_.intervalMinutes) * minuteMs;
    if (interval == 0) {
        armed_ = -1;
        return;
    }
    if (outcome == CatalogueRefresh::Outcome::Updated) {
        failures_ = 0;
        arm(interval + std::uniform_int_distribution<qint64>(0, interval / 10)(random_));
        return;
    }
    // No link or a failed download: 1, 2, 4 ... minutes, never longer than the interval.
    const qint64 backOff = minuteMs << std::min(failures_, 30);
    failures_ = std::min(failures_ + 1, 31);
    arm(std::min(backOff, interval));
}

}  // namespace data
