// fbase-build's keys and signatures against Debian's minisign, both ways: minisign checks what
// we sign, with our keys and with its own, sealed by a password or not; minisign signs with
// ours. And what a wrong or missing password does to the published catalogue.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "TempDir.h"
#include "ToolRun.h"
#include "platform/sign/Minisign.h"

namespace fbase {
namespace {

using test::readFile;
using test::TempDir;

using test::contains;
using test::Result;

// `command` in `cwd`, standard input from `input` and no terminal to ask a password from.
Result run(const std::vector<std::string>& command, const std::filesystem::path& cwd, const std::string& input = {}) {
    return test::run(command, cwd, input);
}

// How the secret key is made.
enum class KeyMaker { Ours, OursSealed, Minisign, MinisignSealed };

struct Signing : testing::TestWithParam<KeyMaker> {
    TempDir dir;
    std::filesystem::path cwd = dir.path();
    Result build(std::vector<std::string> args) {
        args.insert(args.begin(), FBASE_BUILD);
        return run(args, cwd);
    }
    Result minisign(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), "minisign");
        return run(args, cwd, input);
    }
    // Makes op.key and op.pub; the password, when sealed, is "пароль 1" in pw.txt.
    void makeKey(KeyMaker maker) {
        dir.write("pw.txt", "пароль 1\n");
        Result r;
        switch (maker) {
            case KeyMaker::Ours:
                r = build({"--new-key", "op.key", "--no-key-password"});
                break;
            case KeyMaker::OursSealed:
                r = build({"--new-key", "op.key", "--key-password-file", "pw.txt"});
                break;
            case KeyMaker::Minisign:
                r = minisign({"-G", "-W", "-p", "op.pub", "-s", "op.key"});
                break;
            case KeyMaker::MinisignSealed:
                r = minisign({"-G", "-p", "op.pub", "-s", "op.key"}, "пароль 1\nпароль 1\n");
                break;
        }
        ASSERT_EQ(r.code, 0) << r.err;
    }
    bool sealed() const { return GetParam() == KeyMaker::OursSealed || GetParam() == KeyMaker::MinisignSealed; }
};

TEST_P(Signing, MinisignVerifiesWhatWeSignAndWeVerifyWhatMinisignSigns) {
    makeKey(GetParam());
    std::vector<std::string> args = {"--sign",  "op.key", "--sequence", "42",
                                     "--quiet", "--out",  "c.mdb",      VESTOGRAD_DEMO_DIR};
    if (sealed())
        args.insert(args.begin() + 2, {"--key-password-file", "pw.txt"});
    const Result built = build(args);
    ASSERT_EQ(built.code, 0) << built.err;
    const Result checked = minisign({"-V", "-p", "op.pub", "-m", "c.mdb"});
    ASSERT_EQ(checked.code, 0) << checked.err << checked.out;
    const auto size = std::filesystem::file_size(cwd / "c.mdb");
    EXPECT_TRUE(contains(checked.out, "Trusted comment: size:" + std::to_string(size) + " built:20")) << checked.out;
    EXPECT_TRUE(contains(checked.out, "Z sequence:42 blake2b:" + sign::hashText(sign::hashFile(cwd / "c.mdb")) + "\n"))
        << checked.out;

    // minisign signs with the same key; our reading of its signature holds.
    const Result signedByMinisign =
        minisign({"-S", "-s", "op.key", "-m", "c.mdb", "-x", "m.minisig", "-t", "size:1 sequence:1"},
                 sealed() ? "пароль 1\n" : "");
    ASSERT_EQ(signedByMinisign.code, 0) << signedByMinisign.err;
    const sign::PublicKey key = sign::parsePublicKey(readFile(cwd / "op.pub"));
    const sign::Signature theirs = sign::parseSignature(readFile(cwd / "m.minisig"));
    EXPECT_NO_THROW(sign::verify(key, theirs, sign::hashFile(cwd / "c.mdb")));
    EXPECT_EQ(theirs.trustedComment, "size:1 sequence:1");
}

std::string keyMakerName(const testing::TestParamInfo<KeyMaker>& info) {
    static const char* const names[] = {"Ours", "OursSealed", "Minisign", "MinisignSealed"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Keys, Signing,
                         testing::Values(KeyMaker::Ours, KeyMaker::OursSealed, KeyMaker::Minisign,
                                         KeyMaker::MinisignSealed),
                         keyMakerName);

using SigningCli = Signing;

TEST_F(SigningCli, TheSequenceDefaultsToTheBuildTime) {
    makeKey(KeyMaker::Ours);
    const auto before = static_cast<std::uint64_t>(std::time(nullptr));
    ASSERT_EQ(build({"--sign", "op.key", "--quiet", "--out", "c.mdb", VESTOGRAD_DEMO_DIR}).code, 0);
    const auto after = static_cast<std::uint64_t>(std::time(nullptr));
    const sign::Signature s = sign::parseSignature(readFile(cwd / "c.mdb.minisig"));
    const auto sequence = sign::commentNumber(s.trustedComment, "sequence");
    ASSERT_TRUE(sequence.has_value()) << s.trustedComment;
    EXPECT_GE(*sequence, before);
    EXPECT_LE(*sequence, after);
}

TEST_F(SigningCli, AWrongOrMissingPasswordLeavesThePublishedPairAsItWas) {
    makeKey(KeyMaker::OursSealed);
    dir.write("c.mdb", "published");
    dir.write("c.mdb.minisig", "its signature");
    dir.write("wrong.txt", "пароль 2\n");
    struct Case {
        std::vector<std::string> password;
        const char* why;
    };
    for (const Case& c : {Case{{"--key-password-file", "wrong.txt"}, "неверный пароль секретного ключа"},
                          Case{{}, "нет терминала; укажите --key-password-file"},
                          Case{{"--key-password-file", "none.txt"}, "не удалось прочитать файл пароля ключа"}}) {
        std::vector<std::string> args = {"--sign", "op.key", "--out", "c.mdb", VESTOGRAD_DEMO_DIR};
        args.insert(args.begin() + 2, c.password.begin(), c.password.end());
        const Result r = build(args);
        EXPECT_EQ(r.code, 2) << c.why;
        EXPECT_TRUE(contains(r.err, c.why)) << r.err;
        EXPECT_EQ(readFile(cwd / "c.mdb"), "published");
        EXPECT_EQ(readFile(cwd / "c.mdb.minisig"), "its signature");
    }
}

TEST_F(SigningCli, ANewKeyNeverReplacesOneAndItsPasswordNeverComesFromTheCommandLine) {
    makeKey(KeyMaker::Ours);
    const std::string secret = readFile(cwd / "op.key");
    const Result again = build({"--new-key", "op.key", "--no-key-password"});
    EXPECT_EQ(again.code, 2);
    EXPECT_TRUE(contains(again.err, "op.key уже есть")) << again.err;
    EXPECT_EQ(readFile(cwd / "op.key"), secret);
    // No terminal and no file: no key is made unsealed by default.
    const Result asked = build({"--new-key", "other.key"});
    EXPECT_EQ(asked.code, 2);
    EXPECT_FALSE(std::filesystem::exists(cwd / "other.key"));
    EXPECT_EQ(build({"--new-key", "other.key", "--password", "x"}).code, 1);
    // The public key line it prints is minisign's.
    const Result made = build({"--new-key", "third.key", "--no-key-password", "--quiet"});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(made.out, readFile(cwd / "third.pub").substr(readFile(cwd / "third.pub").find('\n') + 1));
    EXPECT_EQ(std::filesystem::status(cwd / "third.key").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace fbase
