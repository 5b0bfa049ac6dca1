#include "SystemSpeaker.h"

#include <QTextToSpeech>
#include <algorithm>
#include <cstdio>

namespace speech {

namespace {

void warn(const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); }

class SystemSpeaker : public Speaker {
public:
    explicit SystemSpeaker(const Voice& voice) {
        // One line for the operator's log, not one an utterance.
        QObject::connect(&engine_, &QTextToSpeech::errorOccurred,
                         [this](QTextToSpeech::ErrorReason, const QString& why) {
                             if (!warned_)
                                 warn(QStringLiteral("Speech: %1").arg(why));
                             warned_ = true;
                         });
        if (engine_.state() == QTextToSpeech::Error) {
            warned_ = true;
            warn(QStringLiteral("Speech: no speech engine (speech-dispatcher) could be started: %1")
                     .arg(engine_.errorString()));
            return;
        }
        const QList<QLocale> offered = engine_.availableLocales();
        if (std::none_of(offered.begin(), offered.end(),
                         [&](const QLocale& l) { return l.language() == voice.language.language(); }))
            warn(QStringLiteral("Speech: the speech engine offers no voice for %1; it speaks with its own.")
                     .arg(voice.language.name()));
        engine_.setLocale(voice.language);
        engine_.setVolume(std::clamp(voice.volume, 0.0, 1.0));
        engine_.setRate(std::clamp(voice.rate, -1.0, 1.0));
    }

    void say(const QString& text) override {
        // The engine may queue a text behind the one it is saying: the visitor hears the latest.
        engine_.stop();
        engine_.say(text);
    }

    void stop() override { engine_.stop(); }

private:
    QTextToSpeech engine_;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<Speaker> makeSystemSpeaker(const Voice& voice) { return std::make_unique<SystemSpeaker>(voice); }

}  // namespace speech
