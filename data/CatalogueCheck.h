#pragma once
// Whether a file may take the catalogue's place: a Jet 4 file that opens with the
// board's password and holds every table and column the board reads.

#include <filesystem>
#include <string>

namespace data {

// Throws db::Error saying what is wrong (never the password).
void checkCatalogue(const std::filesystem::path& file, const std::string& password);

}  // namespace data
