#include "Errors.h"

#include <QApplication>
#include <QMessageBox>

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
    }
    showing = false;
}

void setErrorPresenter(ErrorPresenter presenter) { presenterRef() = std::move(presenter); }

SilentErrors::SilentErrors() { ++silentDepth; }
SilentErrors::~SilentErrors() { --silentDepth; }
bool SilentErrors::active() { return silentDepth > 0; }

}  // namespace ui
