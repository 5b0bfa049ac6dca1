#pragma once
// Work off the calling thread, done one way: a job on a worker whose result or error comes
// back to a receiver on the receiver's thread, and a task cut in pieces that run at once.
//
// Every job and every piece has a thread of its own, made when it starts and joined when it
// ends, so nothing waits for a free thread and a piece may cut itself in pieces again. A
// thread that cannot be made never ends the program: a job's receiver hears of it as the
// job's error, and a piece runs on the calling thread instead. (Qt 6.4's QThreadPool drops a
// task whose thread fails to start, and then waits for it at exit.) Jobs still running when
// the application object goes are waited for then; runUnwaited's alone are not.

#include <QObject>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace work {

// The threads a task cut in pieces can use at once on this machine; at least 1.
unsigned cores();

enum class Priority {
    Normal,
    Behind,  // yields the processor to the board's thread, and so do the pieces it runs
};

// Runs job() on a worker. Then, on `receiver`'s thread, then(result, error), or then(error) for
// a job that returns nothing: the error it threw, or a std::system_error when no thread could
// be made for it, else null; the result is default-made on an error. Nothing reaches a receiver
// destroyed meanwhile, and what `then` holds may then go on the worker. The job must not touch
// the receiver; what it holds goes on the worker once it has run. Call it on `receiver`'s thread.
template <class Job, class Then>
void run(QObject* receiver, Job job, Then then, Priority priority = Priority::Normal);

// job() on a thread of its own that the exit never waits for: for a job that may block for
// good in another's library (a speech daemon that stopped answering). It must end by itself
// otherwise, and its owner waits for that as long as it can afford. Throws std::system_error
// when no thread can be made.
void runUnwaited(std::function<void()> job);

// piece(0), …, piece(count - 1) at once: the first, and any whose thread cannot be made, on
// the calling thread, each other on a thread of its own. Returns once every piece has ended,
// throwing the first error in the pieces' order.
void pieces(std::size_t count, const std::function<void(std::size_t)>& piece);

namespace detail {

// A receiver's end of its jobs' replies.
class Inbox {
public:
    explicit Inbox(QObject* receiver);
    // From any thread: runs `deliver` on the receiver's thread, unless the receiver has gone.
    void post(std::function<void()> deliver) const;
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// Runs `body` on a thread of its own; throws std::system_error when none can be made.
void start(std::function<void()> body, Priority priority);

}  // namespace detail

template <class Job, class Then>
void run(QObject* receiver, Job job, Then then, Priority priority) {
    using Result = std::invoke_result_t<Job&>;
    struct State {
        std::optional<Job> job;
        Then then;
        std::conditional_t<std::is_void_v<Result>, bool, Result> result{};
        std::exception_ptr error;
        void deliver() {
            if constexpr (std::is_void_v<Result>)
                then(error);
            else
                then(std::move(result), error);
        }
    };
    auto state = std::make_shared<State>(State{std::optional<Job>(std::move(job)), std::move(then), {}, nullptr});
    const detail::Inbox inbox(receiver);
    auto reply = [state] { state->deliver(); };
    try {
        detail::start(
            [state, inbox, reply] {
                try {
                    if constexpr (std::is_void_v<Result>)
                        (*state->job)();
                    else
                        state->result = (*state->job)();
                } catch (...) {
                    // The receiver hears of it.
                    state->error = std::current_exception();
                }
                state->job.reset();
                inbox.post(reply);
            },
            priority);
    } catch (...) {
        // No thread: the receiver hears of it, later as of any end of a job.
        state->error = std::current_exception();
        inbox.post(reply);
    }
}

}  // namespace work
