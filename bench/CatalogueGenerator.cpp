#include "CatalogueGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/jet/Writer.h"
#include "tools/CatalogueSource.h"
#include "tools/Csv.h"

namespace bench {

namespace {

const std::vector<std::string> kKinds = {"ООО",        "ИП",    "АО",        "Магазин", "Салон",  "Кафе", "Студия",
                                         "Мастерская", "Центр", "Агентство", "Клиника", "Ателье", "Бюро", "Компания"};
const std::vector<std::string> kNames = {"Ангара",     "Тайга",     "Кедр",           "Сибирь", "Байкал",  "Падун",
                                         "Энергия",    "Северянка", "Братчанка",      "Луч",    "Родник",  "Медведь",
                                         "Соболь",     "Орион",     "Гидростроитель", "Жемчуг", "Каравай", "Снежинка",
                                         "Флора",      "Лидер",     "Мастер",         "Уют",    "Вектор",  "Сфера",
                                         "Д'Артаньян", "Ёлочка",    "Огонёк",         "Радуга", "Омуль",   "Рассвет"};
const std::vector<std::string> kActivities = {"ремонт бытовой техники",
                                              "продажа строительных материалов",
                                              "парикмахерские услуги",
                                              "грузоперевозки",
                                              "общественное питание",
                                              "стоматология",
                                              "юридические услуги",
                                              "ремонт автомобилей",
                                              "продукты питания",
                                              "мебель на заказ",
                                              "туризм и отдых",
                                              "обучение и курсы",
                                              "полиграфия",
                                              "страхование",
                                              "аптека",
                                              "ветеринарные услуги",
                                              "фитнес и спорт",
                                              "цветы и подарки",
                                              "сотовая связь",
                                              "химчистка и прачечная"};
const std::vector<std::string> kStreets = {
    "проспект Ленина", "улица Мира",     "улица Кирова",        "улица Советская",       "улица Депутатская",
    "улица Янгеля",    "улица Крупской", "улица Рябикова",      "улица Гидростроителей", "улица Комсомольская",
    "улица Южная",     "улица Пихтовая", "бульвар Космонавтов", "улица Коммунальная",    "улица Наймушина"};
const std::vector<std::string> kCentres = {"ТЦ «Тайга»", "ТЦ «Сибирь»", "Рынок «Центральный»", "База «Снабженец»"};
const std::vector<std::string> kServices = {"Консультация",
                                            "Диагностика",
                                            "Замена масла",
                                            "Стрижка",
                                            "Доставка по городу",
                                            "Установка",
                                            "Ремонт",
                                            "Чистка",
                                            "Пошив",
                                            "Обучение, месяц",
                                            "Выезд мастера",
                                            "Фотосессия",
                                            "Перевод, страница",
                                            "Монтаж"};
const std::vector<std::string> kGoods = {"Цемент М500, мешок 50 кг",
                                         "Хлеб «Бородинский»",
                                         "Омуль копчёный",
                                         "Краска фасадная, 14 кг",
                                         "Флешка 32 ГБ",
                                         "Тетрадь 48 листов",
                                         "Смеситель для кухни",
                                         "Пельмени сибирские, 1 кг",
                                         "Брус 150×150, 6 м"};
const std::vector<std::string> kCategories = {"Продам",           "Куплю",      "Сдам", "Сниму", "Услуги", "Работа",
                                              "Потери и находки", "Отдам даром"};
const std::vector<std::string> kWords = {"в",        "хорошем",   "состоянии", "недорого",  "срочно",  "самовывоз",
                                         "доставка", "звоните",   "вечером",   "торг",      "уместен", "новый",
                                         "б/у",      "гараж",     "квартира",  "Энергетик", "Падун",   "центр",
                                         "рядом",    "остановка", "ГЭС",       "зимние",    "шины",    "лодка",
                                         "мотор",    "детская",   "коляска",   "документы", "готовы",  "оплата"};
const std::vector<std::string> kPeople = {"Ирина",  "Сергей Петрович",  "Ольга",   "Андрей",  "Наталья",
                                          "Виктор", "Елена Викторовна", "Дмитрий", "Татьяна", "Николай",
                                          "Людмила"};

class Writer {
public:
    Writer(const std::filesystem::path& dir, const std::string& table, std::initializer_list<const char*> header)
        : out_(dir / fbase::tableFileName(table), std::ios::binary) {
        bool first = true;
        for (const char* h : header) {
            if (!first)
                buf_ += ',';
            buf_ += h;
            first = false;
        }
        buf_ += fbase::kCsvLineEnd;
    }
    ~Writer() { out_ << buf_; }
    void text(const std::string& s) { field(s, true); }
    void plain(const std::string& s) { field(s, false); }
    void null() { field({}, false); }
    void end() {
        buf_ += fbase::kCsvLineEnd;
        first_ = true;
        if (buf_.size() > (1u << 20)) {
            out_ << buf_;
            buf_.clear();
        }
    }

private:
    void field(const std::string& s, bool quoted) {
        if (!first_)
            buf_ += ',';
        first_ = false;
        fbase::appendCsvField(buf_, s, quoted);
    }
    std::ofstream out_;
    std::string buf_;
    bool first_ = true;
};

}  // namespace

CatalogueSize scaledTo(int organisations) {
    const CatalogueSize base;
    const auto scaled = [&](int n) {
        return std::max(1, int(std::llround(double(n) * organisations / base.organisations)));
    };
    return {organisations,          scaled(base.services), scaled(base.ads),
            scaled(base.crossings), scaled(base.friends),  scaled(base.routes)};
}

CatalogueSize benchSize() {
    const char* n = std::getenv("VESTOGRAD_BENCH_ORGANISATIONS");
    return n && *n ? scaledTo(std::max(1, std::atoi(n))) : CatalogueSize{};
}

void writeCatalogueSources(const std::filesystem::path& dir, const CatalogueSize& size, unsigned seed) {
    std::filesystem::create_directories(dir);
    std::mt19937 gen(seed);
    auto pick = [&](const std::vector<std::string>& v) -> const std::string& { return v[gen() % v.size()]; };
    auto number = [&](int lo, int hi) { return std::to_string(lo + static_cast<int>(gen() % (hi - lo + 1))); };
    auto two = [&]() {
        const unsigned n = gen() % 100;
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    auto phone = [&]() { return number(40, 49) + "-" + two() + "-" + two(); };
    auto mobile = [&]() { return "8-9" + two() + "-" + number(100, 999) + "-" + two() + "-" + two(); };
    auto sentence = [&](int words) {
        std::string s;
        for (int i = 0; i < words; ++i)
            s += (i ? " " : "") + pick(kWords);
        return s + ".";
    };

    {
        Writer w(dir, "org",
                 {"Телефон", "Организация", "Центр/База/Рынок", "Улица", "Дом", "Официальный сайт", "Электронная почта",
                  "Деятельность", "Дополнительно"});
        for (int i = 0; i < size.organisations; ++i) {
            const std::string site = "org" + std::to_string(i) + ".example";
            w.text(phone());
            w.text(pick(kKinds) + " «" + pick(kNames) + "»" + (gen() % 3 == 0 ? " " + std::to_string(i) : ""));
            if (gen() % 4 == 0)
                w.text(pick(kCentres));
            else
                w.null();
            w.text(pick(kStreets));
            w.text(number(1, 150) + (gen() % 5 == 0 ? "а" : ""));
            if (gen() % 2)
                w.text(site);
            else
                w.null();
            if (gen() % 3)
                w.text("info@" + site);
            else
                w.null();
            w.text(pick(kActivities) + ", " + pick(kActivities));
            if (gen() % 3 == 0)
                w.text("Без выходных");
            else
                w.null();
            w.end();
        }
    }
    {
        Writer w(dir, "ServicePrice", {"Связное", "Услуга", "Товар", "Стоимость", "Дополнительно"});
        for (int i = 0; i < size.services; ++i) {
            w.plain(number(1, size.organisations));
            const bool goods = gen() % 3 == 0;
            if (goods)
                w.null();
            else
                w.text(pick(kServices));
            if (goods)
                w.text(pick(kGoods));
            else
                w.null();
            w.plain(number(0, 50000) + "." + two());
            if (gen() % 4 == 0)
                w.text(sentence(3));
            else
                w.null();
            w.end();
        }
    }
    {
        Writer w(dir, "Ob", {"Категория", "Тема", "Контактное лицо", "Адрес", "Телефон", "Дата", "Описание"});
        for (int i = 0; i < size.ads; ++i) {
            w.text(pick(kCategories));
            w.text(sentence(3));
            w.text(pick(kPeople));
            w.text(pick(kStreets) + ", " + number(1, 150));
            w.text(mobile());
            std::string date =
                "20" + number(10, 24) + "-" + (gen() % 2 ? "0" + number(1, 9) : number(10, 12)) + "-" + number(10, 28);
            if (gen() % 2)
                date += " " + number(10, 23) + ":" + number(10, 59);
            w.plain(date);
            w.text(sentence(8 + static_cast<int>(gen() % 20)));
            w.end();
        }
    }
    {
        Writer w(dir, "BookThingCrossing",
                 {"Код", "Наименование", "Адрес", "Телефон", "Электронный ящик", "Характеристика"});
        for (int i = 1; i <= size.crossings; ++i) {
            w.plain(std::to_string(i));
            w.text(pick(kGoods));
            w.text(pick(kStreets) + ", " + number(1, 150));
            w.text(mobile());
            if (gen() % 2)
                w.text("user" + std::to_string(i) + "@mail.example");
            else
                w.null();
            w.text(sentence(6));
            w.end();
        }
    }
    {
        Writer w(dir, "100Друзей", {"Код", "Тымне", "Ятебе", "Телефон", "Электронный ящик", "Skype"});
        for (int i = 1; i <= size.friends; ++i) {
            w.plain(std::to_string(i));
            w.text(pick(kServices));
            w.text(pick(kGoods));
            w.text(mobile());
            if (gen() % 2)
                w.text("friend" + std::to_string(i) + "@mail.example");
            else
                w.null();
            if (gen() % 2)
                w.text("friend.skype." + std::to_string(i));
            else
                w.null();
            w.end();
        }
    }
    {
        Writer w(dir, "МУПАТП", {"НазваниеМаршрута", "ГЭС", "А/ст Падун", "График работы"});
        for (int i = 1; i <= size.routes; ++i) {
            std::string ges, padun;
            auto clock = [](int minutes) {
                const int m = minutes % 60;
                return std::to_string(minutes / 60) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
            };
            for (int t = 6 * 60 + static_cast<int>(gen() % 30); t < 21 * 60; t += 30 + static_cast<int>(gen() % 90)) {
                ges += (ges.empty() ? "" : ", ") + clock(t);
                padun += (padun.empty() ? "" : ", ") + clock(t + 35);
            }
            w.text("Маршрут № " + std::to_string(i));
            w.text(ges);
            w.text(padun);
            w.text(gen() % 2 ? "ежедневно" : "по будням");
            w.end();
        }
    }
}

std::filesystem::path ensureCatalogue(const std::filesystem::path& data, const std::string& password) {
    const auto sources = data / "sources";
    const auto file = data / "catalogue.mdb";
    if (!std::filesystem::exists(sources / "org.csv")) {
        std::cerr << "generating the sources in " << sources << "\n";
        writeCatalogueSources(sources, benchSize());
    }
    if (!std::filesystem::exists(file)) {
        std::cerr << "building " << file << "\n";
        jet::writeDatabase(file, fbase::readCatalogueSources(sources), jet::WriteOptions{password});
    }
    return file;
}

}  // namespace bench
