#include "CatalogueAtStart.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "RefreshSettings.h"
#include "data/CatalogueRefresh.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"

namespace app {

bool fetchCatalogueAtStart(const settings::Settings& settings, const std::function<bool(const QUrl&)>& isReachable) {
    const QUrl url(settings.UpdateServerUrl);
    if (url.isEmpty() || !url.isValid())
        return false;
    const QString file = strings::utf8(schema::catalogueFile);
    // What the server would compare against describes a file that does not open: ask for it whole.
    QFile::remove(data::CatalogueRefresh::validatorsFile(file));
    QDir().mkpath(QFileInfo(file).path());

    QLabel notice(QStringLiteral("Загрузка каталога…"));
    // Not the application's title, which the error box that may follow bears.
    notice.setWindowTitle(notice.text());
    notice.setObjectName(QStringLiteral("CatalogueAtStart"));
    notice.setFont(typeface::board(16));
    notice.setAlignment(Qt::AlignCenter);
    notice.setMinimumSize(360, 120);
    notice.show();

    // Nothing is open to close or reopen: the board opens what was installed once this returns.
    data::CatalogueHandle nothingOpen{
        [] { return false; }, [](std::function<void(std::exception_ptr)> done) { done(nullptr); }, {}};
    // Under the board's own rules: its key, its limits and its deadline.
    data::CatalogueRefresh refresh(refreshOptions(settings, isReachable, std::move(nothingOpen)));
    bool installed = false;
    QEventLoop loop;
    QObject::connect(&refresh, &data::CatalogueRefresh::finished, &loop,
                     [&](data::CatalogueRefresh::Outcome outcome, const QString&) {
                         // No validators were sent, so an update is a new file, never a 304.
                         installed = outcome == data::CatalogueRefresh::Outcome::Updated;
                         loop.quit();
                     });
    QTimer::singleShot(0, &refresh, &data::CatalogueRefresh::start);
    loop.exec();
    return installed && QFileInfo(file).isFile();
}

}  // namespace app
