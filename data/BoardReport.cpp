#include "BoardReport.h"

#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <chrono>

namespace data {

namespace {

std::atomic<qint64> gSearches{0};
std::atomic<qint64> gNothingFound{0};

// Taken when the program's statics are made, before main.
const auto gStarted = std::chrono::steady_clock::now();

bool nameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
           u == '.';
}

}  // namespace

void countSearch(bool foundNothing) {
    gSearches.fetch_add(1, std::memory_order_relaxed);
    if (foundNothing)
        gNothingFound.fetch_add(1, std::memory_order_relaxed);
}

SearchCounts takeSearchCounts() {
    return {gSearches.exchange(0, std::memory_order_relaxed), gNothingFound.exchange(0, std::memory_order_relaxed)};
}

bool isBoardName(const QString& name) {
    return !name.isEmpty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), nameCharacter);
}

QString boardName(const QString& setting, const std::function<void(const QString& line)>& report) {
    if (isBoardName(setting))
        return setting;
    QString host;
    for (const QChar c : QSysInfo::machineHostName())
        if (nameCharacter(c) && host.size() < 64)
            host += c;
    if (host.isEmpty())
        host = QStringLiteral("board");
    if (!setting.isEmpty() && report)
        report(QStringLiteral("BoardName=%1 — нужны латинские буквы, цифры, «-», «_» и «.», не больше 64; "
                              "взято имя компьютера %2")
                   .arg(setting, host));
    return host;
}

qint64 secondsUp() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - gStarted).count();
}

QByteArray boardHeader(const QString& name, const QString& catalogue, qint64 upSeconds, const QDateTime& lastGood,
                       SearchCounts counts) {
    const QByteArray refreshed =
        lastGood.isValid() ? lastGood.toUTC().toString(Qt::ISODate).toLatin1() : QByteArray("-");
    return "name=" + name.toLatin1() + " catalogue=" + (catalogue.isEmpty() ? QByteArray("-") : catalogue.toLatin1()) +
           " up=" + QByteArray::number(upSeconds) + " refreshed=" + refreshed +
           " searches=" + QByteArray::number(counts.searches) + " nothing=" + QByteArray::number(counts.nothingFound);
}

}  // namespace data
