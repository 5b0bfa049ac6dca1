#pragma once
// When the catalogue refresh runs: once, a few seconds after start, and again at
// the next tick while reopening the catalogue keeps failing.

#include <QObject>

#include "CatalogueRefresh.h"

class QTimer;

namespace data {

class RefreshSchedule : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 5000;

    // Starts the timer ("Timer2") at once: the first try comes one interval later.
    explicit RefreshSchedule(CatalogueRefresh& refresh, QObject* parent = nullptr);

    // The timer's tick: starts the refresh unless one is under way.
    void tick();

private:
    void refreshFinished(CatalogueRefresh::Outcome outcome);

    CatalogueRefresh& refresh_;
    QTimer* timer_ = nullptr;
};

}  // namespace data
