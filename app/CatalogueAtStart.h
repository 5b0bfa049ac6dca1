#pragma once
// A board whose own catalogue does not open asks the update server for one before it
// gives up, so a damaged file or a password changed ahead of its catalogue heals itself.

#include <QUrl>
#include <functional>

#include "platform/settings/Settings.h"

namespace app {

// One refresh from UpdateServerUrl into the catalogue's place, with a window saying
// "Загрузка каталога…" meanwhile: true when a catalogue that passed the board's check was
// installed, so that the board may try to open it again. Runs its own event loop.
bool fetchCatalogueAtStart(const settings::Settings& settings, const std::function<bool(const QUrl&)>& isReachable);

}  // namespace app
