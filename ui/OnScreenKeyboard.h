#pragma once
// The on-screen keyboard of touch terminals: Qt's virtual keyboard as the input
// method, in a window of its own along the bottom of the desktop, with the
// Russian layout first and the Latin one a tap away.

#include <QString>
#include <QStringList>

class QWindow;

namespace ui {

// Where the keyboard's pieces are looked for.
struct KeyboardPlaces {
    QStringList pluginDirs;  // each may hold platforminputcontexts/
    QStringList qmlDirs;     // QML module folders
    // Qt's own folders and those the environment adds.
    static KeyboardPlaces installed();
};

// What of the keyboard is missing from `places`, for the operator; empty when nothing is.
QString missingKeyboardParts(const KeyboardPlaces& places);

// Before the application object exists. When `wanted` and the environment has chosen no input
// method, makes the keyboard the input method. Returns why the keyboard stays off although it is
// wanted; empty when it is on or not wanted.
QString chooseOnScreenKeyboard(bool wanted, const KeyboardPlaces& places = KeyboardPlaces::installed());

// After the application object exists: the keyboard, when it is the input method, opens with the
// Russian layout and switches to the Latin one only, and a tap anywhere but on a box that takes
// text hides it.
void setUpOnScreenKeyboard();

// On a terminal: the keyboard takes `share` (0 to 1) of the screen's width at its bottom right,
// so that its keys fit the screen and the tiles above it stay free. 0 or 1: the whole width.
void dockOnScreenKeyboard(double share);

// Before the application object goes: lets go of the keyboard's windows on the display, which
// the input method would otherwise release after the display connection has closed.
void releaseOnScreenKeyboard();

// The keyboard's window once it has been brought up; null otherwise.
QWindow* onScreenKeyboardWindow();

}  // namespace ui
