// The program entry: no command line is read.

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QRandomGenerator>

#include "Application.h"
#include "Board.h"
#include "scene/Accessible.h"

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    // One generator, seeded once from the clock.
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    app::setUpFonts();
    scene::installAccessibility();

    app::Board board({app::Settings::load(QDir::currentPath()), app::loadAphorisms(), &random,
                      [](const QUrl& url) { return QDesktopServices::openUrl(url); },
                      [] { QApplication::quit(); }});
    board.start();
    return application.exec();
}
