#pragma once
// How a typed text meets a stored one in the live filters and the searches.

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace db {

struct MatchRule {
    // ё and е (Ё and Е) are one letter: most Russian text is typed without ё.
    bool yoAsYe = true;
};

// The form a stored text and a typed one both take before one is looked for in the other:
// case folded, and ё made е where the rule says so. Ordering never uses it.
QString matchForm(QString text, MatchRule rule);

// matchForm(QString::fromUtf8(text), rule), without the copies for the letters of the
// Latin and Cyrillic alphabets and the others below U+0800.
QString matchFormOfUtf8(std::string_view text, MatchRule rule);
// The same appended to `out`.
void appendMatchFormOfUtf8(QString& out, std::string_view text, MatchRule rule);

// Where `needle` first occurs in `haystack` at or after `from`, -1 when nowhere: as
// QStringView::indexOf with letter case told apart, without its cost a call over short rows.
qsizetype findText(QStringView haystack, QStringView needle, qsizetype from = 0);

// Where each distinct text of a folded column first holds a needle, for a longer needle to be
// looked for from there (matchingRows).
struct MatchPlaces {
    QString needle;                // the needle `at` is for; empty: none
    std::vector<std::int32_t> at;  // a text's first match, -1 where it has none
};

}  // namespace db
