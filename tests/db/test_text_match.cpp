// The match rule's own fast paths give what Qt gives: a text's match form folded straight
// from UTF-8, and the search for a typed text in a stored one.

#include <gtest/gtest.h>

#include <random>

#include "platform/db/TextMatch.h"

namespace {

std::string utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

TEST(MatchFormOfUtf8, isTheMatchFormOfTheDecodedText) {
    std::vector<std::string> texts;
    for (char32_t c = 0; c < 0x800; ++c)
        texts.push_back("a" + utf8(c) + "Я" + utf8(c));
    // Longer sequences, a byte order mark, and bytes that are no UTF-8 at all.
    for (char32_t c : {U'\u1E9E', U'\u20AC', U'\uFEFF', U'\U0001F600', U'\u0587', U'\u0130'})
        texts.push_back("Ёж " + utf8(c) + " ёЖ");
    for (const char* broken : {"\xC0\x80", "\xC1\xBF", "\xD0",
                               "\xD0"
                               "A",
                               "\x80", "\xED\xA0\x80", "Ё\xFF", "\xF4\x90\x80\x80"})
        texts.push_back(broken);
    texts.push_back("");
    for (bool yoAsYe : {true, false})
        for (const std::string& t : texts)
            EXPECT_EQ(db::matchFormOfUtf8(t, {yoAsYe}),
                      db::matchForm(QString::fromUtf8(t.data(), qsizetype(t.size())), {yoAsYe}))
                << "yoAsYe " << yoAsYe << ", text " << testing::PrintToString(t);
}

// Random texts of a few letters, so that most needles occur, many times and at every offset
// across the eight places compared at once; needles of every length, some from the text itself.
TEST(FindText, isWhereIndexOfFindsTheNeedle) {
    const QString letters = QStringLiteral("аёбa ") + QChar(u'\0');
    std::mt19937 random(5);
    auto draw = [&](int size) {
        QString s;
        for (int i = 0; i < size; ++i)
            s += letters[qsizetype(random() % letters.size())];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const QString haystack = draw(int(random() % 70));
        QString needle = draw(int(random() % 13));
        if (round % 2 && !haystack.isEmpty()) {
            const qsizetype at = qsizetype(random() % haystack.size());
            needle = haystack.mid(at, qsizetype(random() % 14));
        }
        for (qsizetype from = 0; from <= haystack.size() + 1; ++from)
            ASSERT_EQ(db::findText(haystack, needle, from), QStringView(haystack).indexOf(needle, from))
                << "haystack " << haystack.toStdString() << ", needle " << needle.toStdString() << ", from " << from;
    }
}

}  // namespace
