#pragma once
// A large catalogue of plausible Cyrillic data, as the CSV sources fbase-build reads.

#include <filesystem>

namespace bench {

struct CatalogueSize {
    int organisations = 100000;
    int services = 300000;
    int ads = 50000;
    int crossings = 10000;
    int friends = 10000;
    int routes = 1000;
};

// Writes dir/<table>.csv for the six tables; the same seed gives the same files.
void writeCatalogueSources(const std::filesystem::path& dir, const CatalogueSize& size, unsigned seed = 2010);

}  // namespace bench
