#pragma once
// A board built as start-up builds it, with chance, the browser and the exit
// replaced by things a test can see.

#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>
#include <memory>

#include "Catalogue.h"
#include "HttpTestServer.h"
#include "app/Board.h"
#include "platform/scene/Item.h"
#include "ui/DateTimeBanner.h"
#include "ui/Errors.h"

struct BoardFixture {
    // The board opens data/fbase.mdb of the working directory: a small one of our own.
    fixture::WorkingDirectory workingDirectory;
    QRandomGenerator random{20110301u};
    QList<QUrl> openedUrls;
    int quits = 0;
    QStringList errors;
    // The update server of the board's refresh, and what the online check answers.
    HttpTestServer updateServer;
    bool online = true;
    std::unique_ptr<app::Board> board;
    // The voice a board with Speech=1 gets at its next start; unset: none.
    std::function<std::unique_ptr<speech::Speaker>(const settings::Settings&)> makeSpeaker;

    explicit BoardFixture(QStringList aphorisms = app::loadAphorisms())
        : BoardFixture(fixture::smallCatalogue(), std::move(aphorisms)) {}
    // A board over a catalogue of the test's own.
    explicit BoardFixture(const fixture::Catalogue& catalogue, QStringList aphorisms = app::loadAphorisms())
        : aphorisms_(std::move(aphorisms)) {
        ui::setErrorPresenter([this](const QString& m) { errors.append(m); });
        settings_ = settings::Settings::defaults();
        catalogue.write(workingDirectory.catalogue(), settings_.DatabasePassword.toStdString());
        settings_.WebsiteUrl = QStringLiteral("https://vestograd.test/");
        settings_.AdDeskPhone = QStringLiteral("41-00-41");
        settings_.UpdateServerUrl = updateServer.url().toString();
        board = makeBoard();
    }
    // The program ended and was started again over the same working directory.
    void restart() {
        board.reset();
        board = makeBoard();
    }
    // Started again with changed settings.
    void restartWith(const std::function<void(settings::Settings&)>& change) {
        change(settings_);
        restart();
    }
    ~BoardFixture() {
        ui::setClock([] { return QDateTime::currentDateTime(); });
    }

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

    static void click(scene::Item* item) { QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center()); }

    // Runs every placement animation under `root` to its end, as half a second would.
    static void finishAnimations(QObject* root) {
        for (auto* a : root->findChildren<QPropertyAnimation*>())
            a->setCurrentTime(a->totalDuration());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const settings::Settings& settings() const { return settings_; }

    QList<QWidget*> visibleScreens() const {
        QList<QWidget*> visible;
        for (QObject* o : board->created())
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isVisible())
                visible.append(static_cast<QWidget*>(o));
        return visible;
    }

private:
    std::unique_ptr<app::Board> makeBoard() {
        return std::make_unique<app::Board>(app::Board::Options{settings_, aphorisms_, &random,
                                                                [this](const QUrl& url) {
                                                                    openedUrls.append(url);
                                                                    return false;  // as if no browser could be started
                                                                },
                                                                [this] { ++quits; },
                                                                [this](const QUrl&) { return online; }, makeSpeaker});
    }

    QStringList aphorisms_;
    settings::Settings settings_;
};
