// The board's on-screen keyboard, Russian first: Enter to search, a key that hides the
// keyboard, the Latin letters one tap away in place of the Russian ones, the digits behind &123.
import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

KeyboardLayoutLoader {
    sharedLayouts: ["symbols"]
    // No layout names its input mode: the engine starts on its first for Russian, Cyrillic.
    sourceComponent: InputContext.inputEngine.inputMode === InputEngine.InputMode.Latin ? latin : cyrillic
    Component {
        id: cyrillic
        KeyboardLayout {
            keyWeight: 160
            KeyboardRow {
                Key { text: "й" }
                Key { text: "ц" }
                Key { text: "у" }
                Key { text: "к" }
                Key { text: "е"; alternativeKeys: "её" }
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
                InputModeKey { weight: 217; inputModes: [InputEngine.InputMode.Cyrillic, InputEngine.InputMode.Latin] }
                SpaceKey { weight: 860 }
                Key { key: Qt.Key_Period; text: "." }
                HideKeyboardKey { weight: 217 }
                EnterKey { weight: 283 }
            }
        }
    }
    Component {
        id: latin
        KeyboardLayout {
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
                FillerKey { weight: 80 }
                Key { text: "a" }
                Key { text: "s" }
                Key { text: "d" }
                Key { text: "f" }
                Key { text: "g" }
                Key { text: "h" }
                Key { text: "j" }
                Key { text: "k" }
                Key { text: "l" }
                FillerKey { weight: 80 }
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
                InputModeKey { weight: 217; inputModes: [InputEngine.InputMode.Cyrillic, InputEngine.InputMode.Latin] }
                SpaceKey { weight: 860 }
                Key { key: Qt.Key_Period; text: "." }
                HideKeyboardKey { weight: 217 }
                EnterKey { weight: 283 }
            }
        }
    }
}
