// Jet 4 text: UTF-16LE or the compressed form, and UTF-8 in memory.

#include <gtest/gtest.h>

#include "platform/jet/Text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct TextCase {
    const char* name;
    std::u16string text;
    Bytes stored;  // what encodeText must produce
};

class TextForm : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForm, EncodesAsStoredAndReadsBack) {
    const TextCase& c = GetParam();
    EXPECT_EQ(jet::encodeText(c.text, true), c.stored);
    EXPECT_EQ(jet::utf8ToUtf16(jet::decodeText(c.stored)), c.text);
    // Into the buffer a reader keeps from a longer text of the last row.
    std::string reused(300, 'x');
    jet::decodeTextInto(c.stored, reused);
    EXPECT_EQ(jet::utf8ToUtf16(reused), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextForm,
    ::testing::Values(TextCase{"Ascii", u"abc", {0xFF, 0xFE, 'a', 'b', 'c'}},
                      TextCase{"Latin1", u"£éa", {0xFF, 0xFE, 0xA3, 0xE9, 'a'}},
                      // Compressed only when that is shorter.
                      TextCase{"NoGain", u"ab", {'a', 0x00, 'b', 0x00}},
                      // Cyrillic has a non-zero high byte: stays two bytes a character, uncompressed.
                      TextCase{"Cyrillic", u"Дом", {0x14, 0x04, 0x3E, 0x04, 0x3C, 0x04}},
                      // Long narrow runs between wide ones are worth the two switches.
                      TextCase{"SwitchesModes",
                               u"ab\u0414\u0414\u0414\u0414cdef",
                               {0xFF, 0xFE, 'a', 'b', 0x00, 0x14, 0x04, 0x14, 0x04, 0x14, 0x04, 0x14, 0x04, 0x00, 'c',
                                'd', 'e', 'f'}},
                      // Two narrow characters between wide ones cost less kept wide.
                      TextCase{"ShortNarrowRunStaysWide",
                               u"abcdefgh\u0414\u0414ab\u0414\u0414",
                               {0xFF, 0xFE, 'a',  'b', 'c',  'd', 'e',  'f',  'g',  'h',  0x00, 0x14,
                                0x04, 0x14, 0x04, 'a', 0x00, 'b', 0x00, 0x14, 0x04, 0x14, 0x04}},
                      // A character whose low byte is zero would read as a switch: no compression.
                      TextCase{"LowByteZero", u"a\u0100b", {'a', 0x00, 0x00, 0x01, 'b', 0x00}},
                      TextCase{"Empty", u"", {}},
                      // Plain text would begin FF FE and read as compressed: a leading U+FEFF is always framed.
                      TextCase{"LeadingFeffOneWideRun", u"\uFEFF4", {0xFF, 0xFE, 0x00, 0xFF, 0xFE, '4', 0x00}},
                      TextCase{"LeadingFeffThenNarrowRun",
                               u"\uFEFFabcdef",
                               {0xFF, 0xFE, 0x00, 0xFF, 0xFE, 0x00, 'a', 'b', 'c', 'd', 'e', 'f'}},
                      TextCase{"Surrogates", u"x\U0001F600", {'x', 0x00, 0x3D, 0xD8, 0x00, 0xDE}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Text, CompressedRunsMaySwitchToWideAndEndInEitherMode) {
    // As Access stores "Ab" + "Ё" + "c": narrow, switch, wide, switch, narrow.
    const Bytes stored{0xFF, 0xFE, 'A', 'b', 0x00, 0x01, 0x04, 0x00, 'c'};
    EXPECT_EQ(jet::decodeText(stored), "AbЁc");
    const Bytes endsWide{0xFF, 0xFE, 'A', 0x00, 0x01, 0x04};
    EXPECT_EQ(jet::decodeText(endsWide), "AЁ");
}

TEST(Text, ATextKeptHoldsNoRoomToSpare) {
    // Whole tables are read into values like this one: room for the longest a text could be
    // (three bytes a stored byte) would triple a table of ASCII stored wide.
    const Bytes stored = jet::utf16Bytes(std::u16string(2000, u'a'));
    const std::string text = jet::decodeText(stored);
    EXPECT_EQ(text, std::string(2000, 'a'));
    EXPECT_LT(text.capacity(), 2 * text.size());
}

TEST(Text, BrokenStoredTextReadsWithoutFailing) {
    // Odd byte counts and lone surrogates come from damaged files; they read as far as they go.
    EXPECT_EQ(jet::decodeText(Bytes{'a', 0x00, 'b'}), "a");
    EXPECT_EQ(jet::decodeText(Bytes{0x3D, 0xD8, 'a', 0x00}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(jet::decodeText(Bytes{0xFF, 0xFE, 0x00, 'a'}), "");
}

TEST(Text, RejectsMalformedUtf8) {
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xD0", "a\x80"})
        EXPECT_THROW(jet::utf8ToUtf16(bad), jet::Error) << bad;
    EXPECT_EQ(jet::utf8ToUtf16("Ёж\xF0\x9F\x98\x80"), u"Ёж\U0001F600");
}

TEST(Text, CompressionOnlyWhereAllowed) {
    EXPECT_EQ(jet::encodeText(u"ab", false), (Bytes{'a', 0x00, 'b', 0x00}));
    EXPECT_EQ(jet::encodeText(u"\uFEFFab", false), (Bytes{0xFF, 0xFE, 0x00, 0xFF, 0xFE, 'a', 0x00, 'b', 0x00}));
}

TEST(Text, LeadingFeffWithACharacterEndingInZeroHasNoStoredForm) {
    // Neither form reads back: plain begins FF FE, compressed would take U+0100's zero byte for a switch.
    for (const bool compress : {true, false}) {
        EXPECT_THROW(jet::encodeText(u"\uFEFF\u0100", compress), jet::Error);
        EXPECT_THROW(jet::encodeText(u"\uFEFFa\u0400", compress), jet::Error);
    }
    EXPECT_NO_THROW(jet::encodeText(u"a\uFEFF\u0100", true));
}

}  // namespace
