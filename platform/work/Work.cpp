#include "Work.h"

#include <QCoreApplication>
#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "Priority.h"

namespace work {

namespace {

// Set on a thread that yields to the board's, so the pieces it runs yield too.
thread_local bool behind = false;

void yieldToTheBoard() {
    detail::lowerThisThread();
    behind = true;
}

std::system_error noThread(const std::system_error& e) {
    return std::system_error(e.code(), "Не удалось запустить поток для работы в фоне");
}

// The jobs' threads: each is joined once it has ended, by the next start, and every one at exit.
class Jobs {
public:
    static Jobs& instance() {
        static Jobs jobs;
        return jobs;
    }
    ~Jobs() { waitForAll(); }

    void start(std::function<void()> body, Priority priority) {
        static std::once_flag atExit;
        // Before the application object's statics go, since a job may use them.
        std::call_once(atExit, [] { qAddPostRoutine([] { instance().waitForAll(); }); });
        const std::lock_guard lock(mutex_);
        joinEnded();
        running_.emplace_back();
        const auto self = std::prev(running_.end());
        try {
            // The thread takes its handle out of `running_` under the lock, so not before it is set here.
            *self = std::thread([this, self, body = std::move(body), priority] {
                if (priority == Priority::Behind)
                    yieldToTheBoard();
                try {
                    body();
                } catch (...) {
                    // The job's own errors go to its receiver; what is left, a reply that could not be
                    // posted for want of memory, is lost rather than ending the board.
                }
                const std::lock_guard ending(mutex_);
                ended_.splice(ended_.end(), running_, self);
                allEnded_.notify_all();
            });
        } catch (const std::system_error& e) {
            running_.erase(self);
            throw noThread(e);
        } catch (...) {
            // Out of memory for the thread: the caller hears of it as it is.
            running_.erase(self);
            throw;
        }
    }

    void waitForAll() {
        std::unique_lock lock(mutex_);
        allEnded_.wait(lock, [this] { return running_.empty(); });
        joinEnded();
    }

private:
    // A thread in `ended_` has let go of the lock and has only to return.
    void joinEnded() {
        for (std::thread& t : ended_)
            t.join();
        ended_.clear();
    }

    std::mutex mutex_;
    std::condition_variable allEnded_;
    std::list<std::thread> running_;
    std::list<std::thread> ended_;
};

// The receiver's child on its thread: replies go to it while it lives, and with it when it goes.
class Mailbox final : public QObject {
public:
    Mailbox(QObject* receiver, std::shared_ptr<detail::Inbox::Shared> shared);
    ~Mailbox() override;

private:
    std::shared_ptr<detail::Inbox::Shared> shared_;
};

}  // namespace

struct detail::Inbox::Shared {
    std::mutex mutex;
    QObject* mailbox = nullptr;  // null once gone
};

Mailbox::Mailbox(QObject* receiver, std::shared_ptr<detail::Inbox::Shared> shared)
    : QObject(receiver), shared_(std::move(shared)) {
    shared_->mailbox = this;
}

Mailbox::~Mailbox() {
    // A reply posted before this is dropped with the object; none is posted after.
    const std::lock_guard lock(shared_->mutex);
    shared_->mailbox = nullptr;
}

detail::Inbox::Inbox(QObject* receiver) : shared_(std::make_shared<Shared>()) { new Mailbox(receiver, shared_); }

void detail::Inbox::post(std::function<void()> deliver) const {
    const std::lock_guard lock(shared_->mutex);
    QObject* mailbox = shared_->mailbox;
    if (!mailbox)
        return;
    QMetaObject::invokeMethod(
        mailbox,
        [mailbox, deliver = std::move(deliver)] {
            mailbox->deleteLater();
            deliver();
        },
        Qt::QueuedConnection);
}

void detail::start(std::function<void()> body, Priority priority) { Jobs::instance().start(std::move(body), priority); }

unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

void runUnwaited(std::function<void()> job) {
    try {
        std::thread([job = std::move(job)] {
            try {
                job();
            } catch (...) {
                // Its own errors are its own to report.
            }
        }).detach();
    } catch (const std::system_error& e) {
        throw noThread(e);
    }
}

void pieces(std::size_t count, const std::function<void(std::size_t)>& piece) {
    std::vector<std::exception_ptr> failures(count);
    auto run = [&](std::size_t i) {
        try {
            piece(i);
        } catch (...) {
            // Rethrown below, in the pieces' order.
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::size_t> here;
    here.reserve(count);
    if (count > 0)
        here.push_back(0);
    {
        const bool yield = behind;
        std::vector<std::jthread> helpers;
        helpers.reserve(count);
        for (std::size_t i = 1; i < count; ++i) {
            try {
                helpers.emplace_back([&run, i, yield] {
                    if (yield)
                        yieldToTheBoard();
                    run(i);
                });
            } catch (...) {
                // No thread for it: it runs here, so nothing is lost but time.
                here.push_back(i);
            }
        }
        for (const std::size_t i : here)
            run(i);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}  // namespace work
