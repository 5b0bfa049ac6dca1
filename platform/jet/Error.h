#pragma once
#include <stdexcept>
#include <string>

namespace jet {

// Every failure of the format code. The message is Russian, names the file or
// table and says why; it never contains a password.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file is protected and the given password does not match.
class WrongPassword : public Error {
public:
    using Error::Error;
};

// Not a Jet 4 file (Jet 3, ACE/accdb, or not a database at all).
class UnsupportedFormat : public Error {
public:
    using Error::Error;
};

}  // namespace jet
