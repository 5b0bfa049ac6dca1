#include "DataModuleUnit.h"
