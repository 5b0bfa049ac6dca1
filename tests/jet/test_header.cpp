// The header page: format detection, the masks, the database password.

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/jet/Database.h"
#include "platform/jet/HeaderPage.h"
#include "platform/jet/Writer.h"

namespace {

using jettest::fixture;
using jettest::readBytes;

std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Header, DecodesThePasswordOfARealFile) {
    const auto bytes = readBytes(fixture("password-V2000.mdb"));
    const jet::Header h = jet::decodeHeader(bytes);
    EXPECT_EQ(h.password, u"password");
    EXPECT_EQ(h.encodingKey, 0u);
    EXPECT_TRUE(jet::decodeHeader(readBytes(fixture("no-password-V2000.mdb"))).password.empty());
}

TEST(Header, EncodedHeaderDecodesToWhatWasPut) {
    jet::Header h;
    h.password = u"Пароль20100101";
    h.encodingKey = 0x1234ABCD;
    h.created = 44568.68;
    const auto page = jet::encodeHeader(h);
    const jet::Header back = jet::decodeHeader(page);
    EXPECT_EQ(back.password, h.password);
    EXPECT_EQ(back.encodingKey, h.encodingKey);
    EXPECT_EQ(back.created, h.created);
    // Neither the password nor the key stand in the clear.
    const std::string raw(page.begin(), page.end());
    EXPECT_EQ(raw.find("\x1F\x04\x30\x04"), std::string::npos);
    EXPECT_EQ(raw.find("\xCD\xAB\x34\x12"), std::string::npos);

    h.password = u"123456789012345678901";
    EXPECT_THROW(jet::encodeHeader(h), jet::Error);
}

TEST(Header, PasswordIsCheckedExactlyWhenTheFileHasOne) {
    jet::Header with;
    with.password = u"20100101";
    EXPECT_TRUE(jet::passwordAccepts(with, "20100101"));
    EXPECT_FALSE(jet::passwordAccepts(with, "2010010"));
    EXPECT_FALSE(jet::passwordAccepts(with, "201001011"));
    EXPECT_FALSE(jet::passwordAccepts(with, ""));
    EXPECT_FALSE(jet::passwordAccepts(with, "\xFF"));
    jet::Header without;
    EXPECT_TRUE(jet::passwordAccepts(without, ""));
    EXPECT_TRUE(jet::passwordAccepts(without, "anything"));
}

TEST(Header, WrongPasswordFailsWithoutNamingEither) {
    const auto file = fixture("password-V2000.mdb");
    const auto bytes = readBytes(file);
    for (const std::string& given : {std::string(), std::string("Password"), std::string("s3cr3t-given")}) {
        const std::string message = messageOf([&] { (void)jet::Database::openMemory(bytes, given, "fbase.mdb"); });
        EXPECT_NE(message.find("пароль"), std::string::npos) << message;
        EXPECT_EQ(message.find("password"), std::string::npos) << message;
        if (!given.empty()) {
            EXPECT_EQ(message.find(given), std::string::npos) << message;
        }
        EXPECT_THROW((void)jet::Database::open(file, given), jet::WrongPassword);
    }
    EXPECT_NO_THROW((void)jet::Database::open(file, "password"));
    EXPECT_NO_THROW((void)jet::Database::open(fixture("no-password-V2000.mdb"), "any"));
}

// Whether a file has a password at all: a file without one opens whatever is given, so
// only this tells a replacement without a password from one with the expected password.
TEST(Header, TellsAFileWithAPasswordFromOneWithout) {
    EXPECT_TRUE(jet::Database::open(fixture("password-V2000.mdb"), "password").hasPassword());
    EXPECT_FALSE(jet::Database::open(fixture("no-password-V2000.mdb")).hasPassword());
    EXPECT_FALSE(jet::Database::open(fixture("no-password-V2000.mdb"), "20100101").hasPassword());

    jettest::TempDir dir;
    const jet::TableData t{"t", {jet::Column{"a", jet::ColumnType::Long}}, {}};
    for (const std::string& password : {std::string("20100101"), std::string("Ё"), std::string()}) {
        for (const std::uint32_t key : {0u, 0x12345678u}) {
            jet::writeDatabase(dir / "w.mdb", {t}, jet::WriteOptions{password, key});
            EXPECT_EQ(jet::Database::open(dir / "w.mdb", password).hasPassword(), !password.empty())
                << password << " " << key;
        }
    }
}

struct FormatCase {
    const char* name;
    std::size_t offset;
    std::string bytes;
    const char* says;
};

class OtherFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OtherFormats, FailWithAMessageNamingTheFormat) {
    auto bytes = readBytes(fixture("no-password-V2000.mdb"));
    const FormatCase& c = GetParam();
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    const std::string message = messageOf([&] { (void)jet::Database::openMemory(bytes, "", "x.mdb"); });
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find("x.mdb"), std::string::npos) << message;
    EXPECT_THROW((void)jet::Database::openMemory(bytes), jet::UnsupportedFormat);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherFormats,
                         ::testing::Values(FormatCase{"Jet3", 0x14, std::string(1, '\0'), "Jet 3"},
                                           FormatCase{"Access2007", 0x14, "\x02", "ACE"},
                                           FormatCase{"Accdb", 0x04, "Standard ACE DB", "ACE"},
                                           FormatCase{"NotADatabase", 0x00, "PK\x03\x04", "не файл базы данных"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Header, OpensReadOnlyAndSharedLeavingTheFileAsItWas) {
    jettest::TempDir dir;
    const auto file = dir / "fbase.mdb";
    std::filesystem::copy_file(fixture("password-V2000.mdb"), file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto before = readBytes(file);
    const auto stamp = std::filesystem::last_write_time(file);
    {
        const jet::Database a = jet::Database::open(file, "password");
        const jet::Database b = jet::Database::open(file, "password");
        EXPECT_EQ(a.readTable("Table1").rows, b.readTable("Table1").rows);
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    // No lock file beside it, as Jet would make.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(Header, ShortOrMissingFilesFailClearly) {
    EXPECT_THROW((void)jet::Database::openMemory({}), jet::UnsupportedFormat);
    EXPECT_THROW((void)jet::Database::openMemory(std::vector<std::uint8_t>(100, 0)), jet::UnsupportedFormat);
    const std::string message = messageOf([] { (void)jet::Database::open("/nonexistent/dir/fbase.mdb"); });
    EXPECT_NE(message.find("/nonexistent/dir/fbase.mdb"), std::string::npos) << message;
}

}  // namespace
