#pragma once
// Every screen of the board as a visitor sees it, over the demo catalogue: each state shows
// one window and returns it, and the large cards the low-vision mode opens on a tap.

#include <QTest>
#include <filesystem>
#include <functional>

#include "platform/db/Controls.h"
#include "platform/jet/Writer.h"
#include "screens/GeneralDirectory.h"
#include "screens/LargeCard.h"
#include "screens/LowVision.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"
#include "tests/BoardFixture.h"
#include "tests/screens/ScreenDriver.h"
#include "tools/CatalogueSource.h"

namespace contrast {

struct ScreenState {
    const char* name;
    std::function<QWidget*(BoardFixture&)> show;
    bool card = false;  // a large card: the low-vision mode only
};

// The demo catalogue in place of the fixture's own; with the low-vision button when `lowVision`.
inline void useDemoCatalogue(BoardFixture& f, bool lowVision) {
    f.board.reset();
    jet::writeDatabase(std::filesystem::path(f.workingDirectory.catalogue().toStdU16String()),
                       fbase::readCatalogueSources(VESTOGRAD_DEMO_DIR),
                       jet::WriteOptions{f.settings().DatabasePassword.toStdString()});
    f.restartWith([&](settings::Settings& s) { s.LowVision = lowVision; });
}

inline QWidget* shown(BoardFixture& f, const char* name) {
    QWidget* w = f.screen(QLatin1String(name));
    w->show();
    w->activateWindow();
    return w;
}

inline void tapRow(QAbstractItemView* view, int row) {
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

inline QWidget* openCard(QWidget* screen, const char* view, int row = 0) {
    tapRow(BoardFixture::item<QAbstractItemView>(screen, view), row);
    return screen;
}

inline const QVector<ScreenState>& screenStates() {
    static const QVector<ScreenState> states{
        {"Form1",
         [](BoardFixture& f) -> QWidget* {
             f.board->start();
             BoardFixture::finishAnimations(f.board->mainScreen);
             return f.board->mainScreen;
         }},
        {"Form13 with the timetable",
         [](BoardFixture& f) {
             QWidget* w = shown(f, "Form13");
             BoardFixture::click(BoardFixture::item(w, "Image3"));
             tapRow(BoardFixture::item<QAbstractItemView>(w, "DBLookupListBox1"), 0);
             return w;
         }},
        {"Form6", [](BoardFixture& f) { return shown(f, "Form6"); }},
        {"Form6 services",
         [](BoardFixture& f) {
             QWidget* w = shown(f, "Form6");
             driver::doubleClick(BoardFixture::item<db::DbGrid>(w, "DBGrid1"), 0);
             return w;
         }},
        {"Form6 nothing found",
         [](BoardFixture& f) {
             QWidget* w = shown(f, "Form6");
             driver::type(BoardFixture::item<QWidget>(w, "Edit2"), QStringLiteral("щщщ"));
             return w;
         }},
        {"Form16", [](BoardFixture& f) { return shown(f, "Form16"); }},
        {"Form3", [](BoardFixture& f) { return shown(f, "Form3"); }},
        {"Form17", [](BoardFixture& f) { return shown(f, "Form17"); }},
        {"Form10",
         [](BoardFixture& f) -> QWidget* {
             QWidget* hub = shown(f, "Form16");
             auto* box = BoardFixture::item<QWidget>(hub, "Edit1");
             driver::type(box, QStringLiteral("а"));
             QTest::keyClick(box, Qt::Key_Return);
             return f.board->resultsWindow;
         }},
        {"Form6 card", [](BoardFixture& f) { return openCard(shown(f, "Form6"), "DBGrid1"); }, true},
        {"Form3 card", [](BoardFixture& f) { return openCard(shown(f, "Form3"), "DBGrid1"); }, true},
        {"Form17 card", [](BoardFixture& f) { return openCard(shown(f, "Form17"), "DBGrid1"); }, true},
        {"Form10 card",
         [](BoardFixture& f) -> QWidget* {
             QWidget* hub = shown(f, "Form16");
             auto* box = BoardFixture::item<QWidget>(hub, "Edit1");
             driver::type(box, QStringLiteral("а"));
             QTest::keyClick(box, Qt::Key_Return);
             return openCard(f.board->resultsWindow, "DBGrid1");
         },
         true},
        {"Form13 card",
         [](BoardFixture& f) {
             QWidget* w = shown(f, "Form13");
             BoardFixture::click(BoardFixture::item(w, "Image3"));
             return openCard(w, "DBLookupListBox1");
         },
         true},
    };
    return states;
}

}  // namespace contrast
