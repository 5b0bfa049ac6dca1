#pragma once
// Running the operator tools and their peers as a shell would, and reading what they said.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "TempDir.h"

namespace fbase::test {

struct Result {
    int code = -1;
    std::string out, err;
};

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// `command` with its arguments in `cwd`, which is where a tool looks for vestograd.ini. With
// `input`, standard input is that text and the command runs in a session of its own (setsid):
// no terminal to ask a password from, as under a scheduler.
inline Result run(const std::vector<std::string>& command, const std::filesystem::path& cwd,
                  const std::optional<std::string>& input = std::nullopt) {
    static int n = 0;
    const auto in = cwd / (".in" + std::to_string(++n)), out = cwd / (".out" + std::to_string(n)),
               err = cwd / (".err" + std::to_string(n));
    std::string cmd = "cd " + quote(cwd.string()) + " &&";
    if (input) {
        std::ofstream(in, std::ios::binary) << *input;
        cmd += " setsid";
    }
    for (const auto& a : command)
        cmd += " " + quote(a);
    if (input)
        cmd += " <" + quote(in.string());
    cmd += " >" + quote(out.string()) + " 2>" + quote(err.string());
    const int status = std::system(cmd.c_str());
    Result r;
#ifdef _WIN32
    r.code = status;
#else
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    r.out = readFile(out);
    r.err = readFile(err);
    for (const auto& f : {in, out, err})
        std::filesystem::remove(f);
    return r;
}

}  // namespace fbase::test
