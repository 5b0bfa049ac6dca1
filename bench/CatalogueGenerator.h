#pragma once
// A large catalogue of plausible Cyrillic data, as the CSV sources fbase-build reads.

#include <filesystem>
#include <string>

namespace bench {

struct CatalogueSize {
    int organisations = 100000;
    int services = 300000;
    int ads = 50000;
    int crossings = 10000;
    int friends = 10000;
    int routes = 1000;
};

// The same proportions at `organisations` organisations (the default size at 100 000).
CatalogueSize scaledTo(int organisations);

// The size the benches build: $VESTOGRAD_BENCH_ORGANISATIONS organisations when set, else the default.
CatalogueSize benchSize();

// Writes dir/<table>.csv for the six tables; the same seed gives the same files.
void writeCatalogueSources(const std::filesystem::path& dir, const CatalogueSize& size, unsigned seed = 2010);

// data/sources (generated once and kept, at benchSize()) and data/catalogue.mdb built from them
// with our writer; returns the catalogue's path. Throws on failure.
std::filesystem::path ensureCatalogue(const std::filesystem::path& data, const std::string& password);

}  // namespace bench
