#pragma once
// Forcing written data to the disk: the one place with calls of the operating system.

#include <filesystem>

namespace jet {

// The file's contents reach the disk before this returns; throws Error if not.
void syncFile(const std::filesystem::path& file);
// A rename inside the directory reaches the disk (nothing to do on Windows).
void syncDirectory(const std::filesystem::path& directory) noexcept;

}  // namespace jet
