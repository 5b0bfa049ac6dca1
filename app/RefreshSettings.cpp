#include "RefreshSettings.h"

#include <cstdio>
#include <utility>

#include "data/BoardReport.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"

namespace app {

namespace {

// Named on standard error once, though the fetch at start and the board both ask.
QString boardName(const QString& setting) {
    static QString named;
    return data::boardName(setting, [&](const QString& line) {
        if (std::exchange(named, setting) != setting)
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    });
}

}  // namespace

data::CatalogueRefresh::Options refreshOptions(const settings::Settings& settings,
                                               std::function<bool(const QUrl&)> isReachable,
                                               data::CatalogueHandle catalogue) {
    return {strings::utf8(schema::catalogueFile),
            settings.DatabasePassword,
            QUrl(settings.UpdateServerUrl),
            std::move(isReachable),
            std::move(catalogue),
            settings.CatalogueKey,
            qint64(settings.MaxCatalogueMegabytes) << 20,
            qint64(settings.UpdateTimeoutMinutes) * 60 * 1000,
            boardName(settings.BoardName)};
}

}  // namespace app
