#pragma once
// The six tables of the catalogue with their column types and sizes.

#include <string>
#include <vector>

#include "jet/Value.h"

namespace fbase {

// Tables in file order, with columns and no rows.
const std::vector<jet::TableData>& catalogueSchema();

}  // namespace fbase
