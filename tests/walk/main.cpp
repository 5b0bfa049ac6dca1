// The random visitor walk: `test_walk [--seed N] [--steps N] [--log]`, or the same through
// VESTOGRAD_WALK_SEED and VESTOGRAD_WALK_STEPS. A finding prints its seed and the
// steps that led to it; the same seed walks the same steps again.

#include <QElapsedTimer>
#include <QSet>
#include <cstdio>
#include <cstring>

#include "Walk.h"
#include "app/Application.h"
#include "platform/scene/Accessible.h"
#include "platform/text/Font.h"

namespace {

QSet<QString> warnings;

// Warnings that say the board misuses Qt rather than that the platform lacks something:
// each is a finding, named at the step it came in.
const char* const misuses[] = {"must only be called once"};
const walk::Walk* walking = nullptr;
QString misuse;
int misuseStep = -1;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.insert(message);
    for (const char* text : misuses)
        if (walking && misuseStep < 0 && message.contains(QLatin1String(text))) {
            misuse = message;
            misuseStep = int(walking->log().size());
        }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

quint64 setting(int argc, char** argv, const char* option, const char* variable, quint64 fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return std::strtoull(argv[i + 1], nullptr, 10);
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? fallback : value.toULongLong();
}

}  // namespace

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    typeface::setUp();
    scene::installAccessibility();
    const quint64 seed = setting(argc, argv, "--seed", "VESTOGRAD_WALK_SEED", 20110301);
    const int steps = int(setting(argc, argv, "--steps", "VESTOGRAD_WALK_STEPS", 1000));
    qInstallMessageHandler(collect);

    QElapsedTimer clock;
    clock.start();
    walk::Walk w(seed, steps);
    walking = &w;
    int status = 0;
    // `upTo` log lines: the steps up to the one the finding came at.
    const auto report = [&](const char* what, int upTo) {
        const QStringList& log = w.log();
        std::fprintf(stderr, "FINDING (seed %llu): %s\nsteps that led to it:\n", (unsigned long long)seed, what);
        const int from = std::max(0, upTo - 400);
        if (from > 0)
            std::fprintf(stderr, "  … %d steps before these\n", from);
        for (int i = from; i < upTo; ++i)
            std::fprintf(stderr, "  %s\n", qPrintable(log[i]));
        std::fprintf(stderr, "replay: %s --seed %llu --steps %d\n", argv[0], (unsigned long long)seed,
                     w.figures().steps + 1);
        status = 1;
    };
    try {
        w.run();
    } catch (const walk::Finding& finding) {
        report(finding.what(), int(w.log().size()));
    }
    walking = nullptr;
    if (status == 0 && misuseStep >= 0)
        report(qPrintable(QStringLiteral("Qt warned: ") + misuse), misuseStep);
    // --log prints every step, also of a walk that found nothing.
    for (int i = 1; status == 0 && i < argc; ++i)
        if (std::strcmp(argv[i], "--log") == 0)
            for (const QString& line : w.log())
                std::printf("  %s\n", qPrintable(line));
    const walk::Figures& f = w.figures();
    std::printf("seed %llu: %d steps in %.1f s; %d moves, %d searches, %d refreshes (%d installed), %d restarts\n",
                (unsigned long long)seed, f.steps, clock.elapsed() / 1000.0, f.moves, f.searches, f.refreshes,
                f.installed, f.restarts);
    QStringList screens;
    for (auto it = f.onScreen.cbegin(); it != f.onScreen.cend(); ++it)
        screens << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    std::printf("  steps ending on each screen: %s; with a grid filtered: %d\n",
                qPrintable(screens.join(QStringLiteral(", "))), f.filtered);
    for (const QString& warning : warnings)
        std::printf("warning seen: %s\n", qPrintable(warning));
    return status;
}
