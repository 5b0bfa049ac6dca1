// A layout of the board's on-screen keyboard: Enter to search, a key that hides it, and
// the other alphabet and the digits a tap away.
import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayout {
    inputMode: InputEngine.InputMode.Cyrillic
    keyWeight: 160
    KeyboardRow {
        Key { text: "й" }
        Key { text: "ц" }
        Key { text: "у" }
        Key { text: "к" }
        Key { text: "е" }
        Key { text: "н" }
        Key { text: "г" }
        Key { text: "ш" }
        Key { text: "щ" }
        Key { text: "з" }
        Key { text: "х" }
    }
    KeyboardRow {
        Key { text: "ф" }
        Key { text: "ы" }
        Key { text: "в" }
        Key { text: "а" }
        Key { text: "п" }
        Key { text: "р" }
        Key { text: "о" }
        Key { text: "л" }
        Key { text: "д" }
        Key { text: "ж" }
        Key { text: "э" }
    }
    KeyboardRow {
        ShiftKey { weight: 180 }
        Key { text: "я" }
        Key { text: "ч" }
        Key { text: "с" }
        Key { text: "м" }
        Key { text: "и" }
        Key { text: "т" }
        Key { text: "ь" }
        Key { text: "б" }
        Key { text: "ю" }
        Key { text: "ё" }
        BackspaceKey { weight: 180 }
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
