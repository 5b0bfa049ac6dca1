#include "Signing.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "CommandLine.h"
#include "platform/jet/FileSync.h"
#include "platform/sign/Minisign.h"

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

namespace fbase {

namespace {

std::string readFile(const std::filesystem::path& file, const char* what) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    if (!in || in.bad())
        throw std::runtime_error(std::string("не удалось прочитать ") + what + " " + displayPath(file));
    return std::move(content).str();
}

std::string firstLine(std::string text) {
    text.resize(std::min(text.size(), text.find('\n')));
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

#ifndef _WIN32
// One line from the terminal, not echoed; from /dev/tty so a pipe on standard input is no password.
std::optional<std::string> askTerminal(const char* prompt) {
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    termios saved{};
    const bool isTty = tcgetattr(fileno(tty), &saved) == 0;
    if (isTty) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
    std::fputs(prompt, tty);
    std::fflush(tty);
    std::string line;
    for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';)
        line.push_back(static_cast<char>(c));
    if (isTty)
        tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    std::fputs("\n", tty);
    std::fclose(tty);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
#else
std::optional<std::string> askTerminal(const char*) { return std::nullopt; }
#endif

std::string passwordFrom(const KeyPassword& password, bool twice) {
    if (password.file)
        return firstLine(readFile(*password.file, "файл пароля ключа"));
    const auto first = askTerminal("Пароль ключа: ");
    if (!first)
        throw std::runtime_error("пароль ключа взять неоткуда: нет терминала; укажите --key-password-file ФАЙЛ");
    if (twice && askTerminal("Ещё раз: ").value_or("") != *first)
        throw std::runtime_error("пароли не совпали");
    return *first;
}

// Written beside `target` and renamed over it once on the disk: the old file or the new one.
void writeWhole(const std::filesystem::path& target, const std::string& text, bool replace) {
    std::error_code ec;
    if (!replace && std::filesystem::exists(target, ec))
        throw std::runtime_error(displayPath(target) + " уже есть; он не заменяется");
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            throw std::runtime_error("не удалось записать " + displayPath(target));
        }
    }
    jet::syncFile(temporary);
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("не удалось записать " + displayPath(target) + ": " + ec.message());
    }
}

}  // namespace

struct Signer::Key {
    sign::SecretKey secret;
};

std::filesystem::path publicKeyPath(const std::filesystem::path& secretKey) {
    std::filesystem::path p = secretKey;
    if (p.extension() == ".key")
        return p.replace_extension(".pub");
    p += ".pub";
    return p;
}

std::filesystem::path signaturePath(const std::filesystem::path& catalogue) {
    std::filesystem::path p = catalogue;
    p += ".minisig";
    return p;
}

std::string trustedComment(std::uintmax_t size, std::time_t built, std::uint64_t sequence, const std::string& hash) {
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &built);
#else
    gmtime_r(&built, &utc);
#endif
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return "size:" + std::to_string(size) + " built:" + when + " sequence:" + std::to_string(sequence) +
           " blake2b:" + hash;
}

std::string makeKeyPair(const std::filesystem::path& secretKey, const KeyPassword& password) {
    const std::filesystem::path publicKey = publicKeyPath(secretKey);
    std::error_code ec;
    for (const auto& p : {secretKey, publicKey})
        if (std::filesystem::exists(p, ec))
            throw std::runtime_error(displayPath(p) + " уже есть; он не заменяется");
    const std::string pass = password.none ? std::string() : passwordFrom(password, !password.file);
    if (!password.none && pass.empty())
        throw std::runtime_error("пароль ключа пуст; без пароля — --no-key-password");
    const sign::SecretKey key = sign::generateSecretKey();
    writeWhole(secretKey, sign::secretKeyFile(key, pass), false);
    std::filesystem::permissions(secretKey, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ec);
    const sign::PublicKey pub = sign::publicKeyOf(key);
    writeWhole(publicKey, sign::publicKeyFile(pub), false);
    return sign::publicKeyLine(pub);
}

Signer::Signer(const std::filesystem::path& secretKey, const KeyPassword& password) : key_(new Key) {
    try {
        const std::string text = readFile(secretKey, "секретный ключ");
        const std::string pass = sign::secretKeyIsSealed(text) ? passwordFrom(password, false) : std::string();
        key_->secret = sign::parseSecretKey(text, pass);
    } catch (const sign::SignatureError& e) {
        delete key_;
        throw std::runtime_error(displayPath(secretKey) + ": " + e.what());
    } catch (...) {
        delete key_;
        throw;
    }
}

Signer::~Signer() { delete key_; }

void Signer::sign(const std::filesystem::path& catalogue, std::time_t built,
                  std::optional<std::uint64_t> sequence) const {
    const std::uintmax_t size = std::filesystem::file_size(catalogue);
    const sign::Hash hash = sign::hashFile(catalogue);
    const sign::Signature s = sign::signHash(
        key_->secret, hash,
        trustedComment(size, built, sequence.value_or(static_cast<std::uint64_t>(built)), sign::hashText(hash)),
        "signature from fbase-build, key " + sign::keyIdText(key_->secret.id));
    writeWhole(signaturePath(catalogue), sign::signatureFile(s), true);
}

}  // namespace fbase
