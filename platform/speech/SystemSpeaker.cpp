#include "SystemSpeaker.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "platform/work/Work.h"

namespace speech {

namespace {

void warn(const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); }

// What the board asks of the voice, the latest request alone: a new utterance stops the last,
// so requests that pile up while the engine is busy are never worth keeping.
struct Requests {
    enum class Kind { None, Say, Stop };
    std::mutex mutex;
    std::condition_variable changed;
    Kind kind = Kind::None;
    QString text;
    QLocale language;  // of the latest text
    bool quit = false;
    bool ended = false;  // the engine is gone

    void put(Kind k, const QString& t = {}) {
        {
            const std::lock_guard lock(mutex);
            kind = k;
            text = t;
        }
        changed.notify_all();
    }
};

void speakUntilQuit(Requests& requests, const Voice& voice) {
    QTextToSpeech engine;
    bool warned = false;
    // One line for the operator's log, not one an utterance.
    QObject::connect(&engine, &QTextToSpeech::errorOccurred, [&](QTextToSpeech::ErrorReason, const QString& why) {
        if (!warned)
            warn(QStringLiteral("Speech: %1").arg(why));
        warned = true;
    });
    if (engine.state() == QTextToSpeech::Error) {
        warn(QStringLiteral("Speech: no speech engine (speech-dispatcher) could be started: %1")
                 .arg(engine.errorString()));
        return;
    }
    const QList<QLocale> offered = engine.availableLocales();
    if (std::none_of(offered.begin(), offered.end(),
                     [&](const QLocale& l) { return l.language() == voice.language.language(); }))
        warn(QStringLiteral("Speech: the speech engine offers no voice for %1; it speaks with its own.")
                 .arg(voice.language.name()));
    engine.setLocale(voice.language);
    engine.setVolume(std::clamp(voice.volume, 0.0, 1.0));
    engine.setRate(std::clamp(voice.rate, -1.0, 1.0));
    for (;;) {
        Requests::Kind kind;
        QString text;
        QLocale language;
        {
            std::unique_lock lock(requests.mutex);
            // Woken now and then to take the engine's own events, which have no event loop here.
            requests.changed.wait_for(lock, std::chrono::milliseconds(250),
                                      [&] { return requests.quit || requests.kind != Requests::Kind::None; });
            if (requests.quit)
                break;
            kind = std::exchange(requests.kind, Requests::Kind::None);
            text = std::move(requests.text);
            language = requests.language;
        }
        QCoreApplication::sendPostedEvents();
        if (kind == Requests::Kind::None)
            continue;
        // The engine may queue a text behind the one it is saying: the visitor hears the latest.
        engine.stop();
        if (kind == Requests::Kind::Say) {
            if (language.language() != engine.locale().language())
                engine.setLocale(language);
            engine.say(text);
        }
    }
    engine.stop();
}

// The engine, on a thread of its own: speech-dispatcher's library answers each call only once
// the daemon has, and a daemon that hangs must never hang the board, nor its end.
void speak(Requests& requests, const Voice& voice) {
    speakUntilQuit(requests, voice);
    {
        const std::lock_guard lock(requests.mutex);
        requests.ended = true;
    }
    requests.changed.notify_all();
}

class SystemSpeaker : public Speaker {
public:
    explicit SystemSpeaker(const Voice& voice) : requests_(std::make_shared<Requests>()) {
        requests_->language = voice.language;
        try {
            work::runUnwaited([requests = requests_, voice] { speak(*requests, voice); });
        } catch (const std::system_error& e) {
            warn(QStringLiteral("Speech: %1").arg(QString::fromLocal8Bit(e.what())));
            requests_->ended = true;
        }
    }
    ~SystemSpeaker() override {
        std::unique_lock lock(requests_->mutex);
        requests_->quit = true;
        requests_->changed.notify_all();
        // An engine that answers ends at once; one stuck in a call to its daemon is left behind,
        // so the operator's stop still stops the board.
        if (!requests_->changed.wait_for(lock, std::chrono::seconds(2), [this] { return requests_->ended; }))
            warn(QStringLiteral("Speech: the speech engine does not answer; the board ends without it."));
    }

    void say(const QString& text) override { requests_->put(Requests::Kind::Say, text); }
    void stop() override { requests_->put(Requests::Kind::Stop); }
    void setLanguage(const QLocale& language) override {
        const std::lock_guard lock(requests_->mutex);
        requests_->language = language;
    }

private:
    std::shared_ptr<Requests> requests_;
};

}  // namespace

std::unique_ptr<Speaker> makeSystemSpeaker(const Voice& voice) { return std::make_unique<SystemSpeaker>(voice); }

}  // namespace speech
