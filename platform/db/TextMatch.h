#pragma once
// How a typed text meets a stored one in the live filters and the searches.

#include <QString>

namespace db {

struct MatchRule {
    // ё and е (Ё and Е) are one letter: most Russian text is typed without ё.
    bool yoAsYe = true;
};

// The form a stored text and a typed one both take before one is looked for in the other:
// case folded, and ё made е where the rule says so. Ordering never uses it.
QString matchForm(QString text, MatchRule rule);

}  // namespace db
