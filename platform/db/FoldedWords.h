#pragma once
// A folded column coded by words (FoldedText): how it is made and how it is matched.

#include <QString>
#include <string_view>
#include <vector>

#include "Snapshot.h"
#include "TextMatch.h"

namespace db {

// The forms of `texts`, in order, coded by words into `f` (words, wordStart, code, codeStart,
// chars), folded in `pieces` at once. False, `f` left as it was, where the code would not be
// under half the flat text's size, unless `always`.
bool foldWords(const std::vector<std::string_view>& texts, MatchRule rule, size_t pieces, bool always, FoldedText& f);

// matchingRows for a column coded by words.
std::vector<int> matchingWordRows(const FoldedText& column, const QString& needle, const std::vector<int>* candidates);

}  // namespace db
