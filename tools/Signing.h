#pragma once
// fbase-build's keys and signatures: a key pair made as minisign -G makes one, a secret key
// read (minisign's or ours), and the signature written beside a built catalogue. A key's
// password comes from a file or the terminal, never the command line.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace fbase {

// Where a secret key's password comes from: the first line of a file, else the terminal.
struct KeyPassword {
    std::optional<std::filesystem::path> file;
    bool none = false;  // a new key left unsealed, as minisign -W leaves it
};

// The public key file beside a secret key: KEY.pub for KEY.key, else KEY + ".pub".
std::filesystem::path publicKeyPath(const std::filesystem::path& secretKey);

// Writes a new secret key and its public key; refuses to replace either. Returns the
// public key line, for CatalogueKey.
std::string makeKeyPair(const std::filesystem::path& secretKey, const KeyPassword& password);

// The catalogue's signature file: CATALOGUE + ".minisig".
std::filesystem::path signaturePath(const std::filesystem::path& catalogue);

// "size:N built:YYYY-MM-DDTHH:MM:SSZ sequence:N blake2b:HEX": the hash too, so a board without the
// key can still tell a resumed download from a splice of two publishes.
std::string trustedComment(std::uintmax_t size, std::time_t built, std::uint64_t sequence, const std::string& hash);

class Signer {
public:
    // Reads the key now, so a wrong password stops the build before it writes anything.
    Signer(const std::filesystem::path& secretKey, const KeyPassword& password);
    ~Signer();
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;
    // Writes signaturePath(catalogue), whole or not at all. `sequence` defaults to `built`.
    void sign(const std::filesystem::path& catalogue, std::time_t built, std::optional<std::uint64_t> sequence) const;

private:
    struct Key;
    Key* key_;
};

}  // namespace fbase
