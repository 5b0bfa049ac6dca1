#pragma once
// What a board tells its update server of itself with each catalogue request, so an operator can
// watch a fleet from the server's log: its name, the catalogue it holds, how long it has run, its
// last good refresh, and how many searches its visitors made since the last request. Only
// numbers leave the board: no search text is kept or sent.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace data {

struct SearchCounts {
    qint64 searches = 0;
    qint64 nothingFound = 0;  // of them, the searches that found no row
};

// One visitor's search that ran, whatever it found.
void countSearch(bool foundNothing);
// The counts since the last take, and from zero again.
SearchCounts takeSearchCounts();

// Letters and digits of ASCII, '-', '_' and '.', 1 to 64 of them: safe in a header and a log line.
bool isBoardName(const QString& name);
// `setting` when it is a board name; else the host name (cut to a board name), and when `setting`
// was not empty, `report` hears of it.
QString boardName(const QString& setting, const std::function<void(const QString& line)>& report);

// Seconds since the process started.
qint64 secondsUp();

// X-Vestograd-Board's value: "name=N catalogue=C up=S refreshed=T searches=K nothing=Z", T in UTC
// ISO 8601 or "-" before the first good refresh, C "-" when nothing is held.
QByteArray boardHeader(const QString& name, const QString& catalogue, qint64 upSeconds, const QDateTime& lastGood,
                       SearchCounts counts);

}  // namespace data
