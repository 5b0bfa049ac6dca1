#pragma once
// A fresh directory per test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace fbase::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("vestograd-tools-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `content` to a file under the directory; `name` is UTF-8.
    std::filesystem::path write(const std::string& name, const std::string& content) const {
        const auto file = path_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::filesystem::path path_;
};

// The header of each table's source file as fbase-build requires it: every
// column, the counter "Код" left to the build.
inline const std::map<std::string, std::string>& sourceHeaders() {
    static const std::map<std::string, std::string> headers = {
        {"Ob", "Категория,Тема,Контактное лицо,Адрес,Телефон,Дата,Описание"},
        {"org",
         "Телефон,Организация,Центр/База/Рынок,Улица,Дом,Официальный сайт,Электронная почта,Деятельность,"
         "Дополнительно"},
        {"ServicePrice", "Связное,Услуга,Товар,Стоимость,Дополнительно"},
        {"BookThingCrossing", "Код,Наименование,Адрес,Телефон,Электронный ящик,Характеристика"},
        {"100Друзей", "Код,Тымне,Ятебе,Телефон,Электронный ящик,Skype"},
        {"МУПАТП", "НазваниеМаршрута,ГЭС,А/ст Падун,График работы"},
    };
    return headers;
}

// A complete source folder `folder` under `dir`: `given` tables with their own
// text, every other one empty (its header alone).
inline void writeSources(const TempDir& dir, const std::string& folder,
                         const std::map<std::string, std::string>& given = {}) {
    for (const auto& [table, header] : sourceHeaders()) {
        const auto it = given.find(table);
        dir.write(folder + "/" + table + ".csv", it != given.end() ? it->second : header + "\r\n");
    }
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fbase::test
