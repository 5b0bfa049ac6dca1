#include "FleetReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "JsonValue.h"

namespace fleet {

namespace {

// Columns on a terminal: UTF-8's lead bytes.
std::size_t width(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string duration(std::int64_t s) {
    char out[48];
    if (s >= 86400)
        std::snprintf(out, sizeof out, "%lld д %02lld ч", static_cast<long long>(s / 86400),
                      static_cast<long long>(s / 3600 % 24));
    else
        std::snprintf(out, sizeof out, "%lld ч %02lld мин", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60));
    return out;
}

std::string outcome(int status) {
    if (status == 200 || status == 206 || status == 304)
        return std::to_string(status);
    return "ошибка " + std::to_string(status);
}

std::string flags(const Row& r) {
    std::string f;
    if (r.silent)
        f = "молчит";
    if (r.behind)
        f += f.empty() ? "отстаёт" : ", отстаёт";
    return f.empty() ? "в порядке" : f;
}

bool newerSequence(const std::string& held, const Published& published) {
    if (!published.sequence || held.empty() || held.size() > 19 ||
        !std::all_of(held.begin(), held.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoull(held) > *published.sequence;
}

// A label's value in the exposition format.
std::string label(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

bool Verdict::allWell() const {
    return std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r.silent || r.behind; });
}

Verdict judge(const Fleet& fleet, const Published* published, std::int64_t now, int intervalMinutes) {
    Verdict v;
    v.judgedCatalogue = published != nullptr;
    // The publish is when the first board held it; until one does, the file's own time.
    std::int64_t publishedAt = -1;
    if (published) {
        for (const auto& [name, b] : fleet.boards)
            if (b.heldPublishedSince >= 0 && (publishedAt < 0 || b.heldPublishedSince < publishedAt))
                publishedAt = b.heldPublishedSince;
        if (publishedAt < 0)
            publishedAt = published->modified;
    }
    for (const auto& [name, b] : fleet.boards) {
        Row r{b};
        r.silent = now - b.lastSeen > 3 * std::int64_t(intervalMinutes) * 60;
        if (published) {
            r.current = published->names.count(b.catalogue) > 0;
            r.behind =
                !r.current && !newerSequence(b.catalogue, *published) && publishedAt >= 0 && now >= publishedAt + 3600;
        }
        v.rows.push_back(std::move(r));
    }
    return v;
}

std::string table(const Verdict& v, std::int64_t now) {
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"табло", "адрес", "последний запрос", "каталог", "опубликован", "ответ", "работает", "поисков/сут",
                     "без находок/сут", "состояние"});
    for (const Row& r : v.rows) {
        const Board& b = r.board;
        const std::int64_t ago = now - b.lastSeen;
        cells.push_back({b.name, b.address, formatTime(b.lastSeen) + (ago >= 0 ? " (" + duration(ago) + " назад)" : ""),
                         b.catalogue, v.judgedCatalogue ? (r.current ? "да" : "нет") : "?", outcome(b.status),
                         duration(b.upSeconds), std::to_string(b.searchesDay), std::to_string(b.nothingFoundDay),
                         flags(r)});
    }
    std::vector<std::size_t> widths(cells[0].size(), 0);
    for (const auto& row : cells)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], width(row[i]));
    std::string out;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line += std::string(widths[i] - width(row[i]) + 2, ' ');
        }
        out += line + '\n';
    }
    std::size_t silent = 0, behind = 0;
    for (const Row& r : v.rows) {
        silent += r.silent;
        behind += r.behind;
    }
    out += "табло: " + std::to_string(v.rows.size()) + "; молчат: " + std::to_string(silent) +
           "; отстают: " + std::to_string(behind) + '\n';
    return out;
}

std::string json(const Verdict& v) {
    std::string out = "[";
    bool first = true;
    for (const Row& r : v.rows) {
        const Board& b = r.board;
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += "\"board\": ";
        fbase::appendJsonString(out, b.name);
        out += ", \"address\": ";
        fbase::appendJsonString(out, b.address);
        out += ", \"last_seen\": " + std::to_string(b.lastSeen) + ", \"catalogue\": ";
        fbase::appendJsonString(out, b.catalogue);
        out += ", \"current\": ";
        out += v.judgedCatalogue ? (r.current ? "true" : "false") : "null";
        out += ", \"status\": " + std::to_string(b.status) + ", \"up_seconds\": " + std::to_string(b.upSeconds) +
               ", \"last_good_refresh\": ";
        if (b.lastGood == "-")
            out += "null";
        else
            fbase::appendJsonString(out, b.lastGood);
        out += ", \"searches_per_day\": " + std::to_string(b.searchesDay) +
               ", \"nothing_found_per_day\": " + std::to_string(b.nothingFoundDay) +
               ", \"searches_total\": " + std::to_string(b.searches) +
               ", \"nothing_found_total\": " + std::to_string(b.nothingFound) +
               ", \"silent\": " + (r.silent ? "true" : "false") + ", \"behind\": " + (r.behind ? "true" : "false") +
               "}";
    }
    out += first ? "]\n" : "\n]\n";
    return out;
}

std::string prometheus(const Verdict& v) {
    struct Metric {
        const char *name, *type, *help;
    };
    const Metric metrics[] = {
        {"vestograd_board_last_seen_seconds", "gauge", "Unix time of the board's last catalogue request."},
        {"vestograd_board_catalogue_sequence", "gauge",
         "The signed sequence of the catalogue the board holds (boards without a signed one are left out)."},
        {"vestograd_board_up", "gauge", "1 while the board asks within three intervals, 0 when it is silent."},
        {"vestograd_searches_total", "counter", "Visitors' searches the board reported in the logs read."},
        {"vestograd_searches_nothing_found_total", "counter", "Of those searches, the ones that found nothing."},
    };
    std::string out;
    for (std::size_t m = 0; m < std::size(metrics); ++m) {
        out += std::string("# HELP ") + metrics[m].name + ' ' + metrics[m].help + '\n';
        out += std::string("# TYPE ") + metrics[m].name + ' ' + metrics[m].type + '\n';
        for (const Row& r : v.rows) {
            const Board& b = r.board;
            std::string value;
            switch (m) {
                case 0:
                    value = std::to_string(b.lastSeen);
                    break;
                case 1:
                    if (b.catalogue.empty() || b.catalogue.size() > 19 ||
                        !std::all_of(b.catalogue.begin(), b.catalogue.end(),
                                     [](char c) { return c >= '0' && c <= '9'; }))
                        continue;
                    value = b.catalogue;
                    break;
                case 2:
                    value = r.silent ? "0" : "1";
                    break;
                case 3:
                    value = std::to_string(b.searches);
                    break;
                default:
                    value = std::to_string(b.nothingFound);
                    break;
            }
            out += std::string(metrics[m].name) + "{board=\"" + label(b.name) + "\"} " + value + '\n';
        }
    }
    return out;
}

void writeAtomically(const std::string& file, const std::string& text) {
    const std::filesystem::path target(file);
    const std::filesystem::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("не удалось создать " + temporary.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            throw std::runtime_error("не удалось записать " + temporary.string() + ": " + why);
        }
        done += std::size_t(n);
    }
    const bool synced = ::fsync(fd) == 0;
    if (!(::close(fd) == 0 && synced)) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        throw std::runtime_error("не удалось записать " + temporary.string() + ": " + why);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        throw std::runtime_error("не удалось поставить на место " + file + ": " + why);
    }
}

}  // namespace fleet
