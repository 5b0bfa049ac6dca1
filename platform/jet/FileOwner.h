#pragma once
// A file that replaces another keeps the other's mode, owner and group: the one
// place with calls of the operating system for it.

#include <filesystem>

namespace jet {

// Gives `file` the permission bits, owner and group of `like`, when `like` exists.
// An owner the process may not give (it is not root) is left; the group and
// mode still follow. Throws Error when the mode cannot be set.
void takeModeAndOwner(const std::filesystem::path& file, const std::filesystem::path& like);

}  // namespace jet
