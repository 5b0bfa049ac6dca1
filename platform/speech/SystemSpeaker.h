#pragma once
// The system's voice: Qt TextToSpeech's default engine, speech-dispatcher on Debian, which
// speaks through espeak-ng offline.

#include <QLocale>
#include <memory>

#include "Speaker.h"

namespace speech {

struct Voice {
    QLocale language;
    double volume = 1.0;  // 0 to 1
    double rate = 0.0;    // -1 (slowest) to 1 (fastest); 0: the engine's own
};

// Loads the engine. One that cannot start, or has no voice for the language, says why on
// standard error once and keeps silent: the board goes on without a voice.
std::unique_ptr<Speaker> makeSystemSpeaker(const Voice& voice);

}  // namespace speech
