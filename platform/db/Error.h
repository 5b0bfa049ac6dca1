#pragma once
#include <stdexcept>

namespace db {

// A failure of the data layer. The message is Russian, fit to show, names the
// file, table or column and the cause, and never contains a password.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace db
