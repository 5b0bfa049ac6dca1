#pragma once
// Small catalogues written by our own writer inside a test: the six tables of the
// schema with just the rows a test needs.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/jet/Writer.h"
#include "schema/CatalogueSchema.h"

namespace fixture {

inline jet::Value text(const char* s) { return std::string(s); }
inline jet::Value text(const QString& s) { return s.toStdString(); }
inline jet::Value whole(std::int64_t v) { return v; }
inline jet::Value money(double amount) { return jet::Currency{std::llround(amount * 10000)}; }
inline jet::Value none() { return jet::Value{}; }
inline jet::Value date(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    // Days since 1899-12-30 plus the fraction of the day.
    const std::int64_t days = QDate(1899, 12, 30).daysTo(QDate(y, m, d));
    return jet::DateTime{double(days) + (h * 3600 + min * 60 + s) / 86400.0};
}

struct Catalogue {
    std::vector<jet::TableData> tables = schema::catalogueSchema();

    jet::TableData& table(const char* name) {
        for (auto& t : tables)
            if (t.name == name)
                return t;
        throw std::runtime_error(std::string("no table ") + name);
    }
    const jet::TableData& table(const char* name) const { return const_cast<Catalogue*>(this)->table(name); }
    // The column of `t` named `name`; -1 when it has none.
    static int column(const jet::TableData& t, const QString& name) {
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            if (QString::fromStdString(t.columns[c].name) == name)
                return int(c);
        return -1;
    }
    Catalogue& add(const char* name, jet::Row row) {
        table(name).rows.push_back(std::move(row));
        return *this;
    }
    // A row of `name` with the cells named by their columns, every other cell null.
    using Cells = std::initializer_list<std::pair<const char*, jet::Value>>;
    Catalogue& addCells(const char* name, Cells cells) {
        jet::TableData& t = table(name);
        jet::Row row(t.columns.size());
        for (const auto& [columnName, value] : cells) {
            const int c = column(t, QString::fromUtf8(columnName));
            if (c < 0)
                throw std::runtime_error(std::string("no column ") + columnName + " in " + name);
            row[std::size_t(c)] = value;
        }
        return add(name, std::move(row));
    }
    // An organisation: code, name, activity (the rest blank).
    Catalogue& org(std::int64_t code, jet::Value name, jet::Value activity) {
        return add(schema::org::table, {whole(code), text("41-00-00"), std::move(name), none(), text("Ленина"),
                                        text("1"), none(), none(), std::move(activity), none()});
    }
    Catalogue& service(std::int64_t code, std::int64_t org, const char* name, jet::Value price) {
        return add(schema::servicePrice::table,
                   {whole(code), whole(org), text(name), none(), std::move(price), none()});
    }
    void write(const QString& file, const std::string& password) const {
        QDir().mkpath(QFileInfo(file).absolutePath());
        jet::WriteOptions options;
        options.password = password;
        options.created = jet::DateTime{40603};
        jet::writeDatabase(std::filesystem::path(file.toStdU16String()), tables, options);
    }
};

// A few rows in every table, for tests that need a board that starts.
inline Catalogue smallCatalogue() {
    Catalogue c;
    c.org(1, text("Аптека «Здоровье»"), text("лекарства")).org(2, text("Ёлочка"), text("Ёлки и игрушки"));
    c.service(1, 1, "Витамины", money(120.5)).service(2, 2, "Ель", money(2500));
    c.add(schema::ob::table, {whole(1), text("Продам"), text("Велосипед"), text("Иван"), text("Ленина, 1"),
                              text("41-00-01"), date(2011, 3, 1), text("Почти новый")});
    c.add(schema::crossing::table,
          {whole(1), text("Книга"), text("Мира, 2"), text("41-00-02"), none(), text("Детектив")});
    c.add(schema::friends::table, {whole(1), text("Друг"), text("Другу"), none(), none(), none()});
    c.add(schema::routes::table, {whole(1), text("№1"), text("6:00 7:00"), text("6:30 7:30"), text("ежедневно")});
    return c;
}

// A temporary working directory holding data/fbase.mdb, current while it lives.
class WorkingDirectory {
public:
    WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString catalogue() const { return dir_.filePath(QStringLiteral("data/fbase.mdb")); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

}  // namespace fixture
