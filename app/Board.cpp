#include "Board.h"

#include <QFile>
#include <algorithm>

#include "IdleReturn.h"
#include "data/CatalogueRefresh.h"
#include "data/DataModuleUnit.h"
#include "scene/Shapes.h"
#include "screens/Crossing.h"
#include "screens/Unit10.h"
#include "screens/Unit3.h"
#include "screens/Unit6.h"
#include "screens/deskOb.h"
#include "screens/telbook.h"
#include "screens/x.h"

namespace app {

Board::Board(Options options) : options_(std::move(options)) {
    try {
        Form1 = keep(
            new screens::TForm1({options_.settings.WebsiteUrl, options_.openUrl, options_.random, options_.aphorisms}));
        Form3 = keep(new screens::TForm3);
        DataModule1 =
            keep(new data::TDataModule1({QStringLiteral("data/fbase.mdb"), options_.settings.DatabasePassword}));
        Form6 = keep(new screens::TForm6);
        Form10 = keep(new screens::TForm10);
        Form13 = keep(new screens::TForm13);
        Form16 = keep(new screens::TForm16(options_.settings.AdDeskPhone));
        Form17 = keep(new screens::TForm17);
    } catch (...) {
        // A catalogue that cannot be opened ends the start-up: release what was made so far.
        releaseCreated();
        throw;
    }
    refresh = new data::CatalogueRefresh({QStringLiteral("data/fbase.mdb"), options_.settings.DatabasePassword,
                                          QUrl(options_.settings.UpdateServerUrl), options_.isReachable,
                                          data::catalogueOf(*DataModule1)});
    Form1->setRefresh(refresh);
    Form10->setPlacementAnchor(Form1);
    for (QObject* o : created_)
        if (auto* screen = qobject_cast<screens::Screen*>(o))
            screen->bindData(*DataModule1, *Form10);
    wireMoves();
    idleReturn = new IdleReturn({[this] { return awayFromMainScreen(); }, [this] { returnToMainScreen(); }}, this);
    idleReturn->setLimit(options_.settings.IdleReturnSeconds);
}

Board::~Board() {
    delete idleReturn;
    releaseCreated();
}

void Board::releaseCreated() {
    // The refresh holds the data module's catalogue and goes first; a download under way ends with it.
    if (Form1)
        Form1->setRefresh(nullptr);
    delete refresh;
    refresh = nullptr;
    // Released in reverse order of creation; the results window goes with the rest.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        delete *it;
    created_.clear();
}

QStringList Board::creationOrder() {
    return {QStringLiteral("TForm1"),  QStringLiteral("TForm3"),  QStringLiteral("TDataModule1"),
            QStringLiteral("TForm6"),  QStringLiteral("TForm10"), QStringLiteral("TForm13"),
            QStringLiteral("TForm16"), QStringLiteral("TForm17")};
}

QList<QObject*> Board::created() const { return created_; }

void Board::start() { showScreen(Form1); }

void Board::showScreen(screens::Screen* screen) {
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void Board::move(screens::Screen* from, screens::Screen* to) {
    from->hide();
    showScreen(to);
}

void Board::wireMoves() {
    using namespace screens;
    auto moveTo = [this](Screen* from, Screen* to) { return [this, from, to] { move(from, to); }; };

    // main screen
    connect(Form1, &TForm1::directoryRequested, this, moveTo(Form1, Form13));
    connect(Form1, &TForm1::adsRequested, this, moveTo(Form1, Form16));
    connect(Form1, &Screen::closed, this, [this] {
        Form10->hide();
        if (options_.quit)
            options_.quit();
    });
    // general directory
    connect(Form13, &TForm13::returnRequested, this, moveTo(Form13, Form1));
    connect(Form13, &Screen::closed, this, moveTo(Form13, Form1));
    connect(Form13, &TForm13::organisationsRequested, this, moveTo(Form13, Form6));
    // organisation directory
    connect(Form6, &TForm6::closeTableRequested, this, moveTo(Form6, Form13));
    connect(Form6, &Screen::closed, this, moveTo(Form6, Form13));
    connect(Form6, &TForm6::escapeRequested, this, moveTo(Form6, Form1));
    // ads hub
    connect(Form16, &TForm16::returnRequested, this, moveTo(Form16, Form1));
    connect(Form16, &Screen::closed, this, moveTo(Form16, Form1));
    connect(Form16, &TForm16::adsTableRequested, this, moveTo(Form16, Form3));
    connect(Form16, &TForm16::crossingRequested, this, moveTo(Form16, Form17));
    // ads table and crossing board
    connect(Form3, &TableBrowser::closeTableRequested, this, moveTo(Form3, Form16));
    connect(Form3, &Screen::closed, this, moveTo(Form3, Form16));
    connect(Form17, &TableBrowser::closeTableRequested, this, moveTo(Form17, Form16));
    connect(Form17, &Screen::closed, this, moveTo(Form17, Form16));
    // The results window is only hidden by its close button and Esc: no move.
}

bool Board::awayFromMainScreen() const {
    for (QObject* o : created_)
        if (o != Form1 && o->isWidgetType() && static_cast<QWidget*>(o)->isVisible())
            return true;
    return false;
}

void Board::returnToMainScreen() {
    if (Form10->isVisible())
        Form10->close();
    // Each press is the visitor's own, so panels close and moves run as the table says.
    const std::pair<screens::Screen*, scene::Item*> returns[] = {
        {Form6, Form6->Button1},   {Form13, Form13->Button2}, {Form3, Form3->Button1},
        {Form17, Form17->Button1}, {Form16, Form16->Button1},
    };
    for (std::size_t step = 0; step < std::size(returns); ++step) {
        auto shown =
            std::find_if(std::begin(returns), std::end(returns), [](const auto& r) { return r.first->isVisible(); });
        if (shown == std::end(returns))
            return;
        shown->second->click();
        // A press that leads nowhere would be pressed again for ever.
        if (shown->first->isVisible())
            return;
    }
}

QStringList loadAphorisms() {
    QFile file(QStringLiteral(":/aphorisms.txt"));
    QStringList list;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // One entry a line, verbatim: only the line ends are taken off.
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            list.append(line);
    }
    return list;
}

}  // namespace app
