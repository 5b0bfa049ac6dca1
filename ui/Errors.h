#pragma once
// The default error handler's hooks: where an uncaught failure is shown, and
// scopes in which failures are swallowed without a word.

#include <QString>
#include <functional>

namespace ui {

using ErrorPresenter = std::function<void(const QString& message)>;

// Shows `message` the way the default handler does, unless a SilentErrors scope is open.
void reportError(const QString& message);
// A modal message box with an error icon, captioned with the application's display name
// (the title app::Application gives it at start-up).
void showErrorBox(const QString& message);
// Runs a visitor's action at a screen's edge: a failure ends it there and is shown through
// reportError, so it never unwinds through the signal or the event that started it.
void reportFailure(const std::function<void()>& action) noexcept;
// The message of the failure being handled, fit to show: its own, or a general one.
QString currentFailureMessage();
// Replaces how messages are shown (tests collect them instead of opening a box).
void setErrorPresenter(ErrorPresenter presenter);

// While one of these lives, reportError drops messages.
class SilentErrors {
public:
    SilentErrors();
    ~SilentErrors();
    SilentErrors(const SilentErrors&) = delete;
    SilentErrors& operator=(const SilentErrors&) = delete;
    static bool active();
};

}  // namespace ui
