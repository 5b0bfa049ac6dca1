// Writes the settings' commented file into the launcher at build time, so the vestograd.ini of a
// first start lists the keys, defaults and tile words of the table the board reads by.
//
//     launcher_settings IN OUT     (IN: the launcher with a line @SETTINGS_TEMPLATE@ in a here-document)

#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "platform/settings/Settings.h"

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "launcher_settings: %s\n", message.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return fail(QStringLiteral("usage: launcher_settings IN OUT"));
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(in.fileName(), in.errorString()));
    QString launcher = QString::fromUtf8(in.readAll());

    const QString placeholder = QStringLiteral("@SETTINGS_TEMPLATE@\n");
    const qsizetype at = launcher.indexOf(placeholder);
    if (at < 0 || launcher.indexOf(placeholder, at + 1) >= 0)
        return fail(QStringLiteral("%1 does not hold the line %2 once").arg(in.fileName(), placeholder.trimmed()));
    // The line after it ends the here-document; the file must not hold it.
    const qsizetype next = at + placeholder.size();
    const QString end = launcher.mid(next, launcher.indexOf(QLatin1Char('\n'), next) - next);
    const QString file = settings::commentedFile();
    if (end.isEmpty() || file.split(QLatin1Char('\n')).contains(end))
        return fail(QStringLiteral("the settings' file holds the here-document's end %1").arg(end));
    launcher.replace(at, placeholder.size(), file);

    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(launcher.toUtf8()) < 0 || !out.commit())
        return fail(QStringLiteral("%1: %2").arg(out.fileName(), out.errorString()));
    return 0;
}
