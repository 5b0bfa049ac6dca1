#pragma once
// A board built as start-up builds it, with chance, the browser and the exit
// replaced by things a test can see.

#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>
#include <memory>

#include "Catalogue.h"
#include "app/Board.h"
#include "scene/Item.h"
#include "ui/DateTimeBanner.h"
#include "ui/Errors.h"

struct BoardFixture {
    // The board opens data/fbase.mdb of the working directory: a small one of our own.
    fixture::WorkingDirectory workingDirectory;
    QRandomGenerator random{20110301u};
    QList<QUrl> openedUrls;
    int quits = 0;
    QStringList errors;
    std::unique_ptr<app::Board> board;

    explicit BoardFixture(QStringList aphorisms = app::loadAphorisms()) {
        ui::setErrorPresenter([this](const QString& m) { errors.append(m); });
        app::Settings settings = app::Settings::defaults();
        fixture::smallCatalogue().write(workingDirectory.catalogue(), settings.DatabasePassword.toStdString());
        settings.WebsiteUrl = QStringLiteral("https://vestograd.test/");
        settings.AdDeskPhone = QStringLiteral("41-00-41");
        board = std::make_unique<app::Board>(app::Board::Options{
            settings, std::move(aphorisms), &random,
            [this](const QUrl& url) {
                openedUrls.append(url);
                return false;  // as if no browser could be started
            },
            [this] { ++quits; }});
    }
    ~BoardFixture() { ui::setClock([] { return QDateTime::currentDateTime(); }); }

    // A screen of the board by its instance name ("Form13").
    QWidget* screen(const QString& name) const {
        for (QObject* o : board->created())
            if (o->objectName() == name)
                return static_cast<QWidget*>(o);
        qFatal("no screen %s", qPrintable(name));
    }

    template <typename T = scene::Item>
    static T* item(QWidget* screen, const char* name) {
        T* found = screen->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no item %s in %s", name, qPrintable(screen->objectName()));
        return found;
    }

    static void click(scene::Item* item) {
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    }

    // Runs every placement animation under `root` to its end, as half a second would.
    static void finishAnimations(QObject* root) {
        for (auto* a : root->findChildren<QPropertyAnimation*>())
            a->setCurrentTime(a->totalDuration());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QWidget*> visibleScreens() const {
        QList<QWidget*> visible;
        for (QObject* o : board->created())
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isVisible())
                visible.append(static_cast<QWidget*>(o));
        return visible;
    }
};
