// A fleet of boards on one update server over a simulated day: N boards, each with
// the board's own refresh (data::CatalogueRefresh, net::Download) and schedule
// (data::RefreshSchedule) driven by a simulated clock, against an HTTP server in this
// process on loopback that serves a small real catalogue with ETag, Last-Modified and
// ranges, publishes a new one part way through the day and cuts a share of the bodies
// off part way, as a flaky link would. Requests run for real, as fast as they go; only
// the schedule's time is simulated. The day runs twice, with the schedule's spread and
// with every board armed at exactly the interval, for the reference.
//
// With --signed the server publishes each catalogue's signature beside it and every board holds
// the key. On the first day a tenth of the boards stop at 18:00 and another tenth asks an address
// that keeps the morning's catalogue; that day is logged in the vestograd log format of
// packaging/nginx-vestograd.conf, stamped with the simulated time, for fbase-fleet.
//
//   bench_fleet [--boards N] [--interval MINUTES] [--cut SHARE] [--publish HOUR] [--signed 0|1]
//               [--server-port PORT --url URL] [--out DIR] [--work DIR]
// With --url the boards ask URL, an nginx in front of the server on PORT, which logs the day
// (the server stamps its answers with the simulated time in X-Sim-Time for it); without, the
// server writes that log itself.
// Writes DIR/fleet-rps.csv (requests per simulated second, both days), DIR/fleet-summary.json,
// DIR/fleet-access.log, DIR/fleet-published.mdb (with .minisig when signed) and
// DIR/fleet-boards.json (the stopped and the held back); bench/run_fleet.sh prints and draws them.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaEnum>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CatalogueGenerator.h"
#include "data/CatalogueRefresh.h"
#include "data/RefreshSchedule.h"
#include "platform/jet/Writer.h"
#include "platform/sign/Minisign.h"
#include "tools/CatalogueSource.h"
#include "tools/Password.h"

namespace fs = std::filesystem;

namespace {

constexpr qint64 dayMs = 24LL * 3600 * 1000;

// The simulated day's date: its second 0 is this day's midnight, UTC.
constexpr const char* kDay = "2026-12-25";

// A simulated second as nginx's $time_iso8601 writes it.
std::string simTime(qint64 second) {
    char time[48];
    std::snprintf(time, sizeof time, "%sT%02lld:%02lld:%02lld+00:00", kDay, second / 3600, second / 60 % 60,
                  second % 60);
    return time;
}

// The simulated time the server stamps on each request it receives.
std::atomic<qint64> gSimMs{0};

std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A static-file server for /fbase.mdb as nginx answers it: 304 for a held ETag (or an
// exact If-Modified-Since), 206 for one range under a matching If-Range, keep-alive.
class Server {
public:
    struct Version {
        std::string body, etag, lastModified;
        std::string signature;  // at the URL + ".minisig"; empty: none
    };
    struct Request {
        qint64 second = 0;
        int status = 0;
        bool ranged = false;  // asked with Range
        bool cut = false;     // the body was cut off on purpose
        qint64 bodyPlanned = 0, bodySent = 0, headerBytes = 0;
        // What nginx's vestograd log format takes of it.
        std::string uri, range, ifRange, board, agent;
    };

    // `port` 0: any free one.
    explicit Server(quint16 port = 0) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 4096) != 0)
            throw std::runtime_error("the fleet's server cannot listen on loopback");
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        epoll_ = ::epoll_create1(0);
        wake_ = ::eventfd(0, EFD_NONBLOCK);
        add(listener_, EPOLLIN);
        add(wake_, EPOLLIN);
        thread_ = std::thread([this] { run(); });
    }
    ~Server() {
        stop_ = true;
        const std::uint64_t v = 1;
        if (::write(wake_, &v, sizeof v) < 0) {
        }
        thread_.join();
        for (auto& [fd, c] : connections_)
            ::close(fd);
        ::close(listener_);
        ::close(wake_);
        ::close(epoll_);
    }

    quint16 port() const { return port_; }
    void publish(std::shared_ptr<const Version> v) {
        std::lock_guard lock(mutex_);
        version_ = std::move(v);
    }
    // What /held/fbase.mdb keeps serving.
    void hold(std::shared_ptr<const Version> v) {
        std::lock_guard lock(mutex_);
        held_ = std::move(v);
    }
    // On: each answer carries the simulated time in X-Sim-Time, for an nginx in front to log.
    void setStamping(bool on) {
        std::lock_guard lock(mutex_);
        stamping_ = on;
    }
    void setCutShare(double share) {
        std::lock_guard lock(mutex_);
        cutShare_ = share;
    }
    std::vector<Request> takeLog() {
        std::lock_guard lock(mutex_);
        ++generation_;
        return std::exchange(log_, {});
    }

private:
    struct Connection {
        std::string in, head;
        std::shared_ptr<const Version> version;
        const std::string* body = nullptr;  // the version's catalogue or its signature
        qint64 headSent = 0, from = 0, pos = 0, end = 0, cutAt = -1;
        std::size_t record = 0;
        std::uint64_t generation = 0;  // of the log its record is in
        bool writing = false;
    };

    void add(int fd, std::uint32_t events) {
        epoll_event e{};
        e.events = events;
        e.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
    }

    void run() {
        std::vector<epoll_event> events(512);
        while (!stop_) {
            const int n = ::epoll_wait(epoll_, events.data(), int(events.size()), 200);
            for (int i = 0; i < n; ++i) {
                const int fd = events[std::size_t(i)].data.fd;
                if (fd == wake_)
                    continue;
                if (fd == listener_) {
                    for (int c; (c = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
                        // A head and a small body go out at once, not a delayed ACK apart.
                        const int on = 1;
                        ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                        connections_[c];
                        add(c, EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET);
                    }
                    continue;
                }
                auto it = connections_.find(fd);
                if (it != connections_.end() && !serve(fd, it->second))
                    drop(fd);
            }
        }
    }

    void drop(int fd) {
        auto it = connections_.find(fd);
        if (it == connections_.end())
            return;
        if (it->second.writing)
            account(it->second);
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        connections_.erase(it);
    }

    void account(const Connection& c) {
        std::lock_guard lock(mutex_);
        // A connection a proxy ends after the log was taken belongs to the log gone.
        if (c.generation == generation_ && c.record < log_.size())
            log_[c.record].bodySent = c.pos - c.from;
    }

    // Reads what came, answers each whole request in turn; false: close the connection.
    bool serve(int fd, Connection& c) {
        char buf[16384];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                c.in.append(buf, std::size_t(n));
                continue;
            }
            if (n == 0)
                return false;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            return false;
        }
        for (;;) {
            if (c.writing) {
                while (c.headSent < qint64(c.head.size())) {
                    const ssize_t w =
                        ::send(fd, c.head.data() + c.headSent, c.head.size() - std::size_t(c.headSent), MSG_NOSIGNAL);
                    if (w < 0)
                        return errno == EAGAIN || errno == EWOULDBLOCK;
                    c.headSent += w;
                }
                const qint64 stop = c.cutAt >= 0 ? c.cutAt : c.end;
                while (c.pos < stop) {
                    const auto len = std::min<qint64>(stop - c.pos, 256 * 1024);
                    const ssize_t w = ::send(fd, c.body->data() + c.pos, std::size_t(len), MSG_NOSIGNAL);
                    if (w < 0)
                        return errno == EAGAIN || errno == EWOULDBLOCK;
                    c.pos += w;
                }
                account(c);
                c.writing = false;
                if (c.cutAt >= 0)
                    return false;  // the link drops here
            }
            const auto headEnd = c.in.find("\r\n\r\n");
            if (headEnd == std::string::npos)
                return true;
            const std::string request = c.in.substr(0, headEnd);
            c.in.erase(0, headEnd + 4);
            answer(c, request);
        }
    }

    void answer(Connection& c, const std::string& request) {
        std::istringstream lines(request);
        std::string line, method, path;
        std::getline(lines, line);
        std::istringstream(line) >> method >> path;
        std::map<std::string, std::string> h;
        while (std::getline(lines, line)) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                h[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
        }
        std::lock_guard lock(mutex_);
        const bool held = path.rfind("/held/", 0) == 0;
        const auto v = held && held_ ? held_ : version_;
        if (held)
            path = path.substr(5);
        Request r;
        r.second = gSimMs.load() / 1000;
        r.ranged = h.count("range") > 0;
        const auto header = [&](const char* name) {
            const auto it = h.find(name);
            return it == h.end() || it->second.empty() ? std::string("-") : it->second;
        };
        r.uri = (held ? "/held" : "") + path;
        r.range = header("range");
        r.ifRange = header("if-range");
        r.board = header("x-vestograd-board");
        r.agent = header("user-agent");
        std::string head;
        qint64 from = 0, to = qint64(v->body.size());
        const std::string validators =
            "ETag: " + v->etag + "\r\nLast-Modified: " + v->lastModified + "\r\nAccept-Ranges: bytes\r\n";
        const auto inm = h.find("if-none-match");
        const auto ims = h.find("if-modified-since");
        if (path == "/fbase.mdb.minisig" && !v->signature.empty()) {
            r.status = 200;
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                   std::to_string(v->signature.size()) + "\r\n\r\n";
            to = qint64(v->signature.size());
        } else if (path != "/fbase.mdb") {
            r.status = 404;
            head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            to = 0;
        } else if (inm != h.end() ? inm->second == v->etag || inm->second == "*"
                                  : ims != h.end() && ims->second == v->lastModified) {
            r.status = 304;
            head = "HTTP/1.1 304 Not Modified\r\n" + validators + "\r\n";
            to = 0;
        } else {
            r.status = 200;
            const auto range = h.find("range"), ifRange = h.find("if-range");
            const bool rangeHolds =
                ifRange == h.end() || ifRange->second == v->etag || ifRange->second == v->lastModified;
            if (range != h.end() && rangeHolds && range->second.rfind("bytes=", 0) == 0) {
                const std::string spec = range->second.substr(6);
                const auto dash = spec.find('-');
                if (dash != std::string::npos && spec.find(',') == std::string::npos && dash > 0) {
                    // A malformed number reads as 0, whole-body from the start, rather than ending the thread.
                    const qint64 a = std::strtoll(spec.c_str(), nullptr, 10);
                    const qint64 b =
                        dash + 1 < spec.size() ? std::strtoll(spec.c_str() + dash + 1, nullptr, 10) + 1 : to;
                    if (a >= to) {
                        r.status = 416;
                        head = "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(to) +
                               "\r\nContent-Length: 0\r\n\r\n";
                        from = to = 0;
                    } else {
                        r.status = 206;
                        head = "HTTP/1.1 206 Partial Content\r\n" + validators + "Content-Range: bytes " +
                               std::to_string(a) + "-" + std::to_string(std::min(b, to) - 1) + "/" +
                               std::to_string(to) + "\r\nContent-Length: " + std::to_string(std::min(b, to) - a) +
                               "\r\n\r\n";
                        from = a;
                        to = std::min(b, to);
                    }
                }
            }
            if (r.status == 200)
                head = "HTTP/1.1 200 OK\r\n" + validators +
                       "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(to) + "\r\n\r\n";
        }
        if (r.status == 304 || r.status == 404 || r.status == 416)
            from = to = 0;
        if (stamping_)
            head.insert(head.find("\r\n") + 2, "X-Sim-Time: " + simTime(r.second) + "\r\n");
        c.head = std::move(head);
        c.headSent = 0;
        c.version = v;
        c.body = r.status == 200 && path == "/fbase.mdb.minisig" ? &v->signature : &v->body;
        c.from = c.pos = from;
        c.end = to;
        c.cutAt = -1;
        if (c.body == &v->body && to > from + 1 && std::bernoulli_distribution(cutShare_)(random_)) {
            c.cutAt = std::uniform_int_distribution<qint64>(from + 1, to - 1)(random_);
            r.cut = true;
        }
        r.bodyPlanned = to - from;
        r.headerBytes = qint64(c.head.size());
        c.record = log_.size();
        c.generation = generation_;
        c.writing = true;
        log_.push_back(r);
    }

    int listener_ = -1, epoll_ = -1, wake_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::map<int, Connection> connections_;  // the server thread's own
    std::mutex mutex_;                       // guards what follows
    std::shared_ptr<const Version> version_, held_;
    double cutShare_ = 0;
    bool stamping_ = false;
    std::uint64_t generation_ = 0;  // how many logs were taken
    std::mt19937 random_{20};
    std::vector<Request> log_;
};

struct Settings {
    int boards = 1000;
    int intervalMinutes = 30;
    double cutShare = 0.1;
    double publishHour = 12;
    fs::path out = ".";
    fs::path work;
    bool signedCatalogues = false;
    int serverPort = 0;  // 0: any
    QString url;         // the boards' address, an nginx in front of the server; empty: the server's
    QString key;         // the boards' CatalogueKey when signed
};

// On the day with the spread: every tenth board from the first stops at 18:00, every tenth from
// the fifth asks the address that keeps the morning's catalogue.
bool stops(std::size_t i) { return i % 10 == 0; }
bool heldBack(std::size_t i) { return i % 10 == 5; }
constexpr qint64 stopMs = 18LL * 3600 * 1000;
std::string boardName(std::size_t i) { return "board-" + std::to_string(i); }

struct Board {
    QString file;
    std::unique_ptr<data::CatalogueRefresh> refresh;
    std::unique_ptr<data::RefreshSchedule> schedule;
    qint64 now = 0;      // the simulated time of its current tick
    qint64 hasNew = -1;  // when it first held the new catalogue
};

struct Day {
    std::vector<Server::Request> log;
    std::map<std::string, qint64> outcomes;
    qint64 boardsWithNew = 0, boardsExpected = 0, lastNewMs = -1;
    double wallSeconds = 0;
};

std::string readFile(const QString& name) {
    std::ifstream in(name.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One simulated day; `spread`: the schedule as it is, else every board armed at exactly the interval.
Day runDay(const Settings& s, Server& server, const std::shared_ptr<const Server::Version>& first,
           const std::shared_ptr<const Server::Version>& second, bool spread, const QUrl& url) {
    Day day;
    QElapsedTimer wall;
    wall.start();
    const fs::path dir = s.work / (spread ? "spread" : "exact");
    fs::remove_all(dir);
    server.publish(first);
    server.hold(first);
    server.setCutShare(0);
    gSimMs = 0;
    const QUrl heldUrl = url.resolved(QUrl(QStringLiteral("/held/fbase.mdb")));

    std::vector<Board> boards(std::size_t(s.boards));
    int running = 0;
    const std::string password = fbase::defaultDatabasePassword();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        Board& b = boards[i];
        const fs::path home = dir / ("board-" + std::to_string(i));
        fs::create_directories(home);
        b.file = QString::fromStdString((home / "fbase.mdb").string());
        b.refresh = std::make_unique<data::CatalogueRefresh>(data::CatalogueRefresh::Options{
            b.file,
            QString::fromStdString(password),
            spread && heldBack(i) ? heldUrl : url,
            [](const QUrl&) { return true; },
            {[] { return true; }, [](std::function<void(std::exception_ptr)> done) { done(nullptr); }, nullptr},
            s.key,
            qint64(1024) << 20,
            15 * 60 * 1000,
            QString::fromStdString(boardName(i))});
        if (!(spread && heldBack(i)))
            ++day.boardsExpected;
        QObject::connect(
            b.refresh.get(), &data::CatalogueRefresh::finished,
            [&, i](data::CatalogueRefresh::Outcome outcome, const QString&) {
                --running;
                if (gSimMs.load() == 0)
                    return;  // installing the first catalogue, before the day
                Board& me = boards[i];
                day.outcomes[QMetaEnum::fromType<data::CatalogueRefresh::Outcome>().valueToKey(int(outcome))]++;
                if (me.hasNew < 0 && outcome == data::CatalogueRefresh::Outcome::Updated &&
                    QFileInfo(me.file).size() == qint64(second->body.size()) && readFile(me.file) == second->body) {
                    me.hasNew = me.now;
                    ++day.boardsWithNew;
                    day.lastNewMs = std::max(day.lastNewMs, me.now);
                }
            });
    }
    // Every board holds the published catalogue and its validators, as after an earlier run.
    for (std::size_t i = 0; i < boards.size();) {
        for (std::size_t n = 0; n < 100 && i < boards.size(); ++n, ++i) {
            ++running;
            boards[i].refresh->start();
        }
        while (running > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    server.takeLog();
    server.setCutShare(s.cutShare);
    server.setStamping(spread);

    // The simulated clock: each board's armed tick, earliest first.
    using Tick = std::tuple<qint64, qint64, std::size_t>;  // when, order armed, board
    std::priority_queue<Tick, std::vector<Tick>, std::greater<>> ticks;
    qint64 armed = 0;
    const qint64 interval = qint64(s.intervalMinutes) * data::RefreshSchedule::minuteMs;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        data::RefreshSchedule::Options o;
        o.intervalMinutes = s.intervalMinutes;
        o.seed = std::uint32_t(i + 1);
        o.arm = [&, i](qint64 delayMs) {
            // The reference: the same schedule without its random share.
            if (!spread && delayMs > interval)
                delayMs = interval;
            ticks.emplace(boards[i].now + delayMs, armed++, i);
        };
        boards[i].schedule = std::make_unique<data::RefreshSchedule>(*boards[i].refresh, o);
    }
    const qint64 publishMs = qint64(s.publishHour * 3600 * 1000);
    bool published = false;
    while (!ticks.empty() && std::get<0>(ticks.top()) < dayMs) {
        qint64 at = std::get<0>(ticks.top());
        if (!published && at >= publishMs) {
            server.publish(second);
            published = true;
        }
        // The boards whose ticks fall in this simulated second ask together.
        const qint64 secondEnd = (at / 1000 + 1) * 1000;
        const qint64 limit = published ? secondEnd : std::min(secondEnd, publishMs);
        gSimMs = at;
        std::vector<std::size_t> due;
        while (!ticks.empty() && std::get<0>(ticks.top()) < limit) {
            const auto [when, order, i] = ticks.top();
            ticks.pop();
            boards[i].now = when;
            due.push_back(i);
        }
        for (const std::size_t i : due) {
            // Switched off: it asks no more, and its schedule is never armed again.
            if (spread && stops(i) && boards[i].now >= stopMs)
                continue;
            ++running;
            boards[i].schedule->tick();
        }
        while (running > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    server.setStamping(false);
    day.log = server.takeLog();
    boards.clear();
    fs::remove_all(dir);
    day.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    return day;
}

void summarise(std::ostream& json, const char* name, const Day& d, const Settings& s, qint64 catalogueBytes) {
    std::vector<qint64> perSecond(std::size_t(dayMs / 1000), 0);
    std::map<int, qint64> statuses;
    qint64 body = 0, headers = 0, cut = 0, cutBytes = 0, rangedWhole = 0, resumedBytes = 0;
    for (const auto& r : d.log) {
        if (r.second >= 0 && r.second < qint64(perSecond.size()))
            ++perSecond[std::size_t(r.second)];
        ++statuses[r.status];
        body += r.bodySent;
        headers += r.headerBytes;
        cut += r.cut;
        if (r.cut)
            cutBytes += r.bodySent;
        rangedWhole += r.ranged && r.status == 200;
        if (r.status == 206)
            resumedBytes += r.bodySent;
    }
    qint64 peak = 0, peakAt = 0, peakAfterStart = 0, peakMinute = 0;
    for (std::size_t i = 0; i < perSecond.size(); ++i) {
        if (perSecond[i] > peak)
            peak = perSecond[i], peakAt = qint64(i);
        if (i >= 60)
            peakAfterStart = std::max(peakAfterStart, perSecond[i]);
    }
    for (std::size_t m = 1; m * 60 < perSecond.size(); ++m) {
        qint64 sum = 0;
        for (std::size_t i = m * 60; i < m * 60 + 60; ++i)
            sum += perSecond[i];
        peakMinute = std::max(peakMinute, sum);
    }
    json << "  \"" << name << "\": {\"requests\": " << d.log.size() << ", \"peak_rps\": " << peak
         << ", \"peak_at_s\": " << peakAt << ", \"peak_rps_after_first_minute\": " << peakAfterStart
         << ", \"peak_minute_requests_after_first_minute\": " << peakMinute
         << ", \"mean_rps\": " << double(d.log.size()) / double(dayMs / 1000) << ", \"body_bytes\": " << body
         << ", \"header_bytes\": " << headers << ", \"bytes_per_board\": " << double(body + headers) / s.boards
         << ", \"body_bytes_per_board\": " << double(body) / s.boards << ", \"resumed_bytes\": " << resumedBytes
         << ", \"cut\": " << cut << ", \"cut_bytes\": " << cutBytes << ", \"ranged_answered_whole\": " << rangedWhole
         << ", \"boards_with_new\": " << d.boardsWithNew << ", \"boards_expected\": " << d.boardsExpected
         << ", \"requests_per_board\": " << double(d.log.size()) / s.boards << ", \"last_new_after_publish_s\": "
         << (d.lastNewMs < 0 ? -1.0 : double(d.lastNewMs - qint64(s.publishHour * 3600 * 1000)) / 1000)
         << ", \"wall_s\": " << d.wallSeconds << ", \"catalogue_bytes\": " << catalogueBytes << ", \"status\": {";
    bool first = true;
    for (const auto& [status, n] : statuses)
        json << (first ? "" : ", ") << "\"" << status << "\": " << n, first = false;
    json << "}, \"outcomes\": {";
    first = true;
    for (const auto& [outcome, n] : d.outcomes)
        json << (first ? "" : ", ") << "\"" << outcome << "\": " << n, first = false;
    json << "}}";
}

std::shared_ptr<const Server::Version> buildVersion(const fs::path& dir, unsigned seed, const std::string& etag,
                                                    const std::string& lastModified, const sign::SecretKey* key,
                                                    std::uint64_t sequence) {
    const fs::path sources = dir / ("sources-" + std::to_string(seed));
    bench::writeCatalogueSources(sources, bench::CatalogueSize{3000, 9000, 1500, 300, 300, 60}, seed);
    const fs::path file = dir / ("catalogue-" + std::to_string(seed) + ".mdb");
    jet::writeDatabase(file, fbase::readCatalogueSources(sources), jet::WriteOptions{fbase::defaultDatabasePassword()});
    auto v = std::make_shared<Server::Version>();
    v->body = readFile(QString::fromStdString(file.string()));
    v->etag = etag;
    v->lastModified = lastModified;
    if (key) {
        // As fbase-build --sign writes it.
        const sign::Hash hash = sign::hashFile(file);
        v->signature =
            sign::signatureFile(sign::signHash(*key, hash,
                                               "size:" + std::to_string(v->body.size()) +
                                                   " built:2026-12-25T00:00:00Z sequence:" + std::to_string(sequence) +
                                                   " blake2b:" + sign::hashText(hash)));
    }
    return v;
}

// The day as nginx writes it with packaging/nginx-vestograd.conf's log_format vestograd.
void writeAccessLog(const fs::path& file, const std::vector<Server::Request>& log) {
    std::ofstream out(file, std::ios::binary);
    for (const Server::Request& r : log) {
        out << simTime(r.second) << " 127.0.0.1 " << r.status << ' ' << r.bodySent << " \"" << r.uri << "\" \""
            << r.range << "\" \"" << r.ifRange << "\" \"" << r.board << "\" \"" << r.agent << "\"\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral("bench"));
    Settings s;
    s.work = fs::path("/dev/shm") / ("vestograd-fleet-" + std::to_string(::getpid()));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--boards")
            s.boards = std::stoi(v);
        else if (a == "--interval")
            s.intervalMinutes = std::stoi(v);
        else if (a == "--cut")
            s.cutShare = std::stod(v);
        else if (a == "--publish")
            s.publishHour = std::stod(v);
        else if (a == "--server-port")
            s.serverPort = std::stoi(v);
        else if (a == "--url")
            s.url = QString::fromStdString(v);
        else if (a == "--signed")
            s.signedCatalogues = v == "1";
        else if (a == "--out")
            s.out = v;
        else if (a == "--work")
            s.work = v;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (s.intervalMinutes <= 0 || s.boards <= 0) {
        std::fprintf(stderr, "--boards and --interval must be positive\n");
        return 2;
    }
    // Each board keeps a connection and files open: a thousand of them pass the usual 1024.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    fs::create_directories(s.work);
    fs::create_directories(s.out);
    const sign::SecretKey secret = sign::generateSecretKey();
    if (s.signedCatalogues)
        s.key = QString::fromStdString(sign::publicKeyLine(sign::publicKeyOf(secret)));
    const sign::SecretKey* key = s.signedCatalogues ? &secret : nullptr;
    const auto first = buildVersion(s.work, 2010, "\"v1-2010\"", "Thu, 24 Dec 2026 06:00:00 GMT", key, 1);
    const auto second = buildVersion(s.work, 2011, "\"v2-2011\"", "Fri, 25 Dec 2026 12:00:00 GMT", key, 2);
    Server server(quint16(s.serverPort));
    const QUrl url(s.url.isEmpty() ? QStringLiteral("http://127.0.0.1:%1/fbase.mdb").arg(server.port()) : s.url);

    const Day spread = runDay(s, server, first, second, true, url);
    // Behind nginx, nginx's log is the day's.
    if (s.url.isEmpty())
        writeAccessLog(s.out / "fleet-access.log", spread.log);
    std::ofstream(s.out / "fleet-published.mdb", std::ios::binary) << second->body;
    fs::remove(s.out / "fleet-published.mdb.minisig");
    if (!second->signature.empty())
        std::ofstream(s.out / "fleet-published.mdb.minisig", std::ios::binary) << second->signature;
    {
        std::ofstream boards(s.out / "fleet-boards.json");
        std::string stopped, held;
        for (std::size_t i = 0; i < std::size_t(s.boards); ++i) {
            if (stops(i))
                stopped += (stopped.empty() ? "\"" : ", \"") + boardName(i) + "\"";
            if (heldBack(i))
                held += (held.empty() ? "\"" : ", \"") + boardName(i) + "\"";
        }
        boards << "{\"stopped\": [" << stopped << "], \"held_back\": [" << held << "], \"day\": \"" << kDay << "\"}\n";
    }
    const Day exact = runDay(s, server, first, second, false, url);

    std::ofstream csv(s.out / "fleet-rps.csv");
    csv << "second,with_spread,without_spread\n";
    std::vector<qint64> a(std::size_t(dayMs / 1000)), b(a.size());
    for (const auto& r : spread.log)
        if (r.second < qint64(a.size()))
            ++a[std::size_t(r.second)];
    for (const auto& r : exact.log)
        if (r.second < qint64(b.size()))
            ++b[std::size_t(r.second)];
    for (std::size_t i = 0; i < a.size(); ++i)
        csv << i << ',' << a[i] << ',' << b[i] << '\n';

    std::ofstream json(s.out / "fleet-summary.json");
    json << "{\n  \"boards\": " << s.boards << ", \"interval_minutes\": " << s.intervalMinutes
         << ", \"cut_share\": " << s.cutShare << ", \"publish_hour\": " << s.publishHour
         << ", \"catalogue_bytes\": " << second->body.size()
         << ", \"signed\": " << (s.signedCatalogues ? "true" : "false") << ",\n";
    summarise(json, "with_spread", spread, s, qint64(second->body.size()));
    json << ",\n";
    summarise(json, "without_spread", exact, s, qint64(second->body.size()));
    json << "\n}\n";
    fs::remove_all(s.work);
    return spread.boardsWithNew == spread.boardsExpected && exact.boardsWithNew == s.boards ? 0 : 1;
}
