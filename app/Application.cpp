#include "Application.h"

#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ui/Errors.h"
#include "ui/OnScreenKeyboard.h"

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(title());
    // The update server sees it in the agent name.
    setApplicationVersion(QStringLiteral(VESTOGRAD_VERSION));
    // Only the main window ends the program; hidden screens never count.
    setQuitOnLastWindowClosed(false);
#ifdef __GLIBC__
    // The tables are read on several threads into large buffers, some of them passing; with its
    // threshold fixed glibc gives each one back when freed instead of raising it and keeping the space.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

Application::~Application() { ui::releaseOnScreenKeyboard(); }

QString Application::title() { return QStringLiteral("Вестоград Братска"); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ui::reportError(QStringLiteral("Непредвиденная ошибка."));
    }
    return false;
}

}  // namespace app
