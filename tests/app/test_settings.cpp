// The four settings: build defaults and vestograd.ini in the working directory.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "QtTestMain.h"
#include "settings/Settings.h"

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
        QFile ini(dir.filePath(QStringLiteral("vestograd.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nWebsiteUrl=https://example.org/news\nAdDeskPhone=33-44-55\n");
        ini.close();
        const settings::Settings s = settings::Settings::load(dir.path());
        QCOMPARE(s.WebsiteUrl, QStringLiteral("https://example.org/news"));
        QCOMPARE(s.AdDeskPhone, QStringLiteral("33-44-55"));
        QCOMPARE(s.DatabasePassword, settings::Settings::defaults().DatabasePassword);
        QCOMPARE(s.UpdateServerUrl, settings::Settings::defaults().UpdateServerUrl);
    }

    // The operator tools read the file through the same reader; its rules are tested with theirs.
    void readsTheFileAsTheOperatorToolsDo() {
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("vestograd.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("; board settings\nDatabasePassword=87654321\n[Net]\nUpdateServerUrl=http://other/\n");
        ini.close();
        const settings::Settings s = settings::Settings::load(dir.path());
        QCOMPARE(s.DatabasePassword, QStringLiteral("87654321"));
        QCOMPARE(s.UpdateServerUrl, settings::Settings::defaults().UpdateServerUrl);
    }
};

VESTOGRAD_TEST_MAIN(TestSettings)
#include "test_settings.moc"
