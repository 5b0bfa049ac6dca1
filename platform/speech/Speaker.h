#pragma once
// What says a text aloud. The board talks to this alone, so tests hear it through a fake.

#include <QLocale>
#include <QString>

namespace speech {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Says `text`, cutting off whatever is being said.
    virtual void say(const QString& text) = 0;
    // Falls silent at once.
    virtual void stop() = 0;
    // The language the next texts are in; the voice follows it where the engine has one.
    virtual void setLanguage(const QLocale& language) { (void)language; }
};

}  // namespace speech
