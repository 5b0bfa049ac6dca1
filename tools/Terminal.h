#pragma once
// What fbase-build tells the operator while it works and when it is done.

#include <cstddef>
#include <ostream>
#include <string>

namespace fbase {

// Whether standard error is a terminal (a person watching, not a log or a pipe).
bool standardErrorIsTerminal();

// "1 строка", "3 строки", "12 строк": the count with the noun in its Russian form.
std::string countOf(std::size_t n, const char* one, const char* few, const char* many);

// One status line rewritten in place; nothing at all when not shown, so
// logs and captured output never see carriage returns.
class Progress {
public:
    Progress(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { clear(); }

    void show(const std::string& line);
    void clear();

private:
    std::ostream& out_;
    bool shown_;
    bool dirty_ = false;
};

}  // namespace fbase
