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
#include "CatalogueAtStart.h"
#include "KioskShell.h"
#include "TermSignal.h"
#include "Watchdog.h"
#include "platform/scene/Accessible.h"
#include "platform/speech/SystemSpeaker.h"
#include "platform/text/Font.h"
#include "ui/Errors.h"
#include "ui/OnScreenKeyboard.h"

int main(int argc, char** argv) {
    app::TermSignal::catchEarly();
    // Read before the application object: the input method and the scale are chosen when it is made.
    const settings::Settings settings = settings::Settings::load(QDir::currentPath());
    const app::KioskScale kioskScale =
        settings.Kiosk ? app::prepareKioskScale(argc, argv, settings.KioskScale) : app::KioskScale{};
    if (const QString why = ui::chooseOnScreenKeyboard(settings.OnScreenKeyboard); !why.isEmpty())
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    app::Application application(argc, argv);
    app::TermSignal termSignal(&application);
    ui::setUpOnScreenKeyboard();
    // One generator, seeded once from the clock.
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    typeface::setUp();
    scene::installAccessibility();

    const auto makeBoard = [&] {
        return std::make_unique<app::Board>(
            app::Board::Options{settings,
                                app::loadAphorisms(),
                                &random,
                                [](const QUrl& url) { return QDesktopServices::openUrl(url); },
                                [] { QApplication::quit(); },
                                {},
                                [](const settings::Settings& s) {
                                    // The board's texts are Russian until a translation is loaded.
                                    return speech::makeSystemSpeaker({QLocale(QLocale::Russian, QLocale::Russia),
                                                                      s.SpeechVolume / 100.0, s.SpeechRate});
                                }});
    };
    std::unique_ptr<app::Board> board;
    try {
        board = makeBoard();
    } catch (const std::exception& e) {
        // No screen has been shown: the operator's log gets the message, the visitor the box, and the
        // terminal's supervisor a failure status. First the update server may have a catalogue that opens.
        QString message = QString::fromUtf8(e.what());
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        if (app::fetchCatalogueAtStart(settings, {})) {
            try {
                board = makeBoard();
            } catch (const std::exception& again) {
                message = QString::fromUtf8(again.what());
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            }
        }
        if (!board) {
            // Stopped while it fetched: no box for the operator's stop.
            if (app::TermSignal::received())
                return 0;
            ui::showErrorBox(message);
            // The operator's stop, taken while the box was up, is no failure.
            return app::TermSignal::received() ? 0 : 1;
        }
    }
    if (settings.Kiosk)
        app::KioskShell::install(*board, kioskScale);
    app::Watchdog watchdog(&application);
    board->start();
    watchdog.ready();
    return application.exec();
}
