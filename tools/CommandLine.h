#pragma once
// Argument handling shared by fbase-dump, fbase-build and fbase-fleet.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fbase {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,  // bad usage
    kExitFile = 2,   // a file cannot be read or written
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // options that take a value
    std::vector<std::string> flags;             // options that do not
    bool has(const std::string& flag) const;
    std::optional<std::string> value(const std::string& option) const;
};

// `valued` take the next argument; `flags` take none. A password on the
// command line is refused: other users of the machine can see it.
Arguments parseArguments(int argc, char** argv, std::initializer_list<const char*> valued,
                         std::initializer_list<const char*> flags);

// argv text as a path (UTF-8 on Linux, the ANSI page on Windows, as main gets it).
std::filesystem::path argumentPath(const std::string& arg);

// Path as UTF-8 for messages.
std::string displayPath(const std::filesystem::path& p);

int dumpMain(int argc, char** argv);
int buildMain(int argc, char** argv);
int fleetMain(int argc, char** argv);

}  // namespace fbase
