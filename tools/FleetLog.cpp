#include "FleetLog.h"

#include <zlib.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/sign/Minisign.h"

namespace fleet {

namespace {

bool digits(std::string_view s, std::int64_t& out) {
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

int twoDigits(const char* p) {
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool boardNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

bool isBoardName(std::string_view s) {
    if (s.empty() || s.size() > 64)
        return false;
    for (char c : s)
        if (!boardNameCharacter(c))
            return false;
    return true;
}

// A catalogue's name on a board that holds no signature of it.
std::string hashName(const std::string& file) {
    QFile in(QString::fromStdString(file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
        throw std::runtime_error("не удалось прочитать " + file);
    return hash.result().toHex().left(12).toStdString();
}

std::string readSmall(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        if (text.size() > 64 * 1024)
            throw std::runtime_error(file + ": файл подписи больше 64 КиБ");
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> parseTime(std::string_view t) {
    // YYYY-MM-DDTHH:MM:SS then Z or ±HH:MM
    if (t.size() < 20 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    std::int64_t year = 0;
    if (!digits(t.substr(0, 4), year))
        return std::nullopt;
    const int month = twoDigits(t.data() + 5), day = twoDigits(t.data() + 8), hour = twoDigits(t.data() + 11),
              minute = twoDigits(t.data() + 14), second = twoDigits(t.data() + 17);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60)
        return std::nullopt;
    std::int64_t offset = 0;
    const std::string_view zone = t.substr(19);
    if (zone == "Z") {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        const int h = twoDigits(zone.data() + 1), m = twoDigits(zone.data() + 4);
        if (h < 0 || h > 23 || m < 0 || m > 59)
            return std::nullopt;
        offset = (h * 3600 + m * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    return daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second - offset;
}

std::string formatTime(std::int64_t s) {
    std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    std::int64_t rest = s - days * 86400;
    // civil_from_days
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char out[96];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return out;
}

Published readPublished(const std::string& file) {
    Published p;
    const std::string suffix = ".minisig";
    const bool isSignature =
        file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
    const std::string catalogue = isSignature ? file.substr(0, file.size() - suffix.size()) : file;
    const std::string signature = isSignature ? file : file + suffix;
    if (!QFileInfo::exists(QString::fromStdString(file)))
        throw std::runtime_error("нет файла " + file);
    if (QFileInfo::exists(QString::fromStdString(signature))) {
        try {
            p.sequence = sign::commentNumber(sign::parseSignature(readSmall(signature)).trustedComment, "sequence");
        } catch (const sign::SignatureError& e) {
            throw std::runtime_error(signature + ": " + e.what());
        }
        if (!p.sequence)
            throw std::runtime_error(signature + ": в доверенном комментарии нет номера выпуска (sequence:)");
        p.names.insert(std::to_string(*p.sequence));
        p.modified = QFileInfo(QString::fromStdString(signature)).lastModified().toSecsSinceEpoch();
    }
    if (QFileInfo(QString::fromStdString(catalogue)).isFile()) {
        p.names.insert(hashName(catalogue));
        p.modified = QFileInfo(QString::fromStdString(catalogue)).lastModified().toSecsSinceEpoch();
    }
    return p;
}

Reader::Reader(std::int64_t now, const Published* published,
               std::function<void(const std::string&, std::int64_t)> damaged)
    : now_(now), published_(published), damaged_(std::move(damaged)) {}

void Reader::read(const std::string& file) {
    // zlib reads a plain file as it is.
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in)
        throw std::runtime_error("не удалось открыть " + file + ": " + std::strerror(errno));
    gzbuffer(in, 1 << 20);
    std::vector<char> buffer(std::size_t(4) << 20);
    std::size_t held = 0;
    std::int64_t number = 0;
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2);  // a line longer than the buffer
        const int n = gzread(in, buffer.data() + held, unsigned(buffer.size() - held));
        if (n < 0) {
            int code = 0;
            const std::string why = gzerror(in, &code);
            gzclose(in);
            throw std::runtime_error(file + ": " + why);
        }
        const std::size_t end = held + std::size_t(n);
        std::size_t start = 0;
        for (;;) {
            const void* nl = std::memchr(buffer.data() + start, '\n', end - start);
            if (!nl)
                break;
            const std::size_t at = std::size_t(static_cast<const char*>(nl) - buffer.data());
            line(std::string_view(buffer.data() + start, at - start), file, ++number);
            start = at + 1;
        }
        if (n == 0) {
            if (start < end)
                line(std::string_view(buffer.data() + start, end - start), file, ++number);
            break;
        }
        std::memmove(buffer.data(), buffer.data() + start, end - start);
        held = end - start;
    }
    gzclose(in);
}

void Reader::line(std::string_view text, const std::string& file, std::int64_t number) {
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (text.empty())
        return;
    ++fleet_.lines;
    const auto bad = [&] {
        ++fleet_.damaged;
        if (damaged_)
            damaged_(file, number);
    };
    std::size_t p = 0;
    const auto word = [&](std::string_view& out) {
        const std::size_t space = text.find(' ', p);
        if (space == std::string_view::npos || space == p)
            return false;
        out = text.substr(p, space - p);
        p = space + 1;
        return true;
    };
    std::string_view time, address, status, bytes;
    if (!word(time) || !word(address) || !word(status) || !word(bytes))
        return bad();
    std::string_view quoted[5];
    for (auto& q : quoted) {
        if (p >= text.size() || text[p] != '"')
            return bad();
        const std::size_t close = text.find('"', p + 1);
        if (close == std::string_view::npos)
            return bad();
        q = text.substr(p + 1, close - p - 1);
        p = close + 1;
        if (p < text.size() && text[p] == ' ')
            ++p;
    }
    const std::string_view header = quoted[3];
    std::int64_t code = 0, sent = 0;
    const auto at = parseTime(time);
    if (!at || !digits(status, code) || !digits(bytes, sent))
        return bad();
    if (header == "-" || header.empty()) {
        ++fleet_.others;  // not a board's request
        return;
    }
    std::string_view name, catalogue, up, refreshed, searches, nothing;
    for (std::size_t q = 0; q < header.size();) {
        std::size_t space = header.find(' ', q);
        if (space == std::string_view::npos)
            space = header.size();
        const std::string_view field = header.substr(q, space - q);
        q = space + 1;
        const std::size_t eq = field.find('=');
        if (field.empty() || eq == std::string_view::npos || eq == 0)
            return bad();  // fields a later board adds are key=value too
        const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
        if (key == "name")
            name = value;
        else if (key == "catalogue")
            catalogue = value;
        else if (key == "up")
            up = value;
        else if (key == "refreshed")
            refreshed = value;
        else if (key == "searches")
            searches = value;
        else if (key == "nothing")
            nothing = value;
    }
    std::int64_t upSeconds = 0, searchCount = 0, nothingCount = 0;
    if (!isBoardName(name) || catalogue.empty() || refreshed.empty() || !digits(up, upSeconds) ||
        !digits(searches, searchCount) || !digits(nothing, nothingCount) || nothingCount > searchCount)
        return bad();
    for (char c : catalogue)
        if (!boardNameCharacter(c))
            return bad();
    auto [it, added] = fleet_.boards.try_emplace(std::string(name));
    Board& b = it->second;
    if (added) {
        b.name = std::string(name);
        b.firstSeen = b.lastSeen = *at;
    }
    if (added || *at >= b.lastSeen) {
        b.lastSeen = *at;
        b.address.assign(address);
        b.catalogue.assign(catalogue);
        b.status = int(code);
        b.upSeconds = upSeconds;
        b.lastGood.assign(refreshed);
    }
    b.firstSeen = std::min(b.firstSeen, *at);
    b.searches += searchCount;
    b.nothingFound += nothingCount;
    if (*at > now_ - 86400 && *at <= now_) {
        b.searchesDay += searchCount;
        b.nothingFoundDay += nothingCount;
    }
    if (published_ && published_->names.count(std::string(catalogue)) &&
        (b.heldPublishedSince < 0 || *at < b.heldPublishedSince))
        b.heldPublishedSince = *at;
}

}  // namespace fleet
