#include "OnScreenKeyboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace ui {

namespace {

const char* const imModule = "qtvirtualkeyboard";

// The QML modules the keyboard's window loads, with the Debian packages that bring them.
struct QmlModule {
    const char* path;
    const char* package;
};
const QmlModule keyboardModules[] = {
    {"QtQuick/VirtualKeyboard", "qml6-module-qtquick-virtualkeyboard"},
    {"QtQuick", "qml6-module-qtquick"},
    {"QtQuick/Layouts", "qml6-module-qtquick-layouts"},
    {"QtQuick/Window", "qml6-module-qtquick-window"},
    {"QtQml", "qml6-module-qtqml"},
    {"QtQml/Models", "qml6-module-qtqml-models"},
    {"QtQml/WorkerScript", "qml6-module-qtqml-workerscript"},
    {"Qt/labs/folderlistmodel", "qml6-module-qt-labs-folderlistmodel"},
};

QStringList pathsFromEnvironment(const char* name) {
    return qEnvironmentVariable(name).split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

// An input-context plugin answering to the keyboard's name; read from its metadata, never loaded.
bool hasPlugin(const QStringList& pluginDirs) {
    for (const QString& dir : pluginDirs) {
        const QDir contexts(QDir(dir).filePath(QStringLiteral("platforminputcontexts")));
        for (const QFileInfo& file : contexts.entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            const QJsonArray keys =
                meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const auto& key : keys)
                if (key.toString().compare(QLatin1String(imModule), Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

bool hasQmlModule(const QStringList& qmlDirs, const char* path) {
    for (const QString& dir : qmlDirs)
        if (QFileInfo::exists(QDir(dir).filePath(QLatin1String(path) + QLatin1String("/qmldir"))))
            return true;
    return false;
}

// The keyboard's settings object, reached through the keyboard's own bindings to it: the
// keyboard module offers no other way in without linking against it.
QObject* keyboardSettings(QWindow* keyboard) {
    auto* root = keyboard->property("contentItem").value<QObject*>();
    if (!root)
        return nullptr;
    for (QObject* o : root->findChildren<QObject*>()) {
        auto* target = o->property("target").value<QObject*>();
        if (target && QByteArray(target->metaObject()->className()).endsWith("VirtualKeyboardSettings"))
            return target;
    }
    return nullptr;
}

double dockShare = 0;

// The keyboard's panel in its window, which spans the screen and takes input only where keys are.
QObject* keyboardPanel(QWindow* keyboard) {
    auto* root = keyboard->property("contentItem").value<QObject*>();
    if (!root)
        return nullptr;
    for (QObject* o : root->findChildren<QObject*>())
        if (QByteArray(o->metaObject()->className()).startsWith("InputPanel_QMLTYPE"))
            return o;
    return nullptr;
}

void dock() {
    QWindow* keyboard = onScreenKeyboardWindow();
    if (!keyboard || dockShare <= 0 || dockShare >= 1)
        return;
    QObject* panel = keyboardPanel(keyboard);
    if (!panel)
        return;
    // Unanchored from the window's sides, the panel keeps the width it is given; its keys follow.
    if (auto* anchors = panel->property("anchors").value<QObject*>()) {
        const QMetaObject* meta = anchors->metaObject();
        for (const char* side : {"left", "right"})
            if (const int i = meta->indexOfProperty(side); i >= 0)
                meta->property(i).reset(anchors);
    }
    const qreal width = std::floor(keyboard->width() * dockShare);
    panel->setProperty("width", width);
    panel->setProperty("x", keyboard->width() - width);
}

// A tap on anything that takes no text hides the keyboard: the visitor is done typing.
class TapOutside : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) &&
            watched->isWidgetType() && QGuiApplication::inputMethod()->isVisible() &&
            !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled))
            QGuiApplication::inputMethod()->hide();
        return false;
    }
};

void chooseLayouts() {
    QWindow* keyboard = onScreenKeyboardWindow();
    if (!keyboard || keyboard->property("vestogradLayouts").toBool())
        return;
    if (QObject* settings = keyboardSettings(keyboard)) {
        settings->setProperty("activeLocales", QStringList{QStringLiteral("ru_RU"), QStringLiteral("en_US")});
        settings->setProperty("locale", QStringLiteral("ru_RU"));
        keyboard->setProperty("vestogradLayouts", true);
    }
}

}  // namespace

KeyboardPlaces KeyboardPlaces::installed() {
    KeyboardPlaces places;
    places.pluginDirs = QCoreApplication::libraryPaths();
    places.qmlDirs = pathsFromEnvironment("QML_IMPORT_PATH") + pathsFromEnvironment("QML2_IMPORT_PATH");
    places.qmlDirs.append(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    return places;
}

QString missingKeyboardParts(const KeyboardPlaces& places) {
    QStringList missing;
    if (!hasPlugin(places.pluginDirs))
        missing.append(
            QStringLiteral("модуль ввода %1 (пакет qt6-virtualkeyboard-plugin)").arg(QLatin1String(imModule)));
    for (const QmlModule& m : keyboardModules)
        if (!hasQmlModule(places.qmlDirs, m.path))
            missing.append(QStringLiteral("модуль QML %1 (пакет %2)")
                               .arg(QString::fromLatin1(m.path).replace(QLatin1Char('/'), QLatin1Char('.')),
                                    QLatin1String(m.package)));
    return missing.join(QStringLiteral(", "));
}

QString chooseOnScreenKeyboard(bool wanted, const KeyboardPlaces& places) {
    if (!wanted)
        return {};
    const QString chosen = qEnvironmentVariable("QT_IM_MODULE");
    if (!chosen.isEmpty()) {
        if (chosen == QLatin1String(imModule))
            return {};
        return QStringLiteral("Экранная клавиатура не включена: QT_IM_MODULE=%1 выбирает другой способ ввода.")
            .arg(chosen);
    }
    if (const QString missing = missingKeyboardParts(places); !missing.isEmpty())
        return QStringLiteral("Экранная клавиатура не включена: не найдены %1.").arg(missing);
    qputenv("QT_IM_MODULE", imModule);
    // The board's own layouts: Enter, a key that hides the keyboard, the Latin letters and the digits.
    if (qEnvironmentVariableIsEmpty("QT_VIRTUALKEYBOARD_LAYOUT_PATH"))
        qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH", "qrc:/keyboard");
    return {};
}

void setUpOnScreenKeyboard() {
    if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String(imModule))
        return;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, qApp, [] {
        chooseLayouts();
        dock();
    });
    qApp->installEventFilter(new TapOutside(qApp));
}

void dockOnScreenKeyboard(double share) {
    dockShare = share;
    dock();
}

void releaseOnScreenKeyboard() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (QByteArray(w->metaObject()->className()).startsWith("QtVirtualKeyboard::"))
            w->destroy();
}

QWindow* onScreenKeyboardWindow() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (QByteArray(w->metaObject()->className()) == "QtVirtualKeyboard::InputView")
            return w;
    return nullptr;
}

}  // namespace ui
