// Prints the contrast of every text of every screen as a Markdown table, in the normal look
// or, with --low-vision, in the low-vision mode (its cards too). The README holds the normal
// look's table as this prints it.

#include <QMap>
#include <QSet>
#include <cstdio>

#include "ContrastMeter.h"
#include "ScreenStates.h"
#include "tests/QtTestMain.h"

namespace {

struct Row {
    contrast::Measure worst;
    int count = 0;
};

int run(bool lowVision) {
    std::printf("| Screen | Text | Colour | Ground | Contrast |\n|---|---|---|---|---:|\n");
    // A screen shown in another state repeats only what it shows differently.
    QSet<QString> printed;
    for (const contrast::ScreenState& state : contrast::screenStates()) {
        if (state.card && !lowVision)
            continue;
        BoardFixture f;
        contrast::useDemoCatalogue(f, lowVision);
        if (lowVision)
            f.board->lowVision->setOn(true);
        QWidget* window = state.show(f);
        QCoreApplication::processEvents();
        // One row a control, at its lowest figure.
        QMap<QString, Row> rows;
        QStringList order;
        for (const contrast::Measure& m : contrast::measure(window)) {
            Row& row = rows[m.name];
            if (row.count == 0)
                order << m.name;
            if (row.count == 0 || m.ratio < row.worst.ratio)
                row.worst = m;
            ++row.count;
        }
        const QString screen = QString::fromLatin1(state.name).section(QLatin1Char(' '), 0, 0);
        for (const QString& name : order) {
            const Row& row = rows[name];
            const QString figures = QStringLiteral("%1 | %2 | %3")
                                        .arg(row.worst.ink.name(), row.worst.ground.name())
                                        .arg(row.worst.ratio, 0, 'f', 1);
            if (printed.contains(screen + name + figures))
                continue;
            printed.insert(screen + name + figures);
            std::printf("| %s | %s | %s |\n", state.name, qPrintable(name), qPrintable(figures));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    typeface::setUp();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const bool lowVision = argc > 1 && qstrcmp(argv[1], "--low-vision") == 0;
    return run(lowVision);
}
