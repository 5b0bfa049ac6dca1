#pragma once
// The canonical dump's JSON: a value in the form fbase-dump --json prints it,
// and a string with JSON's escapes.

#include <string>
#include <string_view>

#include "platform/jet/Value.h"

namespace fbase {

void appendJsonValue(std::string& out, const jet::Value& value);
void appendJsonString(std::string& out, std::string_view text);

}  // namespace fbase
