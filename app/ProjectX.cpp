// The program entry: no command line is read.

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>
#include <memory>

#include "Application.h"
#include "Board.h"
#include "scene/Accessible.h"
#include "ui/Errors.h"

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    // One generator, seeded once from the clock.
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    app::setUpFonts();
    scene::installAccessibility();

    std::unique_ptr<app::Board> board;
    try {
        board = std::make_unique<app::Board>(app::Board::Options{
            app::Settings::load(QDir::currentPath()), app::loadAphorisms(), &random,
            [](const QUrl& url) { return QDesktopServices::openUrl(url); }, [] { QApplication::quit(); }});
    } catch (const std::exception& e) {
        // No screen has been shown: the operator's log gets the message, the visitor the box, and the
        // terminal's supervisor a failure status.
        const QString message = QString::fromUtf8(e.what());
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        ui::showErrorBox(message);
        return 1;
    }
    board->start();
    return application.exec();
}
