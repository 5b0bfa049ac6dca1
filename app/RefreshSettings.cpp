#include "RefreshSettings.h"

#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"

namespace app {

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
            qint64(settings.UpdateTimeoutMinutes) * 60 * 1000};
}

}  // namespace app
