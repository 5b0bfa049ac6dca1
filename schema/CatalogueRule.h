#pragma once
// What every board refuses in a catalogue file, whoever asks: the board before a
// download replaces its catalogue, fbase-build before a build replaces its output.

#include <optional>
#include <string>

#include "platform/jet/Database.h"

namespace schema {

// The first reason the boards refuse `database`, opened with `password`: no
// password while the boards have one, a table or column of the schema missing
// (names compare as the engine compares them), no organisation. nullopt: none.
// The reason never holds the password. Throws what reading the file throws.
std::optional<std::string> catalogueProblem(const jet::Database& database, const std::string& password);

}  // namespace schema
