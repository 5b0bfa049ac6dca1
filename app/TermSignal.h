#pragma once
// The operator's stop: SIGTERM ends the board through its event loop, whatever it is
// doing, so it ends as a closed board does and with status 0. Nothing elsewhere than POSIX.

#include <QObject>

namespace app {

class TermSignal : public QObject {
    Q_OBJECT
public:
    // Run first in main: from here on a SIGTERM is held until the event loop takes it.
    static void catchEarly();
    // Whether one has come.
    static bool received();

    // Once the application object exists: the signal ends every event loop with status 0.
    explicit TermSignal(QObject* parent);

signals:
    void terminated();
};

}  // namespace app
