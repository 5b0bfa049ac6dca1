// A layout of the board's on-screen keyboard: Enter to search, a key that hides it, and
// the other alphabet and the digits a tap away.
import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayout {
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160
    KeyboardRow {
        Key { text: "q" }
        Key { text: "w" }
        Key { text: "e" }
        Key { text: "r" }
        Key { text: "t" }
        Key { text: "y" }
        Key { text: "u" }
        Key { text: "i" }
        Key { text: "o" }
        Key { text: "p" }
    }
    KeyboardRow {
        FillerKey { weight: 56 }
        Key { text: "a" }
        Key { text: "s" }
        Key { text: "d" }
        Key { text: "f" }
        Key { text: "g" }
        Key { text: "h" }
        Key { text: "j" }
        Key { text: "k" }
        Key { text: "l" }
        FillerKey { weight: 56 }
    }
    KeyboardRow {
        ShiftKey { weight: 264 }
        Key { text: "z" }
        Key { text: "x" }
        Key { text: "c" }
        Key { text: "v" }
        Key { text: "b" }
        Key { text: "n" }
        Key { text: "m" }
        Key { text: "-" }
        BackspaceKey { weight: 264 }
    }
    KeyboardRow {
        SymbolModeKey { weight: 217 }
        ChangeLanguageKey { weight: 217 }
        SpaceKey { weight: 860 }
        Key { key: Qt.Key_Period; text: "." }
        HideKeyboardKey { weight: 217 }
        EnterKey { weight: 283 }
    }
}
