// The settings: build defaults and vestograd.ini in the working directory.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/settings/Settings.h"
#include "tests/Catalogue.h"
#include "tests/QtTestMain.h"
#include "tests/SettingsFile.h"
#include "tests/StandardError.h"

namespace {

// Runs an operator tool in the current directory, where it reads vestograd.ini.
int runTool(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return p.exitCode();
}

const QString kPassword = QStringLiteral(" Тай;на, \"42\" ");

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void withoutAFileTheBuildDefaultsHold() {
        QTemporaryDir dir;
        const settings::Settings s = settings::Settings::load(dir.path());
        const settings::Settings d = settings::Settings::defaults();
        QCOMPARE(s.DatabasePassword, d.DatabasePassword);
        QCOMPARE(s.UpdateServerUrl, d.UpdateServerUrl);
        QCOMPARE(s.WebsiteUrl, d.WebsiteUrl);
        QCOMPARE(s.AdDeskPhone, d.AdDeskPhone);
        QVERIFY(!d.DatabasePassword.isEmpty() && !d.UpdateServerUrl.isEmpty());
    }

    void theFileOverridesOnlyTheKeysItHas() {
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(), "[General]\nWebsiteUrl=https://example.org/news\nAdDeskPhone=33-44-55\n");
        const settings::Settings s = settings::Settings::load(dir.path());
        QCOMPARE(s.WebsiteUrl, QStringLiteral("https://example.org/news"));
        QCOMPARE(s.AdDeskPhone, QStringLiteral("33-44-55"));
        QCOMPARE(s.DatabasePassword, settings::Settings::defaults().DatabasePassword);
        QCOMPARE(s.UpdateServerUrl, settings::Settings::defaults().UpdateServerUrl);
    }

    // Only a whole number of seconds above 0 turns the return to the main screen on; anything
    // else leaves it off, and neither reader fails over it.
    void idleReturnSecondsIsOnlyAWholeNumberAboveZero_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("seconds");
        QTest::newRow("absent") << QByteArray("WebsiteUrl=x") << 0;
        QTest::newRow("plain") << QByteArray("IdleReturnSeconds=90") << 90;
        QTest::newRow("spaced") << QByteArray("IdleReturnSeconds =  45  ") << 45;
        QTest::newRow("quoted") << QByteArray("IdleReturnSeconds=\"120\"") << 120;
        QTest::newRow("zero") << QByteArray("IdleReturnSeconds=0") << 0;
        QTest::newRow("negative") << QByteArray("IdleReturnSeconds=-30") << 0;
        QTest::newRow("empty") << QByteArray("IdleReturnSeconds=") << 0;
        QTest::newRow("word") << QByteArray("IdleReturnSeconds=две минуты") << 0;
        QTest::newRow("with a unit") << QByteArray("IdleReturnSeconds=60s") << 0;
        QTest::newRow("fraction") << QByteArray("IdleReturnSeconds=1.5") << 0;
        QTest::newRow("a list") << QByteArray("IdleReturnSeconds=60,120") << 0;
        QTest::newRow("beyond int") << QByteArray("IdleReturnSeconds=99999999999") << 0;
        QTest::newRow("in another section") << QByteArray("[Board]\nIdleReturnSeconds=60") << 0;
    }
    void idleReturnSecondsIsOnlyAWholeNumberAboveZero() {
        QFETCH(QByteArray, line);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(), "[General]\nAdDeskPhone=33-44-55\n" + line + "\n");
        QCOMPARE(settings::Settings::defaults().IdleReturnSeconds, 0);
        QCOMPARE(settings::Settings::load(dir.path()).IdleReturnSeconds, seconds);
        const settings::Settings strict = settings::Settings::read(dir.path());
        QCOMPARE(strict.IdleReturnSeconds, seconds);
        QCOMPARE(strict.AdDeskPhone, QStringLiteral("33-44-55"));
    }

    // The refresh interval: a whole number of minutes; anything else is once a run, and named.
    void updateIntervalMinutesIsAWholeNumberOrOnceARun_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("named");
        QTest::newRow("absent") << QByteArray("WebsiteUrl=http://x.ru") << 0 << false;
        QTest::newRow("an hour") << QByteArray("UpdateIntervalMinutes=60") << 60 << false;
        QTest::newRow("spaced") << QByteArray("UpdateIntervalMinutes = 15 ") << 15 << false;
        QTest::newRow("zero") << QByteArray("UpdateIntervalMinutes=0") << 0 << false;
        QTest::newRow("negative") << QByteArray("UpdateIntervalMinutes=-5") << 0 << true;
        QTest::newRow("with a unit") << QByteArray("UpdateIntervalMinutes=60m") << 0 << true;
        QTest::newRow("fraction") << QByteArray("UpdateIntervalMinutes=0.5") << 0 << true;
        QTest::newRow("a list") << QByteArray("UpdateIntervalMinutes=5,10") << 0 << true;
    }
    void updateIntervalMinutesIsAWholeNumberOrOnceARun() {
        QFETCH(QByteArray, line);
        QFETCH(int, minutes);
        QFETCH(bool, named);
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(), "[General]\n" + line + "\n");
        QCOMPARE(settings::Settings::defaults().UpdateIntervalMinutes, 0);
        QStringList report;
        const settings::Settings s = settings::Settings::load(dir.path(), [&](const QString& l) { report << l; });
        QCOMPARE(s.UpdateIntervalMinutes, minutes);
        QCOMPARE(!report.isEmpty(), named);
        if (named)
            QVERIFY2(report.join(u'\n').contains(QStringLiteral("UpdateIntervalMinutes")),
                     qPrintable(report.join(u'\n')));
    }

    // A value the board cannot use keeps the default and says so in one line of the operator's
    // log, naming the key and what is used instead; a file the board can use says nothing.
    void eachValueTheBoardCannotUseIsNamedOnStandardError_data() {
        const settings::Settings d = settings::Settings::defaults();
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("said");  // after "<file>: "; empty: nothing is said
        QTest::newRow("every setting usable")
            << QByteArray(
                   "DatabasePassword=\"a, b\"\nUpdateServerUrl=HTTPS://u.example:8443/fbase.mdb\n"
                   "WebsiteUrl=http://w.example/\nAdDeskPhone=\nIdleReturnSeconds=0\n"
                   "OnScreenKeyboard=false\nKiosk=1\nKioskScale=1.5\n; Unknown=1\n"
                   "SearchYoAsYe=0\nCategoryTiles=true\n[Categories]\nRestaurants=пицц, суши\nCinemas=\"кино\"\n")
            << QString();
        QTest::newRow("yo as ye yes") << QByteArray("SearchYoAsYe=да")
                                      << "SearchYoAsYe=да — нужно 0 или 1; взято 1: ё и е при поиске — одна буква";
        QTest::newRow("tiles yes") << QByteArray("CategoryTiles=yes")
                                   << "CategoryTiles=yes — нужно 0 или 1; взято 0: плитки категорий ничего не ищут";
        QTest::newRow("an unknown category")
            << QByteArray("[Categories]\nSaunas=саун")
            << "«Categories/Saunas» — неизвестная категория (известны " +
                   settings::Settings::categoryKeys().join(QStringLiteral(", ")) + "); не используется";
        QTest::newRow("a category without words")
            << QByteArray("[Categories]\nMuseums=\" , \"")
            << QStringLiteral(
                   "«Categories/Museums» — нет ни одного слова; взяты слова по умолчанию: музе, галере, выставк");
        QTest::newRow("keyboard yes") << QByteArray("OnScreenKeyboard=yes")
                                      << "OnScreenKeyboard=yes — нужно 0 или 1; взято 0: экранной клавиатуры нет";
        QTest::newRow("keyboard empty") << QByteArray("OnScreenKeyboard=")
                                        << "OnScreenKeyboard= — нужно 0 или 1; взято 0: экранной клавиатуры нет";
        QTest::newRow("idle negative") << QByteArray("IdleReturnSeconds=-5")
                                       << "IdleReturnSeconds=-5 — не целое число секунд больше 0; взято 0: возврат "
                                          "на главный экран выключен";
        QTest::newRow("idle with a unit") << QByteArray("IdleReturnSeconds=60s")
                                          << "IdleReturnSeconds=60s — не целое число секунд больше 0; взято 0: "
                                             "возврат на главный экран выключен";
        QTest::newRow("idle a list") << QByteArray("IdleReturnSeconds=60,120")
                                     << "IdleReturnSeconds — не целое число секунд больше 0; взято 0: возврат на "
                                        "главный экран выключен";
        QTest::newRow("kiosk yes") << QByteArray("Kiosk=да") << "Kiosk=да — нужно 0 или 1; взято 0: обычные окна";
        QTest::newRow("kiosk scale a word") << QByteArray("KioskScale=auto")
                                            << "KioskScale=auto — нужно число от 0.25 до 8; взято 0: по размеру экрана";
        QTest::newRow("kiosk scale too large")
            << QByteArray("KioskScale=40") << "KioskScale=40 — нужно число от 0.25 до 8; взято 0: по размеру экрана";
        for (const char* url : {"ftp://u.example/fbase.mdb", "u.example/fbase.mdb", "http://", "", "http://exa mple/"})
            QTest::addRow("update server %s", url)
                << QByteArray("UpdateServerUrl=") + url
                << "UpdateServerUrl — не адрес http или https; взят адрес по умолчанию " + d.UpdateServerUrl;
        QTest::newRow("website a file") << QByteArray("WebsiteUrl=file:///etc/passwd")
                                        << "WebsiteUrl — не адрес http или https; взят адрес по умолчанию " +
                                               d.WebsiteUrl;
        QTest::newRow("phone a list") << QByteArray("AdDeskPhone=41,00")
                                      << QStringLiteral(
                                             "AdDeskPhone — не текст (значение с запятой запишите в "
                                             "двойных кавычках); взято значение по умолчанию");
        QTest::newRow("password a list, never shown")
            << QByteArray("DatabasePassword=tajna,42")
            << QStringLiteral(
                   "DatabasePassword — не текст (значение с запятой запишите в двойных кавычках); "
                   "взято значение по умолчанию");
        QTest::newRow("misspelt key, value never shown") << QByteArray("Databasepassword=tajna")
                                                         << QStringLiteral(
                                                                "«Databasepassword» — неизвестная настройка; "
                                                                "не используется");
        QTest::newRow("another section") << QByteArray("[Board]\nOnScreenKeyboard=1")
                                         << QStringLiteral(
                                                "«Board/OnScreenKeyboard» не в разделе [General]; "
                                                "не используется");
    }
    void eachValueTheBoardCannotUseIsNamedOnStandardError() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = fixture::writeSettings(dir.path(), "[General]\nAdDeskPhone=33-44-55\n" + lines + "\n");
        settings::Settings s;
        const QString err =
            QString::fromLocal8Bit(fixture::standardErrorOf([&] { s = settings::Settings::load(dir.path()); }).c_str());
        // A row that sets AdDeskPhone again is also named for the repeat, the first line of all.
        QString repeat;
        const QList<QByteArray> given = lines.split('\n');
        for (qsizetype i = 0; i < given.size(); ++i)
            if (given[i].startsWith("AdDeskPhone="))
                repeat = QStringLiteral("%1, строка %2: «AdDeskPhone» уже задан в строке 2; взято последнее значение\n")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(i + 3);
        QCOMPARE(err, repeat + (said.isEmpty() ? QString() : QDir::toNativeSeparators(path) + ": " + said + "\n"));
        QVERIFY2(!err.contains(QStringLiteral("tajna")), qPrintable(err));

        // What is used instead is what the line says.
        const settings::Settings d = settings::Settings::defaults();
        if (said.startsWith(QStringLiteral("UpdateServerUrl")))
            QCOMPARE(s.UpdateServerUrl, d.UpdateServerUrl);
        if (said.startsWith(QStringLiteral("WebsiteUrl")))
            QCOMPARE(s.WebsiteUrl, d.WebsiteUrl);
        if (said.startsWith(QStringLiteral("DatabasePassword")) || said.contains(QStringLiteral("Databasepassword")))
            QCOMPARE(s.DatabasePassword, d.DatabasePassword);
        if (said.startsWith(QStringLiteral("AdDeskPhone")))
            QCOMPARE(s.AdDeskPhone, d.AdDeskPhone);
        if (said.startsWith(QStringLiteral("IdleReturnSeconds")))
            QCOMPARE(s.IdleReturnSeconds, 0);
        if (said.contains(QStringLiteral("OnScreenKeyboard")))
            QCOMPARE(s.OnScreenKeyboard, false);
        if (said.isEmpty()) {
            QCOMPARE(s.UpdateServerUrl, QStringLiteral("HTTPS://u.example:8443/fbase.mdb"));
            QCOMPARE(s.DatabasePassword, QStringLiteral("a, b"));
            QCOMPARE(s.AdDeskPhone, QString());
        }
        // The operator tools read the same values without a word: the board's settings are not theirs.
        const std::string toolErr = fixture::standardErrorOf([&] {
            try {
                const settings::Settings t = settings::Settings::read(dir.path());
                QCOMPARE(t.UpdateServerUrl, s.UpdateServerUrl);
                QCOMPARE(t.IdleReturnSeconds, s.IdleReturnSeconds);
            } catch (const settings::SettingsError&) {
            }
        });
        QCOMPARE(QString::fromStdString(toolErr), QString());
    }

    // A file that is there but cannot be read is named with the system's reason, and the board
    // starts on its defaults.
    void anUnreadableFileIsNamed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vestograd.ini"));
        QVERIFY(QDir().mkdir(path));
        settings::Settings s;
        const QString err =
            QString::fromLocal8Bit(fixture::standardErrorOf([&] { s = settings::Settings::load(dir.path()); }).c_str());
        QVERIFY2(err.startsWith(QDir::toNativeSeparators(path) + ": файл настроек не читается ("), qPrintable(err));
        QVERIFY2(err.endsWith(QStringLiteral("); все настройки взяты по умолчанию\n")), qPrintable(err));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QCOMPARE(s.UpdateServerUrl, settings::Settings::defaults().UpdateServerUrl);
        QVERIFY_THROWS_EXCEPTION(settings::SettingsError, settings::Settings::read(dir.path()));
    }

    // Kiosk mode is on only for 1 or true, and the fixed scale only for a plain number in range;
    // anything else leaves the ordinary windows and the fitted scale, and neither reader fails.
    void theTilesWordsAndTheYoRuleComeFromTheFile() {
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(),
                               "[General]\nSearchYoAsYe=0\nCategoryTiles=1\n[Categories]\nRestaurants=пицц, суши ,\n"
                               "Cinemas=\"кино, цирк\"\nMuseums=музе\n");
        const settings::Settings d = settings::Settings::defaults();
        QVERIFY(d.SearchYoAsYe);
        QVERIFY(!d.CategoryTiles);
        QCOMPARE(d.CategoryWords.size(), settings::Settings::categoryKeys().size());
        QCOMPARE(d.CategoryWords[1], (QStringList{"ресторан", "кафе", "бар", "саун", "столов", "пиццер", "банкет"}));
        const settings::Settings s = settings::Settings::load(dir.path());
        QVERIFY(!s.SearchYoAsYe);
        QVERIFY(s.CategoryTiles);
        QCOMPARE(s.CategoryWords[0], (QStringList{"кино", "цирк"}));
        QCOMPARE(s.CategoryWords[1], (QStringList{"пицц", "суши"}));
        QCOMPARE(s.CategoryWords[3], QStringList{"музе"});
        QCOMPARE(s.CategoryWords[2], d.CategoryWords[2]);
    }

    void kioskIsOnlyAClearYesAndItsScaleOnlyANumberInRange_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("kiosk");
        QTest::addColumn<double>("scale");
        QTest::newRow("absent") << QByteArray("WebsiteUrl=x") << false << 0.0;
        QTest::newRow("on") << QByteArray("Kiosk=1") << true << 0.0;
        QTest::newRow("true, spaced") << QByteArray("Kiosk =  True ") << true << 0.0;
        QTest::newRow("off") << QByteArray("Kiosk=0") << false << 0.0;
        QTest::newRow("yes is not a flag") << QByteArray("Kiosk=да") << false << 0.0;
        QTest::newRow("a list") << QByteArray("Kiosk=1,1") << false << 0.0;
        QTest::newRow("in another section") << QByteArray("[Board]\nKiosk=1") << false << 0.0;
        QTest::newRow("fixed scale") << QByteArray("Kiosk=1\nKioskScale=1.5") << true << 1.5;
        QTest::newRow("quoted scale") << QByteArray("KioskScale=\"2\"") << false << 2.0;
        QTest::newRow("comma decimal") << QByteArray("KioskScale=\"1,5\"") << false << 0.0;
        QTest::newRow("zero scale") << QByteArray("KioskScale=0") << false << 0.0;
        QTest::newRow("negative scale") << QByteArray("KioskScale=-1") << false << 0.0;
        QTest::newRow("too small") << QByteArray("KioskScale=0.1") << false << 0.0;
        QTest::newRow("too large") << QByteArray("KioskScale=40") << false << 0.0;
        QTest::newRow("not a number") << QByteArray("KioskScale=nan") << false << 0.0;
        QTest::newRow("a word") << QByteArray("KioskScale=auto") << false << 0.0;
    }
    void kioskIsOnlyAClearYesAndItsScaleOnlyANumberInRange() {
        QFETCH(QByteArray, lines);
        QFETCH(bool, kiosk);
        QFETCH(double, scale);
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(), "[General]\nAdDeskPhone=33-44-55\n" + lines + "\n");
        QCOMPARE(settings::Settings::defaults().Kiosk, false);
        QCOMPARE(settings::Settings::defaults().KioskScale, 0.0);
        for (const settings::Settings& s :
             {settings::Settings::load(dir.path()), settings::Settings::read(dir.path())}) {
            QCOMPARE(s.Kiosk, kiosk);
            QCOMPARE(s.KioskScale, scale);
            QCOMPARE(s.AdDeskPhone, QStringLiteral("33-44-55"));
        }
    }

    // The languages are Russian and English only, Russian always first; anything else leaves
    // Russian alone and says so once.
    void theLanguagesAreRussianWithEnglishOrRussianAlone_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("said");
        const QStringList ru{"ru"}, both{"ru", "en"};
        QTest::newRow("absent") << QByteArray("AdDeskPhone=33-44-55") << ru << false;
        QTest::newRow("both") << QByteArray("Languages=ru,en") << both << false;
        QTest::newRow("quoted, spaced, in capitals") << QByteArray("Languages=\" RU , En \"") << both << false;
        QTest::newRow("English first") << QByteArray("Languages=en,ru") << both << false;
        QTest::newRow("given twice") << QByteArray("Languages=ru,en,ru") << both << false;
        QTest::newRow("Russian alone") << QByteArray("Languages=ru") << ru << false;
        QTest::newRow("English alone") << QByteArray("Languages=en") << ru << true;
        QTest::newRow("another language") << QByteArray("Languages=ru,de") << ru << true;
        QTest::newRow("empty") << QByteArray("Languages=") << ru << true;
        QTest::newRow("an empty item") << QByteArray("Languages=ru,,en") << ru << true;
    }
    void theLanguagesAreRussianWithEnglishOrRussianAlone() {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, languages);
        QFETCH(bool, said);
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(), "[General]\n" + lines + "\n");
        QStringList lines_;
        const settings::Settings s = settings::Settings::load(dir.path(), [&](const QString& l) { lines_ << l; });
        QCOMPARE(s.Languages, languages);
        QCOMPARE(lines_.size(), said ? 1 : 0);
        if (said)
            QVERIFY2(lines_[0].contains(QLatin1String("Languages")) &&
                         lines_[0].contains(QStringLiteral("взято ru: только русский")),
                     qPrintable(lines_[0]));
    }

    // The operator tools read the file through the same reader; its rules are tested with theirs.
    void readsTheFileAsTheOperatorToolsDo() {
        QTemporaryDir dir;
        fixture::writeSettings(dir.path(),
                               "; board settings\nDatabasePassword=87654321\n[Net]\nUpdateServerUrl=http://other/\n");
        const settings::Settings s = settings::Settings::load(dir.path());
        QCOMPARE(s.DatabasePassword, QStringLiteral("87654321"));
        QCOMPARE(s.UpdateServerUrl, settings::Settings::defaults().UpdateServerUrl);
    }

    // A password with separators and quotes, spelt by hand or as QSettings writes it:
    // fbase-build writes the catalogue with it, fbase-dump and the board's data module open it.
    void aPasswordFromTheFileOpensTheCatalogueTheToolsWrote_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("quoted") << QByteArray("[General]\nDatabasePassword=\" Тай;на, \\\"42\\\" \"\nWebsiteUrl=x\n");
        QTest::newRow("spaced, CRLF, after a comment") << QByteArray(
            "; board\r\n  DatabasePassword =  \" Тай;на, \\\"42\\\" \"  \r\n[Net]\r\nDatabasePassword=1\r\n");
        QTemporaryDir scratch;
        const QString written = scratch.filePath(QStringLiteral("written.ini"));
        {
            QSettings ini(written, QSettings::IniFormat);
            ini.setValue(QStringLiteral("DatabasePassword"), kPassword);
        }
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow("as QSettings writes it") << file.readAll();
    }
    void aPasswordFromTheFileOpensTheCatalogueTheToolsWrote() {
        QFETCH(QByteArray, ini);
        fixture::WorkingDirectory dir;
        QVERIFY(QDir().mkpath(QStringLiteral("src")) && QDir().mkpath(QStringLiteral("data")));
        fixture::writeSettings(dir.path(), ini);
        // fbase-build takes a folder with every table's file, each header naming every column.
        for (const auto& [name, csv] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"org",
                  "Код,Организация,Телефон,Центр/База/Рынок,Улица,Дом,Официальный сайт,Электронная почта,"
                  "Деятельность,Дополнительно\n1,Аптека,,,,,,,,\n"},
                 {"Ob", "Категория,Тема,Контактное лицо,Адрес,Телефон,Дата,Описание\n"},
                 {"ServicePrice", "Связное,Услуга,Товар,Стоимость,Дополнительно\n"},
                 {"BookThingCrossing", "Код,Наименование,Адрес,Телефон,Электронный ящик,Характеристика\n"},
                 {"100Друзей", "Код,Тымне,Ятебе,Телефон,Электронный ящик,Skype\n"},
                 {"МУПАТП", "НазваниеМаршрута,ГЭС,А/ст Падун,График работы\n"}}) {
            QFile source(QStringLiteral("src/%1.csv").arg(QString::fromUtf8(name)));
            QVERIFY(source.open(QIODevice::WriteOnly) && source.write(csv) > 0);
        }

        QCOMPARE(
            runTool(FBASE_BUILD, {QStringLiteral("--out"), QStringLiteral("data/fbase.mdb"), QStringLiteral("src")}),
            0);
        QCOMPARE(runTool(FBASE_DUMP, {QStringLiteral("--json"), QStringLiteral("data/fbase.mdb")}), 0);

        const settings::Settings s = settings::Settings::load(QDir::currentPath());
        QCOMPARE(s.DatabasePassword, kPassword);
        data::DataModule dm({QStringLiteral("data/fbase.mdb"), s.DatabasePassword});
        QCOMPARE(dm.tables.organisations.dataSet->rowCount(), 1);
        // The value cut at its ';' is not the password.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 data::DataModule({QStringLiteral("data/fbase.mdb"), QStringLiteral(" Тай")}));
    }
};

VESTOGRAD_TEST_MAIN(TestSettings)
#include "test_settings.moc"
