#include "Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace ui {

namespace {

int silentDepth = 0;

ErrorPresenter& presenterRef() {
    static ErrorPresenter presenter = showErrorBox;
    return presenter;
}

}  // namespace

void showErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void reportError(const QString& message) {
    if (silentDepth > 0)
        return;
    // A failure while a message is already up is not stacked on top of it.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    try {
        presenterRef()(message);
    } catch (...) {
        // A presenter that fails has nowhere further to report to; the board goes on.
    }
    showing = false;
}

QString currentFailureMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ui::Errors", "Непредвиденная ошибка.");
    }
}

void reportFailure(const std::function<void()>& action) noexcept {
    try {
        action();
    } catch (...) {
        reportError(currentFailureMessage());
    }
}

void setErrorPresenter(ErrorPresenter presenter) { presenterRef() = std::move(presenter); }

SilentErrors::SilentErrors() { ++silentDepth; }
SilentErrors::~SilentErrors() { --silentDepth; }
bool SilentErrors::active() { return silentDepth > 0; }

}  // namespace ui
