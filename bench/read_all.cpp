// Opens a catalogue and reads all its tables into memory, as the board does at
// start-up; the benchmark runs it as a process to measure its peak memory.
//
//   read_all FILE   (password: DatabasePassword of vestograd.ini, else the build default)

#include <filesystem>
#include <iostream>

#include "platform/jet/Database.h"
#include "tools/Password.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: read_all FILE\n";
        return 1;
    }
    try {
        const auto db =
            jet::Database::open(argv[1], fbase::databasePassword(std::nullopt, std::filesystem::current_path()));
        std::size_t rows = 0;
        for (const auto& name : db.tableNames())
            rows += db.readTable(name).rows.size();
        std::cout << rows << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    return 0;
}
