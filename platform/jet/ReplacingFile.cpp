#include "ReplacingFile.h"

#include "FileOwner.h"
#include "FileSync.h"

#include <cerrno>
#include <random>
#include <system_error>

namespace jet {
namespace {

std::string u8(const std::filesystem::path& p) { return reinterpret_cast<const char*>(p.u8string().c_str()); }

constexpr char temporaryMark[] = ".tmp";

// The target's name, the mark and digits: only names this class makes.
bool isTemporaryOf(const std::filesystem::path& name, const std::filesystem::path& target) {
    const std::u8string n = name.u8string();
    const std::u8string prefix = target.filename().u8string() + u8".tmp";
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < n.size(); ++i)
        if (n[i] < u8'0' || n[i] > u8'9')
            return false;
    return true;
}

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target,
                             const std::function<void(const std::filesystem::path&)>& naming)
    : target_(std::move(target)) {
    // A symlink stays one: its target is what gets replaced, and the temporary file sits beside that.
    std::error_code linkError;
    if (std::filesystem::is_symlink(target_, linkError)) {
        auto resolved = std::filesystem::weakly_canonical(target_, linkError);
        if (!linkError)
            target_ = std::move(resolved);
    }
    std::random_device rd;
    const auto dir = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    for (int attempt = 0; attempt < 16 && temp_.empty(); ++attempt) {
        auto name = target_.filename();
        name += temporaryMark + std::to_string(rd() % 1000000);
        ec.clear();
        if (!std::filesystem::exists(dir / name, ec) && !ec)
            temp_ = dir / name;
    }
    if (temp_.empty())
        throw Error("Не удалось выбрать имя временного файла рядом с «" + u8(target_) + "»" +
                    (ec ? ": " + ec.message() : std::string()));
    if (naming)
        naming(temp_);
    errno = 0;
    out_.open(temp_, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out_) {
        // The stream keeps no reason; the open that failed left it in errno.
        const int reason = errno;
        const auto t = temp_;
        temp_.clear();
        if (!std::filesystem::exists(dir, ec) && !ec)
            throw Error("Не удалось создать временный файл «" + u8(t) + "»: папки «" + u8(dir) + "» нет");
        throw Error("Не удалось создать временный файл «" + u8(t) + "»" +
                    (reason ? ": " + std::generic_category().message(reason) : std::string()));
    }
}

ReplacingFile::~ReplacingFile() {
    if (committed_ || temp_.empty())
        return;
    out_.close();
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

void ReplacingFile::writeAt(std::uint64_t offset, ByteSpan bytes) {
    out_.seekp(static_cast<std::streamoff>(offset));
    out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out_)
        throw Error("Запись во временный файл «" + u8(temp_) + "» не удалась (нет места на диске?)");
}

void ReplacingFile::close() {
    if (closed_)
        return;
    out_.flush();
    out_.close();
    if (!out_)
        throw Error("Запись во временный файл «" + u8(temp_) + "» не удалась (нет места на диске?)");
    // On the disk before it takes the target's name, so a power cut leaves the old file or the whole new one.
    syncFile(temp_);
    closed_ = true;
}

void ReplacingFile::commit() {
    close();
    // An operator's choice of rights for the file outlives the file.
    takeModeAndOwner(temp_, target_);
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec)
        throw Error("Не удалось поставить новый файл на место «" + u8(target_) + "»: " + ec.message());
    committed_ = true;
    syncDirectory(target_.has_parent_path() ? target_.parent_path() : std::filesystem::path("."));
}

void ReplacingFile::removeLeftovers(const std::filesystem::path& target) noexcept {
    const auto dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (isTemporaryOf(it->path().filename(), target) && it->is_regular_file(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace jet
