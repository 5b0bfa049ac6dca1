#include "Bytes.h"

namespace jet {

void throwCorrupt(const std::string& why) { throw Corrupt(why); }

}  // namespace jet
