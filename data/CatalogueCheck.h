#pragma once
// Whether a file may take the catalogue's place: a Jet 4 file that opens with the
// board's password (and has one when the board's is set), holds every table and
// column the board reads with at least one organisation, and whose rows read as
// the board reads them.

#include <QString>
#include <filesystem>
#include <functional>
#include <string>

namespace data {

// Throws db::Error saying what is wrong (never the password).
void checkCatalogue(const std::filesystem::path& file, const std::string& password,
                    const std::function<void(const QString& file)>& readRows = {});

}  // namespace data
