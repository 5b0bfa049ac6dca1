#pragma once
// When the catalogue refresh runs: a few seconds after start, again at the next
// tick while reopening the catalogue keeps failing, and, with an interval, that
// long after each completed refresh plus a random share of up to a tenth of it,
// so boards started together spread out. A failed one is tried again sooner:
// 1, 2, 4 ... minutes, up to the interval.

#include <QObject>
#include <functional>
#include <random>

#include "CatalogueRefresh.h"

class QTimer;

namespace data {

class RefreshSchedule : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 5000;
    static constexpr qint64 minuteMs = 60 * 1000;

    struct Options {
        int intervalMinutes = 0;  // UpdateIntervalMinutes; 0: once a run
        // Asks for one tick() `delayMs` from now; unset: the schedule's own timer ("Timer2").
        std::function<void(qint64 delayMs)> arm;
        // Seeds the spread; unset: a random seed.
        std::optional<std::uint32_t> seed;
    };

    // Arms the first try, one short interval from now.
    explicit RefreshSchedule(CatalogueRefresh& refresh, QObject* parent = nullptr);
    RefreshSchedule(CatalogueRefresh& refresh, Options options, QObject* parent = nullptr);

    // The tick: starts the refresh unless one is under way.
    void tick();
    // The delay last armed, -1 when none is: once a run, after the refresh.
    qint64 armedDelayMs() const { return armed_; }

private:
    void refreshFinished(CatalogueRefresh::Outcome outcome);
    void arm(qint64 delayMs);

    CatalogueRefresh& refresh_;
    Options options_;
    QTimer* timer_ = nullptr;
    std::mt19937 random_;
    qint64 armed_ = -1;
    int failures_ = 0;  // in a row, for the back-off
};

}  // namespace data
