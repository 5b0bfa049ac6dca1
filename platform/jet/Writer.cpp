#include "Writer.h"

namespace jet {

void writeDatabase(const std::filesystem::path&, const std::vector<TableData>&, const WriteOptions&) {
    throw Error("Запись файла Jet 4 ещё не готова");
}

}  // namespace jet
