#include "OnlineCheck.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace net {

namespace {

bool anInterfaceIsConnected() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

bool isLoopbackHost(const QString& host) {
    const QString h = host.toLower();
    if (h == QLatin1String("localhost") || h == QLatin1String("localhost.") || h.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

bool isOnline() {
    // The backend is loaded once; without one (no NetworkManager, no D-Bus) the interfaces decide.
    static const bool backend = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (backend && QNetworkInformation::instance()) {
        switch (QNetworkInformation::instance()->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            case QNetworkInformation::Reachability::Local:
            case QNetworkInformation::Reachability::Site:
            case QNetworkInformation::Reachability::Online:
                return true;
            case QNetworkInformation::Reachability::Unknown:
                break;
        }
    }
    return anInterfaceIsConnected();
}

bool isReachable(const QUrl& server) { return isLoopbackHost(server.host()) || isOnline(); }

}  // namespace net
