#pragma once
// The catalogue refresh as vestograd.ini asks for it, the same for the running board and for
// the fetch of a catalogue at start.

#include <functional>

#include "data/CatalogueRefresh.h"
#include "platform/settings/Settings.h"

namespace app {

data::CatalogueRefresh::Options refreshOptions(const settings::Settings& settings,
                                               std::function<bool(const QUrl&)> isReachable,
                                               data::CatalogueHandle catalogue);

}  // namespace app
