#include "Minisign.h"

#include <sodium.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace sign {

namespace {

// minisign's layouts, in bytes.
constexpr char kSignatureAlgorithm[] = "Ed";  // keys
constexpr char kPrehashedAlgorithm[] = "ED";  // signatures over the BLAKE2b-512 hash
constexpr char kScrypt[] = "Sc";
constexpr char kChecksum[] = "B2";
constexpr std::size_t kPublicBytes = 2 + 8 + 32;
constexpr std::size_t kSignatureBytes = 2 + 8 + 64;
constexpr std::size_t kSealedBytes = 8 + 64 + 32;  // key id, secret key, checksum
constexpr std::size_t kSaltBytes = crypto_pwhash_scryptsalsa208sha256_SALTBYTES;
constexpr std::size_t kSecretBytes = 2 + 2 + 2 + kSaltBytes + 8 + 8 + kSealedBytes;
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
constexpr std::size_t kCommentMax = 8192;

static_assert(sizeof(crypto_generichash_state) <= 384);
static_assert(kSaltBytes == 32);

void ready() {
    static const bool once = [] {
        if (sodium_init() < 0)
            throw SignatureError("библиотека подписей не запустилась");
        return true;
    }();
    (void)once;
}

std::vector<unsigned char> decode(std::string_view text, const char* what) {
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        throw SignatureError(std::string(what) + ": не base64");
    bytes.resize(length);
    return bytes;
}

std::string encode(const unsigned char* data, std::size_t size) {
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The file's lines without their ends.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The first line that is not a comment: a key file's key.
std::string_view keyLine(std::string_view text) {
    for (std::string_view line : linesOf(text)) {
        line = trim(line);
        if (!line.empty() && line.rfind(kUntrusted.substr(0, 9), 0) != 0)
            return line;
    }
    return {};
}

std::uint64_t loadLittle(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void storeLittle(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8)
        p[i] = static_cast<unsigned char>(v);
}

std::array<unsigned char, 32> checksumOf(const SecretKey& key) {
    std::array<unsigned char, 32> sum{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sum.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kSignatureAlgorithm), 2);
    crypto_generichash_update(&state, key.id.data(), key.id.size());
    crypto_generichash_update(&state, key.key.data(), key.key.size());
    crypto_generichash_final(&state, sum.data(), sum.size());
    return sum;
}

// The stream a password gives for sealing the key id, the key and its checksum.
void sealStream(unsigned char* stream, std::string_view password, const unsigned char* salt, std::uint64_t ops,
                std::uint64_t mem) {
    if (crypto_pwhash_scryptsalsa208sha256(stream, kSealedBytes, password.data(), password.size(), salt, ops,
                                           static_cast<std::size_t>(mem)) != 0)
        throw SignatureError("не хватило памяти, чтобы открыть ключ паролем");
}

bool allZero(const unsigned char* p, std::size_t n) {
    unsigned char acc = 0;
    for (std::size_t i = 0; i < n; ++i)
        acc |= p[i];
    return acc == 0;
}

}  // namespace

SecretKey::~SecretKey() { sodium_memzero(key.data(), key.size()); }

Hasher::Hasher() {
    ready();
    crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(state_), nullptr, 0,
                            crypto_generichash_BYTES_MAX);
}

void Hasher::update(const void* data, std::size_t size) {
    crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(state_),
                              static_cast<const unsigned char*>(data), size);
}

Hash Hasher::final() {
    Hash hash{};
    crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(state_), hash.data(), hash.size());
    return hash;
}

Hash hashFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SignatureError("не удалось открыть " + file.string() + " для проверки подписи");
    Hasher hasher;
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        hasher.update(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        throw SignatureError("не удалось прочитать " + file.string() + " для проверки подписи");
    return hasher.final();
}

std::string hashText(const Hash& hash) {
    std::string text(hash.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), hash.data(), hash.size());
    text.pop_back();
    return text;
}

std::string keyIdText(const KeyId& id) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(loadLittle(id.data())));
    return text;
}

PublicKey parsePublicKey(std::string_view text) {
    ready();
    const std::vector<unsigned char> bytes = decode(keyLine(text), "открытый ключ");
    if (bytes.size() != kPublicBytes || std::memcmp(bytes.data(), kSignatureAlgorithm, 2) != 0)
        throw SignatureError("открытый ключ не в формате minisign");
    PublicKey key;
    std::memcpy(key.id.data(), bytes.data() + 2, 8);
    std::memcpy(key.key.data(), bytes.data() + 10, 32);
    return key;
}

std::string publicKeyLine(const PublicKey& key) {
    unsigned char bytes[kPublicBytes];
    std::memcpy(bytes, kSignatureAlgorithm, 2);
    std::memcpy(bytes + 2, key.id.data(), 8);
    std::memcpy(bytes + 10, key.key.data(), 32);
    return encode(bytes, sizeof bytes);
}

std::string publicKeyFile(const PublicKey& key) {
    return std::string(kUntrusted) + "minisign public key " + keyIdText(key.id) + "\n" + publicKeyLine(key) + "\n";
}

SecretKey generateSecretKey() {
    ready();
    SecretKey key;
    unsigned char publicKey[32];
    crypto_sign_keypair(publicKey, key.key.data());
    randombytes_buf(key.id.data(), key.id.size());
    return key;
}

PublicKey publicKeyOf(const SecretKey& secret) {
    ready();
    PublicKey key;
    key.id = secret.id;
    crypto_sign_ed25519_sk_to_pk(key.key.data(), secret.key.data());
    return key;
}

bool secretKeyIsSealed(std::string_view fileText) {
    ready();
    const std::vector<unsigned char> bytes = decode(keyLine(fileText), "секретный ключ");
    return bytes.size() == kSecretBytes && std::memcmp(bytes.data() + 2, kScrypt, 2) == 0;
}

SecretKey parseSecretKey(std::string_view fileText, std::string_view password) {
    ready();
    std::vector<unsigned char> bytes = decode(keyLine(fileText), "секретный ключ");
    if (bytes.size() != kSecretBytes || std::memcmp(bytes.data(), kSignatureAlgorithm, 2) != 0 ||
        std::memcmp(bytes.data() + 4, kChecksum, 2) != 0)
        throw SignatureError("секретный ключ не в формате minisign");
    const unsigned char* salt = bytes.data() + 6;
    const std::uint64_t ops = loadLittle(salt + kSaltBytes), mem = loadLittle(salt + kSaltBytes + 8);
    unsigned char* sealed = bytes.data() + 6 + kSaltBytes + 16;
    const bool isSealed = std::memcmp(bytes.data() + 2, kScrypt, 2) == 0;
    if (!isSealed && !allZero(bytes.data() + 2, 2))
        throw SignatureError("секретный ключ не в формате minisign");
    if (isSealed) {
        // Bounds of the cost a key file may ask: scrypt's own, and no more memory than minisign's.
        if (ops > crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_SENSITIVE * 4ull ||
            mem > crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_SENSITIVE * 2ull)
            throw SignatureError("секретный ключ просит слишком дорогой разбор пароля");
        unsigned char stream[kSealedBytes];
        sealStream(stream, password, salt, ops, mem);
        for (std::size_t i = 0; i < kSealedBytes; ++i)
            sealed[i] ^= stream[i];
        sodium_memzero(stream, sizeof stream);
    }
    SecretKey key;
    std::memcpy(key.id.data(), sealed, 8);
    std::memcpy(key.key.data(), sealed + 8, 64);
    const std::array<unsigned char, 32> sum = checksumOf(key);
    // minisign leaves an unsealed key's checksum empty.
    const bool sumHolds = sodium_memcmp(sum.data(), sealed + 72, 32) == 0 || (!isSealed && allZero(sealed + 72, 32));
    sodium_memzero(bytes.data(), bytes.size());
    if (!sumHolds)
        throw SignatureError(isSealed ? "неверный пароль секретного ключа" : "секретный ключ повреждён");
    return key;
}

std::string secretKeyFile(const SecretKey& key, std::string_view password) {
    ready();
    std::vector<unsigned char> bytes(kSecretBytes, 0);
    std::memcpy(bytes.data(), kSignatureAlgorithm, 2);
    std::memcpy(bytes.data() + 4, kChecksum, 2);
    unsigned char* salt = bytes.data() + 6;
    unsigned char* sealed = salt + kSaltBytes + 16;
    std::memcpy(sealed, key.id.data(), 8);
    std::memcpy(sealed + 8, key.key.data(), 64);
    const std::array<unsigned char, 32> sum = checksumOf(key);
    std::memcpy(sealed + 72, sum.data(), 32);
    if (!password.empty()) {
        std::memcpy(bytes.data() + 2, kScrypt, 2);
        randombytes_buf(salt, kSaltBytes);
        // minisign's own cost, so either program opens the other's keys in the same time.
        const std::uint64_t ops = crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_SENSITIVE;
        const std::uint64_t mem = crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_SENSITIVE;
        storeLittle(salt + kSaltBytes, ops);
        storeLittle(salt + kSaltBytes + 8, mem);
        unsigned char stream[kSealedBytes];
        sealStream(stream, password, salt, ops, mem);
        for (std::size_t i = 0; i < kSealedBytes; ++i)
            sealed[i] ^= stream[i];
        sodium_memzero(stream, sizeof stream);
    }
    std::string text = std::string(kUntrusted) +
                       (password.empty() ? "minisign secret key, not sealed" : "minisign encrypted secret key") + "\n" +
                       encode(bytes.data(), bytes.size()) + "\n";
    sodium_memzero(bytes.data(), bytes.size());
    return text;
}

Signature parseSignature(std::string_view text) {
    ready();
    if (text.size() > 4 * kCommentMax)
        throw SignatureError("файл подписи слишком велик");
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.size() < 4 || lines[0].rfind(kUntrusted, 0) != 0 || lines[2].rfind(kTrusted, 0) != 0)
        throw SignatureError("файл подписи не в формате minisign");
    Signature s;
    s.untrustedComment = std::string(lines[0].substr(kUntrusted.size()));
    const std::vector<unsigned char> first = decode(trim(lines[1]), "подпись");
    if (first.size() != kSignatureBytes)
        throw SignatureError("подпись не в формате minisign");
    // The legacy "Ed" signs the whole file, which the board would have to hold in memory.
    if (std::memcmp(first.data(), kPrehashedAlgorithm, 2) != 0)
        throw SignatureError("подпись не по хэшу файла (minisign без -H? нужна подпись minisign 0.10 и новее)");
    std::memcpy(s.id.data(), first.data() + 2, 8);
    std::memcpy(s.signature.data(), first.data() + 10, 64);
    s.trustedComment = std::string(lines[2].substr(kTrusted.size()));
    const std::vector<unsigned char> global = decode(trim(lines[3]), "подпись комментария");
    if (global.size() != 64)
        throw SignatureError("подпись комментария не в формате minisign");
    std::memcpy(s.global.data(), global.data(), 64);
    return s;
}

std::string signatureFile(const Signature& s) {
    unsigned char first[kSignatureBytes];
    std::memcpy(first, kPrehashedAlgorithm, 2);
    std::memcpy(first + 2, s.id.data(), 8);
    std::memcpy(first + 10, s.signature.data(), 64);
    return std::string(kUntrusted) + s.untrustedComment + "\n" + encode(first, sizeof first) + "\n" +
           std::string(kTrusted) + s.trustedComment + "\n" + encode(s.global.data(), s.global.size()) + "\n";
}

namespace {

std::vector<unsigned char> globalMessage(const Signature& s) {
    std::vector<unsigned char> message(s.signature.begin(), s.signature.end());
    message.insert(message.end(), s.trustedComment.begin(), s.trustedComment.end());
    return message;
}

}  // namespace

Signature signHash(const SecretKey& key, const Hash& hash, std::string trustedComment, std::string untrustedComment) {
    ready();
    if (trustedComment.find_first_of("\r\n") != std::string::npos ||
        untrustedComment.find_first_of("\r\n") != std::string::npos)
        throw SignatureError("комментарий подписи — одна строка");
    Signature s;
    s.id = key.id;
    s.untrustedComment = std::move(untrustedComment);
    s.trustedComment = std::move(trustedComment);
    crypto_sign_detached(s.signature.data(), nullptr, hash.data(), hash.size(), key.key.data());
    const std::vector<unsigned char> message = globalMessage(s);
    crypto_sign_detached(s.global.data(), nullptr, message.data(), message.size(), key.key.data());
    return s;
}

void verifyComment(const PublicKey& key, const Signature& s) {
    ready();
    if (s.id != key.id)
        throw SignatureError("подписано другим ключом: " + keyIdText(s.id) + ", а ключ табло — " + keyIdText(key.id));
    const std::vector<unsigned char> message = globalMessage(s);
    if (crypto_sign_verify_detached(s.global.data(), message.data(), message.size(), key.key.data()) != 0)
        throw SignatureError("доверенный комментарий подписи изменён");
}

void verify(const PublicKey& key, const Signature& s, const Hash& hash) {
    ready();
    if (s.id != key.id)
        throw SignatureError("подписано другим ключом: " + keyIdText(s.id) + ", а ключ табло — " + keyIdText(key.id));
    if (crypto_sign_verify_detached(s.signature.data(), hash.data(), hash.size(), key.key.data()) != 0)
        throw SignatureError("подпись не сходится с файлом");
    verifyComment(key, s);
}

std::optional<std::string> commentField(std::string_view comment, std::string_view name) {
    while (!comment.empty()) {
        const std::size_t start = comment.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        comment.remove_prefix(start);
        const std::size_t end = comment.find_first_of(" \t");
        const std::string_view field = comment.substr(0, end);
        if (field.size() > name.size() && field.substr(0, name.size()) == name && field[name.size()] == ':')
            return std::string(field.substr(name.size() + 1));
        if (end == std::string_view::npos)
            break;
        comment.remove_prefix(end);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> commentNumber(std::string_view comment, std::string_view name) {
    const std::optional<std::string> text = commentField(comment, name);
    if (!text || text->empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

}  // namespace sign
