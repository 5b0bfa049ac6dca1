#pragma once
// Whether the computer can reach a server at all, asked before a download.

#include <QUrl>

namespace net {

// True when the system reports a network connection beyond loopback: through
// QNetworkInformation where a backend is present, else an interface that is up,
// running, not loopback and has an address.
bool isOnline();

// A server on this machine (a loopback host) is always reachable; any other needs isOnline().
bool isReachable(const QUrl& server);

}  // namespace net
