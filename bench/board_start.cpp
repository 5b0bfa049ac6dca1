// Starts the board as the program entry does, in the working directory DIR, and
// ends the process the moment the main screen is shown and painted, so that the
// time from spawning it to its exit is the start-up. With --ready it ends once every
// table of the catalogue is open as well.
//
//   board_start DIR [--ready]

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QRandomGenerator>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/Application.h"
#include "app/Board.h"
#include "data/DataModule.h"
#include "platform/scene/Accessible.h"
#include "platform/text/Font.h"
#include "screens/MainScreen.h"

int main(int argc, char** argv) {
    const bool ready = argc == 3 && std::string_view(argv[2]) == "--ready";
    if (argc != 2 && !ready) {
        std::fprintf(stderr, "usage: board_start DIR [--ready]\n");
        return 125;
    }
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 124;
    app::Application application(argc, argv);
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    typeface::setUp();
    scene::installAccessibility();
    std::unique_ptr<app::Board> board;
    try {
        board = std::make_unique<app::Board>(app::Board::Options{
            settings::Settings::load(QDir::currentPath()), app::loadAphorisms(), &random,
            [](const QUrl& url) { return QDesktopServices::openUrl(url); }, [] { QApplication::quit(); }});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    board->start();
    QWidget* main = board->mainScreen;
    while (!(main->isVisible() && main->windowHandle() && main->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One full paint of the main screen, then out without tearing anything down.
    main->grab();
    while (ready && !board->dataModule->isOpen())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::fflush(stdout);
    std::_Exit(0);
}
