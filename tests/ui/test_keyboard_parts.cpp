// Whether the on-screen keyboard can serve: its input method plugin and the QML modules of its
// window, looked for where Qt looks; and when the board asks for it at start-up.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include "tests/QtTestMain.h"
#include "ui/OnScreenKeyboard.h"

namespace {

const QStringList allModules{"QtQuick/VirtualKeyboard",
                             "QtQuick",
                             "QtQuick/Layouts",
                             "QtQuick/Window",
                             "QtQml",
                             "QtQml/Models",
                             "QtQml/WorkerScript",
                             "Qt/labs/folderlistmodel"};

QString installedPlugin(const char* name) {
    return QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath))
        .filePath(QStringLiteral("platforminputcontexts/") + name);
}

// A plugin folder and a QML folder holding copies of the given plugins and empty module folders.
struct FakeInstall {
    QTemporaryDir root;
    ui::KeyboardPlaces places;
    FakeInstall(const QStringList& plugins, const QStringList& modules) {
        const QDir dir(root.path());
        dir.mkpath(QStringLiteral("plugins/platforminputcontexts"));
        for (const QString& p : plugins)
            QFile::copy(installedPlugin(p.toLatin1()),
                        dir.filePath(QStringLiteral("plugins/platforminputcontexts/") + p));
        for (const QString& m : modules) {
            dir.mkpath(QStringLiteral("qml/") + m);
            QFile f(dir.filePath(QStringLiteral("qml/") + m + QStringLiteral("/qmldir")));
            f.open(QIODevice::WriteOnly);
        }
        places = {{dir.filePath(QStringLiteral("plugins"))}, {dir.filePath(QStringLiteral("qml"))}};
    }
};

// Sets QT_IM_MODULE for one scope and puts back what was there.
struct InputMethodChoice {
    QByteArray before = qgetenv("QT_IM_MODULE");
    bool wasSet = qEnvironmentVariableIsSet("QT_IM_MODULE");
    explicit InputMethodChoice(const QByteArray& value) {
        if (value.isNull())
            qunsetenv("QT_IM_MODULE");
        else
            qputenv("QT_IM_MODULE", value);
    }
    ~InputMethodChoice() {
        if (wasSet)
            qputenv("QT_IM_MODULE", before);
        else
            qunsetenv("QT_IM_MODULE");
    }
};

}  // namespace

class TestKeyboardParts : public QObject {
    Q_OBJECT
private slots:
    void missingParts_data() {
        QTest::addColumn<QStringList>("plugins");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QStringList>("named");    // pieces the message names
        QTest::addColumn<QStringList>("unnamed");  // pieces it must not name
        const QStringList withoutFolders = QStringList(allModules.begin(), allModules.end() - 1);
        QTest::newRow("nothing") << QStringList{} << QStringList{}
                                 << QStringList{"qt6-virtualkeyboard-plugin", "QtQuick.VirtualKeyboard",
                                                "Qt.labs.folderlistmodel", "qml6-module-qtqml-workerscript"}
                                 << QStringList{};
        QTest::newRow("other input methods only")
            << QStringList{"libcomposeplatforminputcontextplugin.so", "libibusplatforminputcontextplugin.so"}
            << allModules << QStringList{"qtvirtualkeyboard"} << QStringList{"QtQuick"};
        QTest::newRow("plugin without its QML")
            << QStringList{"libqtvirtualkeyboardplugin.so"} << QStringList{"QtQuick"}
            << QStringList{"QtQuick.VirtualKeyboard", "QtQuick.Layouts"} << QStringList{"qt6-virtualkeyboard-plugin"};
        QTest::newRow("one module short")
            << QStringList{"libqtvirtualkeyboardplugin.so"} << withoutFolders
            << QStringList{"Qt.labs.folderlistmodel (пакет qml6-module-qt-labs-folderlistmodel)"}
            << QStringList{"qtvirtualkeyboard", "QtQuick.VirtualKeyboard", "QtQml.Models"};
        QTest::newRow("everything") << QStringList{"libqtvirtualkeyboardplugin.so"} << allModules << QStringList{}
                                    << QStringList{};
    }
    void missingParts() {
        QFETCH(QStringList, plugins);
        QFETCH(QStringList, modules);
        QFETCH(QStringList, named);
        QFETCH(QStringList, unnamed);
        FakeInstall install(plugins, modules);
        const QString missing = ui::missingKeyboardParts(install.places);
        QCOMPARE(missing.isEmpty(), named.isEmpty());
        for (const QString& n : named)
            QVERIFY2(missing.contains(n), qPrintable(missing));
        for (const QString& n : unnamed)
            QVERIFY2(!missing.contains(n), qPrintable(missing));
    }

    void thisMachineHasItAll() { QCOMPARE(ui::missingKeyboardParts(ui::KeyboardPlaces::installed()), QString()); }

    // Asked for or not, chosen by the environment or not, installed or not.
    void choice_data() {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QByteArray>("environment");  // QT_IM_MODULE before; null: unset
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("after");  // QT_IM_MODULE after
        QTest::addColumn<QString>("says");      // in the message; empty: no message
        QTest::newRow("not wanted") << false << QByteArray() << true << QByteArray() << "";
        QTest::newRow("not wanted, another chosen") << false << QByteArray("ibus") << true << QByteArray("ibus") << "";
        QTest::newRow("wanted") << true << QByteArray() << true << QByteArray("qtvirtualkeyboard") << "";
        QTest::newRow("wanted, already chosen")
            << true << QByteArray("qtvirtualkeyboard") << true << QByteArray("qtvirtualkeyboard") << "";
        QTest::newRow("wanted, another chosen")
            << true << QByteArray("ibus") << true << QByteArray("ibus") << "QT_IM_MODULE=ibus";
        QTest::newRow("wanted, not installed")
            << true << QByteArray() << false << QByteArray() << "qt6-virtualkeyboard-plugin";
    }
    void choice() {
        QFETCH(bool, wanted);
        QFETCH(QByteArray, environment);
        QFETCH(bool, installed);
        QFETCH(QByteArray, after);
        QFETCH(QString, says);
        InputMethodChoice scope(environment);
        FakeInstall nothing({}, {});
        const QString why =
            ui::chooseOnScreenKeyboard(wanted, installed ? ui::KeyboardPlaces::installed() : nothing.places);
        QCOMPARE(qgetenv("QT_IM_MODULE"), after);
        QCOMPARE(qEnvironmentVariableIsSet("QT_IM_MODULE"), !after.isNull());
        if (says.isEmpty())
            QCOMPARE(why, QString());
        else
            QVERIFY2(why.contains(says), qPrintable(why));
    }
};

VESTOGRAD_TEST_MAIN(TestKeyboardParts)
#include "test_keyboard_parts.moc"
