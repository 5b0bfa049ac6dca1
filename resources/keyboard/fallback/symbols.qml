// The symbol page of the board's on-screen keyboard: the digits and the marks a search may
// hold, with the keys of the letter pages around them.
import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayout {
    keyWeight: 160
    KeyboardRow {
        Key { text: "1" }
        Key { text: "2" }
        Key { text: "3" }
        Key { text: "4" }
        Key { text: "5" }
        Key { text: "6" }
        Key { text: "7" }
        Key { text: "8" }
        Key { text: "9" }
        Key { text: "0" }
    }
    KeyboardRow {
        Key { text: "@" }
        Key { text: "#" }
        Key { text: "%" }
        Key { text: "&" }
        Key { text: "*" }
        Key { text: "(" }
        Key { text: ")" }
        Key { text: "-" }
        Key { text: "+" }
        Key { text: "\"" }
    }
    KeyboardRow {
        FillerKey { weight: 120 }
        Key { text: "/" }
        Key { text: ":" }
        Key { text: ";" }
        Key { text: "," }
        Key { text: "!" }
        Key { text: "?" }
        Key { text: "№" }
        Key { text: "'" }
        BackspaceKey { weight: 200 }
    }
    KeyboardRow {
        SymbolModeKey { weight: 217; displayText: "АБВ" }
        SpaceKey { weight: 1077 }
        Key { key: Qt.Key_Period; text: "." }
        HideKeyboardKey { weight: 217 }
        EnterKey { weight: 283 }
    }
}
