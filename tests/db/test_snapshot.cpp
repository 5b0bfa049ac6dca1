// What a snapshot makes once and keeps: the folded columns a filter matches and the ranks a
// sort orders by. The rows they give are those of a plain model of the rule, however the rows
// repeat, narrow, are reordered, or are asked for from several threads at once.

#include <gtest/gtest.h>

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

#include "platform/db/Snapshot.h"
#include "tests/MatchModel.h"

namespace {

// Names from a few syllables, so that most repeat, with case, ё and е, Latin letters and nulls among them;
// and a whole number beside each, matched by its display form.
std::vector<std::optional<std::string>> names(int count) {
    const std::vector<std::string> parts{"ёл", "ЕЛ", "ка", "Ка", "Ap", "1", " ", "я", ""};
    std::mt19937 random(11);
    std::vector<std::optional<std::string>> out;
    for (int r = 0; r < count; ++r) {
        if (random() % 9 == 0) {
            out.emplace_back();
            continue;
        }
        std::string name;
        for (int k = int(random() % 4); k >= 0; --k)
            name += parts[random() % parts.size()];
        out.emplace_back(name);
    }
    return out;
}

std::shared_ptr<db::Snapshot> snapshotOf(const std::vector<std::optional<std::string>>& texts) {
    const std::vector<jet::Column> columns{{.name = "Имя", .type = jet::ColumnType::Text, .size = 100},
                                           {.name = "Код", .type = jet::ColumnType::Long, .size = 4}};
    db::SnapshotBuilder builder(QStringLiteral("t"), columns, {}, QStringLiteral("t.mdb"));
    for (size_t i = 0; i < texts.size(); ++i) {
        jet::Row row{texts[i] ? jet::Value(*texts[i]) : jet::Value{}, jet::Value(std::int64_t(i % 13))};
        builder.add(row);
    }
    return builder.finish();
}

QString shown(const db::Snapshot& s, int field, int row) {
    const db::ColumnValues& c = s.columns[size_t(field)];
    if (c.holdsText()) {
        const std::string_view t = c.text(row);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    return QString::number(*c.integer(row));
}

std::vector<int> modelMatches(const db::Snapshot& s, int field, const QString& typed, bool yoAsYe,
                              const std::vector<int>& rows) {
    auto form = [&](const QString& t) { return (yoAsYe ? model::yoAsYe(t) : t).toCaseFolded(); };
    std::vector<int> out;
    for (int r : rows)
        if (!s.columns[size_t(field)].isNull(r) && form(shown(s, field, r)).contains(form(typed)))
            out.push_back(r);
    return out;
}

struct MatchCase {
    const char* name;
    int field;
    const char* typed;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class FoldedMatchTest : public testing::TestWithParam<MatchCase> {};

// Every row, a few rows (fewer than the distinct texts) and half the rows (more) as candidates.
TEST_P(FoldedMatchTest, givesTheModelsRowsUnderEitherRule) {
    const MatchCase& c = GetParam();
    const auto s = snapshotOf(names(3000));
    std::vector<int> all(size_t(s->rows)), few, half;
    std::iota(all.begin(), all.end(), 0);
    for (int r : all) {
        if (r % 400 == 7)
            few.push_back(r);
        if (r % 2)
            half.push_back(r);
    }
    for (bool yoAsYe : {true, false})
        for (db::Folding folding : {db::Folding::flat, db::Folding::words}) {
            const db::MatchRule rule{yoAsYe};
            const auto folded = db::foldColumn(s->columns[size_t(c.field)], rule, folding);
            ASSERT_EQ(folded->coded(), folding == db::Folding::words && c.field == 0);
            ASSERT_LT(size_t(folded->forms()), half.size());
            ASSERT_GT(size_t(folded->forms()), few.size());
            const QString needle = db::matchForm(QString::fromUtf8(c.typed), rule);
            EXPECT_EQ(db::matchingRows(*folded, needle),
                      modelMatches(*s, c.field, QString::fromUtf8(c.typed), yoAsYe, all))
                << "yoAsYe " << yoAsYe << ", coded " << folded->coded();
            for (const auto* candidates : {&few, &half})
                EXPECT_EQ(db::matchingRows(*folded, needle, candidates),
                          modelMatches(*s, c.field, QString::fromUtf8(c.typed), yoAsYe, *candidates))
                    << "yoAsYe " << yoAsYe << ", coded " << folded->coded() << ", " << candidates->size()
                    << " candidates";
        }
}

INSTANTIATE_TEST_SUITE_P(Texts, FoldedMatchTest,
                         testing::Values(MatchCase{"empty", 0, ""}, MatchCase{"yo_typed", 0, "ёл"},
                                         MatchCase{"ye_typed_upper", 0, "ЕЛКА"}, MatchCase{"across_syllables", 0, "ая"},
                                         MatchCase{"latin", 0, "ap1"}, MatchCase{"space", 0, " "},
                                         MatchCase{"nowhere", 0, "щ"}, MatchCase{"number_display_form", 1, "1"},
                                         MatchCase{"number_whole", 1, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each needle narrowed from the last one's rows and from where it was found in each text: grown
// at the end, at the front or both, through repeats ("ёлёл"), and past the last one's first place.
TEST(FoldedText, narrowingFromTheLastPlacesGivesTheModelsRows) {
    const auto s = snapshotOf(names(3000));
    std::vector<int> all(size_t(s->rows));
    std::iota(all.begin(), all.end(), 0);
    const std::vector<std::vector<const char*>> typings{{"ё", "ёл", "ёлк", "ёлка"},
                                                        {"а", "ка", "лка", "ёлка"},
                                                        {"л", "ёлё", "ёлёл", "ёлёлка"},
                                                        {"к", "ка", "кая", "кая1"},
                                                        {"p", "ap1", " ap1", " ap1я"}};
    for (bool yoAsYe : {true, false})
        for (db::Folding folding : {db::Folding::flat, db::Folding::words}) {
            const auto folded = db::foldColumn(s->columns[0], {yoAsYe}, folding);
            for (const auto& typing : typings) {
                db::MatchPlaces places;
                std::vector<int> rows;
                for (size_t i = 0; i < typing.size(); ++i) {
                    const QString needle = db::matchForm(QString::fromUtf8(typing[i]), {yoAsYe});
                    rows = db::matchingRows(*folded, needle, i ? &rows : nullptr, &places);
                    EXPECT_EQ(rows, modelMatches(*s, 0, QString::fromUtf8(typing[i]), yoAsYe, all))
                        << typing[i] << ", yoAsYe " << yoAsYe << ", coded " << folded->coded();
                    // Words are looked at instead of the places, which are left empty, never stale.
                    EXPECT_EQ(places.needle, folded->coded() ? QString() : needle);
                    EXPECT_EQ(places.at.empty(), folded->coded());
                }
            }
        }
}

// Enough distinct texts to be folded in pieces on several threads: each row's form is its
// text's, wherever the pieces join.
TEST(FoldedText, manyDistinctTextsFoldAsOneByOne) {
    std::vector<std::optional<std::string>> texts = names(60000);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] && i % 3)
            *texts[i] += "Ё" + std::to_string(i);
    const auto s = snapshotOf(texts);
    std::vector<int> all(size_t(s->rows));
    std::iota(all.begin(), all.end(), 0);
    for (bool yoAsYe : {true, false})
        for (db::Folding folding : {db::Folding::flat, db::Folding::words}) {
            const auto made = db::foldColumn(s->columns[0], {yoAsYe}, folding);
            const db::FoldedText& folded = *made;
            ASSERT_GT(folded.forms(), 4 * 8192);
            for (int r = 0; r < s->rows; ++r) {
                if (!texts[size_t(r)]) {
                    ASSERT_EQ(folded.value[size_t(r)], db::FoldedText::null);
                    continue;
                }
                ASSERT_EQ(folded.form(folded.value[size_t(r)]),
                          db::matchForm(QString::fromStdString(*texts[size_t(r)]), {yoAsYe}))
                    << "row " << r << ", coded " << folded.coded();
            }
            for (const char* typed : {"е1", "ё59", "ка", "ка ка"})
                EXPECT_EQ(db::matchingRows(folded, db::matchForm(QString::fromUtf8(typed), {yoAsYe})),
                          modelMatches(*s, 0, QString::fromUtf8(typed), yoAsYe, all))
                    << typed << ", coded " << folded.coded();
        }
}

// A column long enough for a keystroke to be matched in pieces on several threads, the text cut
// between forms, or the code between forms for one coded by words: the rows are the model's,
// narrowed or not, from every row as candidates, and the places kept let a longer needle narrow
// right.
TEST(FoldedText, matchingInPiecesGivesTheModelsRows) {
    std::vector<std::optional<std::string>> texts = names(270000);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] && i % 3)
            *texts[i] += "Ё" + std::to_string(i) +
                         " в продаже и с доставкой по городу и области, недорого; звоните вечером, торг уместен, "
                         "самовывоз от остановки Энергетик или ГЭС";
    const auto s = snapshotOf(texts);
    std::vector<int> all(size_t(s->rows));
    std::iota(all.begin(), all.end(), 0);
    const auto flat = db::foldColumn(s->columns[0], {}, db::Folding::flat);
    const auto coded = db::foldColumn(s->columns[0], {}, db::Folding::words);
    ASSERT_GT(size_t(flat->text.size()), size_t(2) << 22);
    ASSERT_EQ(coded->chars, size_t(flat->text.size()));
    ASSERT_GT(coded->code.size(), size_t(2) << 20);
    ASSERT_LT(size_t(flat->forms()), all.size());
    for (const char* typed : {"", "е1", "ка2", "щщ", "и с д", "гэс"}) {
        const std::vector<int> model = modelMatches(*s, 0, QString::fromUtf8(typed), true, all);
        for (const db::FoldedText* folded : {flat.get(), coded.get()})
            EXPECT_EQ(db::matchingRows(*folded, db::matchForm(QString::fromUtf8(typed), {}), &all), model)
                << typed << ", coded " << folded->coded();
    }
    const std::vector<std::vector<const char*>> typings{{"е", "е1", "е12", "1е12", "1е123"},
                                                        {"и", "и ", "и с", "и с д"}};
    for (const auto& typing : typings) {
        std::vector<int> rows[2];
        db::MatchPlaces places[2];
        for (size_t i = 0; i < typing.size(); ++i) {
            const QString needle = db::matchForm(QString::fromUtf8(typing[i]), {});
            const std::vector<int> model = modelMatches(*s, 0, QString::fromUtf8(typing[i]), true, all);
            EXPECT_FALSE(model.empty()) << typing[i];
            for (int k : {0, 1}) {
                rows[k] = db::matchingRows(k ? *coded : *flat, needle, i ? &rows[k] : nullptr, &places[k]);
                ASSERT_EQ(rows[k], model) << typing[i] << ", coded " << k;
            }
        }
    }
}

// Sentences of a few words, told apart by the spaces between them (runs, a tab, a no-break
// space, before the first and after the last), punctuation, ё and е, with texts of spaces
// only, empty texts, one holding the separator and nulls among them.
std::vector<std::optional<std::string>> sentences(int count) {
    const std::vector<std::string> words{"ёлка", "Ёлка", "елка", "торг.", "б/у", "доставка,", "Падун", "ГЭС", "a", "я"};
    const std::vector<std::string> spaces{" ", " ", " ", "  ", "\t", "\u00a0", " \n "};
    std::mt19937 random(5);
    std::vector<std::optional<std::string>> out;
    for (int r = 0; r < count; ++r) {
        switch (random() % 16) {
            case 0:
                out.emplace_back();
                continue;
            case 1:
                out.emplace_back("");
                continue;
            case 2:
                out.emplace_back(std::string(1 + random() % 3, ' '));
                continue;
            case 3:
                out.emplace_back(std::string("ёл\0ка ГЭС", sizeof "ёл\0ка ГЭС" - 1));
                continue;
            default:
                break;
        }
        std::string text = random() % 5 ? "" : spaces[random() % spaces.size()];
        for (int k = int(4 + random() % 16); k >= 0; --k)
            text += words[random() % words.size()] + (k || random() % 3 == 0 ? spaces[random() % spaces.size()] : "");
        out.emplace_back(text);
    }
    return out;
}

struct NeedleCase {
    const char* name;
    std::string typed;
};

void PrintTo(const NeedleCase& c, std::ostream* out) { *out << c.name; }

class WordMatchTest : public testing::TestWithParam<NeedleCase> {};

// The rows of a column coded by words are the model's and the flat column's, from every row, a
// few rows and half the rows, however the needle lies across the words.
TEST_P(WordMatchTest, givesTheModelsRowsCodedOrFlat) {
    const NeedleCase& c = GetParam();
    const QString typed = QString::fromStdString(c.typed);
    const auto s = snapshotOf(sentences(4000));
    std::vector<int> all(size_t(s->rows)), few, half;
    std::iota(all.begin(), all.end(), 0);
    for (int r : all) {
        if (r % 400 == 7)
            few.push_back(r);
        if (r % 2)
            half.push_back(r);
    }
    for (bool yoAsYe : {true, false}) {
        // Sentences of repeating words are coded as the board folds them.
        ASSERT_TRUE(s->folded(0, {yoAsYe}).coded());
        for (db::Folding folding : {db::Folding::flat, db::Folding::words}) {
            const auto folded = db::foldColumn(s->columns[0], {yoAsYe}, folding);
            ASSERT_GT(size_t(folded->forms()), few.size());
            const QString needle = db::matchForm(typed, {yoAsYe});
            for (const auto* candidates : {&all, &few, &half})
                EXPECT_EQ(db::matchingRows(*folded, needle, candidates == &all ? nullptr : candidates),
                          modelMatches(*s, 0, typed, yoAsYe, *candidates))
                    << "yoAsYe " << yoAsYe << ", coded " << folded->coded() << ", " << candidates->size()
                    << " candidates";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Needles, WordMatchTest,
    testing::Values(NeedleCase{"within_a_word", "лк"}, NeedleCase{"a_whole_word", "Ёлка"},
                    NeedleCase{"across_a_space", "ка п"}, NeedleCase{"across_words", "б/у доставка, я"},
                    NeedleCase{"ending_in_a_space", "торг. "}, NeedleCase{"ending_in_spaces", "ка  "},
                    NeedleCase{"starting_with_a_space", " гэс"}, NeedleCase{"a_space", " "},
                    NeedleCase{"a_run_of_spaces", "   "}, NeedleCase{"a_tab", "\t"},
                    NeedleCase{"a_no_break_space", "\u00a0"}, NeedleCase{"a_line_between_spaces", " \n е"},
                    NeedleCase{"punctuation", "./"}, NeedleCase{"ye_for_yo", "ЕЛК"}, NeedleCase{"yo", "ё"},
                    NeedleCase{"the_separator", std::string(1, '\0')},
                    NeedleCase{"around_the_separator", std::string("л\0к", sizeof "л\0к" - 1)}, NeedleCase{"empty", ""},
                    NeedleCase{"nowhere", "щ"}),
    [](const auto& info) { return std::string(info.param.name); });

// Narrowed keystroke by keystroke through needles that stay in a word and ones that span words,
// both ways round: the rows stay the model's.
TEST(FoldedText, wordsNarrowAcrossBothKindsOfNeedle) {
    const auto s = snapshotOf(sentences(4000));
    std::vector<int> all(size_t(s->rows));
    std::iota(all.begin(), all.end(), 0);
    const std::vector<std::vector<const char*>> typings{{"к", "ка", "ка ", "ка п", "ка па", "лка па"},
                                                        {" ", " г", " гэ", "a гэ", "a гэс"},
                                                        {" ", "  ", "   "},
                                                        {"у", "б/у", "б/у\t"}};
    for (bool yoAsYe : {true, false})
        for (const auto& typing : typings) {
            db::MatchPlaces places;
            std::vector<int> rows;
            for (size_t i = 0; i < typing.size(); ++i) {
                rows = db::matchingRows(s->folded(0, {yoAsYe}), db::matchForm(QString::fromUtf8(typing[i]), {yoAsYe}),
                                        i ? &rows : nullptr, &places);
                EXPECT_EQ(rows, modelMatches(*s, 0, QString::fromUtf8(typing[i]), yoAsYe, all))
                    << typing[i] << ", yoAsYe " << yoAsYe;
            }
        }
}

// The words' space is QChar's, for every UTF-16 unit.
TEST(FoldedText, wordSpaceIsQCharsSpace) {
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        ASSERT_EQ(db::isWordSpace(char16_t(c)), QChar::isSpace(c)) << std::hex << std::uint32_t(c);
}

// Nulls first as they came, then a stable sort by the collator, as the rows stand now.
std::vector<int> modelOrder(const db::Snapshot& s, std::vector<int> rows, const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const db::ColumnValues& c = s.columns[0];
    const auto first = std::stable_partition(rows.begin(), rows.end(), [&](int r) { return c.isNull(r); });
    std::stable_sort(first, rows.end(),
                     [&](int a, int b) { return collator.compare(shown(s, 0, a), shown(s, 0, b)) < 0; });
    return rows;
}

TEST(SnapshotRanks, orderAsTheCollatorAfterAReorderAndUnderAnotherLocale) {
    const QLocale russian(QLocale::Russian, QLocale::Russia), english(QLocale::English, QLocale::UnitedStates);
    const QLocale before;
    auto s = snapshotOf(names(2000));
    std::vector<int> given(size_t(s->rows));
    std::iota(given.rbegin(), given.rend(), 0);  // last first: ties keep this order

    QLocale::setDefault(russian);
    std::vector<int> rows = given;
    db::sortRows(*s, 0, rows);
    EXPECT_EQ(rows, modelOrder(*s, given, russian));
    ASSERT_NE(s->ranks(0, russian), nullptr);

    // The rows as a text index orders them, before the snapshot is shared: ranks made for the old rows go.
    std::vector<int> order(size_t(s->rows));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    s->reorder(order);
    rows = given;
    db::sortRows(*s, 0, rows);
    EXPECT_EQ(rows, modelOrder(*s, given, russian));

    // Latin before Cyrillic here, after it in Russian: ranks kept for one locale are not used for another.
    QLocale::setDefault(english);
    rows = given;
    db::sortRows(*s, 0, rows);
    EXPECT_EQ(rows, modelOrder(*s, given, english));
    EXPECT_EQ(s->ranks(0, english), nullptr);
    QLocale::setDefault(before);
}

// Threads that read a shared snapshot make its folded columns and ranks once between them.
TEST(SnapshotRanks, threadsAskingAtOnceShareWhatIsMadeOnce) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const std::shared_ptr<const db::Snapshot> s = snapshotOf(names(20000));
    constexpr int threads = 8;
    std::vector<const db::FoldedText*> folded(threads);
    std::vector<const db::TextRanks*> ranks(threads);
    {
        std::vector<std::jthread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] {
                folded[size_t(t)] = &s->folded(0, db::MatchRule{});
                ranks[size_t(t)] = s->ranks(0, russian);
            });
    }
    for (int t = 1; t < threads; ++t) {
        EXPECT_EQ(folded[size_t(t)], folded[0]);
        EXPECT_EQ(ranks[size_t(t)], ranks[0]);
    }
    std::vector<int> all(size_t(s->rows)), rows;
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(db::matchingRows(*folded[0], db::matchForm(QStringLiteral("ёл"), {})),
              modelMatches(*s, 0, QStringLiteral("ёл"), true, all));
    for (int r : modelOrder(*s, all, russian))
        if (!s->columns[0].isNull(r))
            rows.push_back(r);
    // Along the collator's order a rank steps up exactly where the texts differ.
    QCollator collator(russian);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::uint32_t a = ranks[0]->rank[size_t(rows[i - 1])], b = ranks[0]->rank[size_t(rows[i])];
        EXPECT_EQ(b - a, collator.compare(shown(*s, 0, rows[i - 1]), shown(*s, 0, rows[i])) == 0 ? 0u : 1u);
    }
    EXPECT_EQ(ranks[0]->count, ranks[0]->rank[size_t(rows.back())] + 1);
}

}  // namespace
