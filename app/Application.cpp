#include "Application.h"

#include <exception>

#include "Allocator.h"
#include "ui/Errors.h"
#include "ui/OnScreenKeyboard.h"

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(title());
    // The update server sees it in the agent name.
    setApplicationVersion(QStringLiteral(VESTOGRAD_VERSION));
    // Only the main window ends the program; hidden screens never count.
    setQuitOnLastWindowClosed(false);
    // The tables' passing buffers go back to the system when freed.
    returnLargeBuffersWhenFreed();
}

Application::~Application() { ui::releaseOnScreenKeyboard(); }

QString Application::title() { return QString::fromUtf8(QT_TRANSLATE_NOOP("app::Application", "Вестоград Братска")); }

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        setApplicationDisplayName(translate("app::Application", title().toUtf8().constData()));
    return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::reportError(ui::currentFailureMessage());
    }
    return false;
}

}  // namespace app
