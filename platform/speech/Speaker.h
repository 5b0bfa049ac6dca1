#pragma once
// What says a text aloud. The board talks to this alone, so tests hear it through a fake.

#include <QString>

namespace speech {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Says `text`, cutting off whatever is being said.
    virtual void say(const QString& text) = 0;
    // Falls silent at once.
    virtual void stop() = 0;
};

}  // namespace speech
