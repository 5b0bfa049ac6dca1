// The table of settings against what is made from it or written after it: the launcher's
// commented file, the reader's rules, the manual and the README.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "TempDir.h"
#include "platform/settings/Settings.h"
#include "tests/SettingsFile.h"

// gtest shows these as text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

namespace {

using settings::Rule;
using settings::Settings;

QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

QString sourceFile(const char* name) {
    QFile file(QStringLiteral(VESTOGRAD_SOURCE_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    return QString::fromUtf8(file.readAll());
}

bool boardKey(const settings::Key& key) { return key.rule != Rule::Text && key.rule != Rule::Address; }

QStringList tableNames() {
    QStringList names;
    for (const settings::Key& key : settings::keys())
        names << QLatin1String(key.name);
    return names;
}

// What a file reads back as, with each line the reader reported.
struct ReadBack {
    Settings settings;
    QStringList said;
};
ReadBack readBack(const QByteArray& ini) {
    fbase::test::TempDir dir;
    fixture::writeSettings(dir.path(), std::string_view(ini.constData(), std::size_t(ini.size())));
    ReadBack r;
    r.settings = Settings::load(qpath(dir.path()), [&](const QString& line) { r.said << line; });
    return r;
}

QString joined(const QStringList& lines) { return lines.join(u'\n'); }

// The launcher's file lists every key and every tile once, commented out; read as it is, and with
// each default written out (but the password's, left out of it), it gives the defaults without a word.
TEST(SettingsTable, TheLaunchersFileListsEveryKeyWithItsDefault) {
    const QString file = settings::commentedFile();
    const QStringList lines = file.split(u'\n');
    QStringList listed;
    for (const QString& line : lines)
        if (const auto m = QRegularExpression(QStringLiteral("^;(\\w+)=")).match(line); m.hasMatch())
            listed << m.captured(1);
    EXPECT_EQ(listed, tableNames() + Settings::categoryKeys()) << file.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(";DatabasePassword="))) << file.toStdString();
    EXPECT_FALSE(file.contains(Settings::defaults().DatabasePassword)) << file.toStdString();

    const ReadBack asWritten = readBack(file.toUtf8());
    EXPECT_EQ(asWritten.said, QStringList());
    EXPECT_TRUE(asWritten.settings == Settings::defaults());

    QString uncommented = file;
    uncommented.replace(
        QRegularExpression(QStringLiteral("^;(?!DatabasePassword=)(\\w+=)"), QRegularExpression::MultilineOption),
        QStringLiteral("\\1"));
    const ReadBack set = readBack(uncommented.toUtf8());
    EXPECT_EQ(set.said, QStringList()) << uncommented.toStdString();
    EXPECT_TRUE(set.settings == Settings::defaults()) << uncommented.toStdString();
}

// Every key of the table is read by its rule: a value outside it is named once, with the key, and
// the default stays.
TEST(SettingsTable, EveryKeyKeepsItsDefaultForAValueOutsideItsRule) {
    for (const settings::Key& key : settings::keys()) {
        SCOPED_TRACE(key.name);
        const char* outside = "";
        switch (key.rule) {
            case Rule::Text:
                outside = "a,b";
                break;
            case Rule::Address:
                outside = "ftp://example.org/";
                break;
            case Rule::Flag:
                outside = "2";
                break;
            case Rule::WholeAbove0:
            case Rule::WholeFrom0:
                outside = "-1";
                break;
            case Rule::Range:
                outside = "1e9";
                break;
            case Rule::Languages:
                outside = "ru,de";
                break;
        }
        const ReadBack r = readBack(QByteArray("[General]\n") + key.name + '=' + outside + '\n');
        ASSERT_EQ(r.said.size(), 1) << joined(r.said).toStdString();
        EXPECT_TRUE(r.said[0].contains(QLatin1String(key.name))) << r.said[0].toStdString();
        EXPECT_TRUE(r.settings == Settings::defaults());
    }
}

// The manual's text of a troff source: macro names gone, their arguments joined as printed.
QString troffText(const QStringList& lines) {
    QStringList words;
    for (QString line : lines) {
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        if (!line.startsWith(u'.')) {
            words << line;
            continue;
        }
        const QString macro = line.section(u' ', 0, 0);
        QStringList args;
        static const QRegularExpression arg(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        for (auto it = arg.globalMatch(line.mid(macro.size())); it.hasNext();) {
            const auto m = it.next();
            args << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
        }
        // .BR and .IR alternate fonts without a space between their arguments.
        words << args.join(macro.size() == 3 ? QString() : QStringLiteral(" "));
    }
    return words.join(u' ').simplified();
}

struct ManualEntry {
    QString term;
    QStringList source;
};

// The tagged paragraphs of the list of settings in FILES, in their order.
std::vector<ManualEntry> manualSettings() {
    const QStringList lines = sourceFile("packaging/man/vestograd.1").split(u'\n');
    std::vector<ManualEntry> entries;
    const qsizetype start = lines.indexOf(QStringLiteral(".RS"), lines.indexOf(QStringLiteral(".SH FILES")));
    for (qsizetype i = start + 1; i < lines.size() && lines[i] != QLatin1String(".RE"); ++i) {
        if (lines[i] == QLatin1String(".TP") && i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String(".B "))) {
            entries.push_back({lines[i + 1].mid(3), {}});
            ++i;
        } else if (!entries.empty()) {
            entries.back().source << lines[i];
        }
    }
    return entries;
}

TEST(SettingsTable, TheManualDescribesEveryKeyInTheTablesOrder) {
    const auto entries = manualSettings();
    QStringList terms;
    for (const auto& e : entries)
        terms << e.term;
    EXPECT_EQ(terms, tableNames() << QStringLiteral("[Categories]"));

    for (const settings::Key& key : settings::keys()) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const ManualEntry& e) { return e.term == QLatin1String(key.name); });
        if (entry == entries.end() || !boardKey(key))
            continue;
        SCOPED_TRACE(key.name);
        // Each "the default" it says is the table's: "0, the default", "1 (the default)", "0 (or false, the default)".
        const QString text = troffText(entry->source);
        const QString byDefault = QRegularExpression::escape(QLatin1String(key.byDefault));
        const QRegularExpression said(QStringLiteral("the default"));
        const QRegularExpression given(QStringLiteral("(^|\\s)%1(, | \\(| \\(or \\w+, )the default").arg(byDefault));
        EXPECT_TRUE(text.contains(said)) << text.toStdString();
        EXPECT_EQ(text.count(said), text.count(given)) << text.toStdString();
        if (key.rule == Rule::Range)
            EXPECT_TRUE(text.contains(QStringLiteral("from %1 to %2").arg(key.min).arg(key.max))) << text.toStdString();
    }
}

// The tiles' keys in their order, and any tile's words it gives as an example are the built-in ones.
TEST(SettingsTable, TheManualNamesEveryTileAndItsWords) {
    const auto entries = manualSettings();
    ASSERT_FALSE(entries.empty());
    const ManualEntry& categories = entries.back();
    ASSERT_EQ(categories.term, QStringLiteral("[Categories]"));
    QStringList tiles;
    int examples = 0;
    const Settings d = Settings::defaults();
    for (const QString& line : categories.source) {
        if (const auto m = QRegularExpression(QStringLiteral("^\\.BR (\\w+) ,$")).match(line); m.hasMatch())
            tiles << m.captured(1);
        if (const auto m = QRegularExpression(QStringLiteral("^\\.B (\\w+)=(.*?) ?;?$")).match(line); m.hasMatch()) {
            const qsizetype tile = Settings::categoryKeys().indexOf(m.captured(1));
            ASSERT_GE(tile, 0) << line.toStdString();
            EXPECT_EQ(m.captured(2), d.CategoryWords[tile].join(QStringLiteral(", "))) << line.toStdString();
            ++examples;
        }
    }
    EXPECT_EQ(tiles, Settings::categoryKeys());
    EXPECT_GT(examples, 0);
}

// One item of the README's list for a key: its default unless the build gives it, and its description.
QString readmeItem(const settings::Key& key) {
    return QStringLiteral("`%1`%2 — %3")
        .arg(QLatin1String(key.name),
             boardKey(key) ? QStringLiteral(" (default `%1`)").arg(QLatin1String(key.byDefault)) : QString(),
             QString::fromUtf8(key.description));
}

// The items of the list in the README's section on settings, each joined into one line.
QStringList readmeItems() {
    const QString readme = sourceFile("README.md");
    const qsizetype start = readme.indexOf(QStringLiteral("\n## Settings\n"));
    const QString section = readme.mid(start, readme.indexOf(QStringLiteral("\n## "), start + 1) - start);
    QStringList items;
    for (const QString& line : section.split(u'\n')) {
        if (line.startsWith(QLatin1String("- ")))
            items << line.mid(2);
        else if (line.startsWith(QLatin1String("  ")) && !items.isEmpty())
            items.last() += u' ' + line.trimmed();
    }
    return items;
}

TEST(SettingsTable, TheReadmeListsEveryKeyAsTheTableHasIt) {
    QStringList expected;
    for (const settings::Key& key : settings::keys())
        expected << readmeItem(key);
    QStringList items = readmeItems();
    ASSERT_FALSE(items.isEmpty());
    const QString categories = items.takeLast();
    EXPECT_EQ(items, expected) << "the README's list should read:\n- "
                               << joined(expected).replace(u'\n', QStringLiteral("\n- ")).toStdString();

    // The last names the tiles' keys in their order.
    ASSERT_TRUE(categories.startsWith(QStringLiteral("`[Categories]`"))) << categories.toStdString();
    QStringList tiles;
    for (auto it = QRegularExpression(QStringLiteral("`([A-Z][A-Za-z]+)`")).globalMatch(categories); it.hasNext();)
        tiles << it.next().captured(1);
    EXPECT_EQ(tiles, Settings::categoryKeys()) << categories.toStdString();
}

}  // namespace
