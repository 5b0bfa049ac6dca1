// Renders the tile pictures and button icons from their SVG sources to PNG at
// build time, so the board ships plain PNGs and needs no SVG support at run time.
//
//   render-pictures OUTPUT_DIR SOURCE.svg...
//
// For every SOURCE writes OUTPUT_DIR/<name>.png (100 x 100) and
// OUTPUT_DIR/<name>@2x.png (200 x 200). Qt SVG draws on past broken path
// data and unresolved references with only a warning, and drops what SVG Tiny
// lacks (masks, clip paths, filters) without one; either would leave a hole in
// a picture that nobody notices until it is on the screen. So every warning
// fails the build, and so does any element or attribute outside the plain
// shapes the pictures are drawn with. Text is left out too: the tool then
// needs no fonts and the pictures look the same on every build machine.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Returns what in SOURCE Qt SVG would not draw faithfully, or an empty string.
QString unsupportedPart(const QString& source) {
    static const QSet<QString> elements = {"svg",      "g",       "title",          "desc",           "defs",
                                           "path",     "rect",    "circle",         "ellipse",        "line",
                                           "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
    static const QSet<QString> attributes = {"mask", "clip-path", "filter", "marker-start", "marker-mid", "marker-end"};
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!elements.contains(xml.name().toString()))
            return QStringLiteral("element <%1> is not supported").arg(xml.name());
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attributes.contains(attribute.name().toString()))
                return QStringLiteral("attribute %1 is not supported").arg(attribute.name());
        }
    }
    return xml.hasError() ? xml.errorString() : QString();
}

bool renderOne(QSvgRenderer& renderer, int size, const QString& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render-pictures OUTPUT_DIR SOURCE.svg...\n");
        return 2;
    }
    qInstallMessageHandler(countWarnings);

    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "render-pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        if (const QString part = unsupportedPart(source); !part.isEmpty()) {
            std::fprintf(stderr, "render-pictures: %s: %s\n", argv[i], qPrintable(part));
            ++failures;
            continue;
        }
        const int before = warnings;
        QSvgRenderer renderer(source);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render-pictures: %s is not a valid SVG\n", argv[i]);
            ++failures;
            continue;
        }
        if (renderer.viewBoxF() != QRectF(0, 0, 100, 100)) {
            std::fprintf(stderr, "render-pictures: %s: viewBox must be 0 0 100 100\n", argv[i]);
            ++failures;
            continue;
        }
        const QString base = QDir(outDir).filePath(QFileInfo(source).completeBaseName());
        const bool saved = renderOne(renderer, 100, base + QStringLiteral(".png")) &&
                           renderOne(renderer, 200, base + QStringLiteral("@2x.png"));
        if (!saved) {
            std::fprintf(stderr, "render-pictures: cannot write %s.png\n", qPrintable(base));
            ++failures;
        } else if (warnings != before) {
            std::fprintf(stderr, "render-pictures: %s: SVG warnings above\n", argv[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
