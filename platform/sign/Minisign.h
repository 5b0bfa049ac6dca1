#pragma once
// Signatures in minisign's format, so Debian's `minisign` makes keys and checks signatures
// beside our own tools: Ed25519 over the BLAKE2b-512 hash of a file ("ED", prehashed), and a
// second signature over the first and the trusted comment, so the comment cannot be changed
// either. Standard C++ and libsodium only. Failures throw SignatureError with a message in the
// board's words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sign {

class SignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using KeyId = std::array<unsigned char, 8>;
using Hash = std::array<unsigned char, 64>;

struct PublicKey {
    KeyId id{};
    std::array<unsigned char, 32> key{};
};

// The Ed25519 secret key, wiped when it goes.
struct SecretKey {
    KeyId id{};
    std::array<unsigned char, 64> key{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = default;
    SecretKey& operator=(const SecretKey&) = default;
    ~SecretKey();
};

struct Signature {
    std::string untrustedComment;
    KeyId id{};
    std::array<unsigned char, 64> signature{};  // of the file's hash
    std::string trustedComment;
    std::array<unsigned char, 64> global{};  // of `signature` followed by `trustedComment`
};

// BLAKE2b-512, fed piece by piece.
class Hasher {
public:
    Hasher();
    void update(const void* data, std::size_t size);
    Hash final();

private:
    alignas(64) unsigned char state_[384];
};

// The hash of a whole file. Throws SignatureError when it cannot be read.
Hash hashFile(const std::filesystem::path& file);

// Lower-case hex, as a trusted comment carries it.
std::string hashText(const Hash& hash);

// The key as minisign prints it: 16 hex digits.
std::string keyIdText(const KeyId& id);

// minisign's public key line, or the whole .pub file holding it.
PublicKey parsePublicKey(std::string_view text);
std::string publicKeyLine(const PublicKey& key);
std::string publicKeyFile(const PublicKey& key);

// A new key pair from the system's random source.
SecretKey generateSecretKey();
PublicKey publicKeyOf(const SecretKey& key);

// Whether a secret key file (minisign -G's, or ours) is sealed with a password.
bool secretKeyIsSealed(std::string_view fileText);
// Reads a secret key file; `password` opens a sealed one (scrypt, as minisign does).
SecretKey parseSecretKey(std::string_view fileText, std::string_view password);
// The secret key file; sealed with `password` unless it is empty.
std::string secretKeyFile(const SecretKey& key, std::string_view password);

Signature parseSignature(std::string_view text);
std::string signatureFile(const Signature& signature);
// The trusted comment is one line.
Signature signHash(const SecretKey& key, const Hash& hash, std::string trustedComment,
                   std::string untrustedComment = "signature from minisign secret key");
// Throws SignatureError naming what does not hold: the key, the file's hash, the trusted comment.
void verify(const PublicKey& key, const Signature& signature, const Hash& hash);
// The trusted comment alone, for a signature whose file is not at hand.
void verifyComment(const PublicKey& key, const Signature& signature);

// "name:value" in a trusted comment of fields parted by spaces or tabs.
std::optional<std::string> commentField(std::string_view trustedComment, std::string_view name);
// A field that must be a whole number from 0.
std::optional<std::uint64_t> commentNumber(std::string_view trustedComment, std::string_view name);

}  // namespace sign
