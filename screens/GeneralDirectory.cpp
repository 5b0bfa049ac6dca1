#include "GeneralDirectory.h"

#include <QFrame>
#include <QLabel>

#include "Bands.h"
#include "Pictures.h"
#include "Search.h"
#include "SearchBox.h"
#include "Widgets.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "schema/CatalogueSchema.h"

namespace screens {

namespace {

const QColor orange(0xFF, 0x80, 0x00);

struct TimetableText {
    db::DbText* GeneralDirectory::*member;
    const char* name;
    QRect bounds;
    const char* field;
    bool wraps;
    Qt::Alignment alignment;
};
struct TimetableLabel {
    QLabel* GeneralDirectory::*member;
    const char* name;
    QPoint at;
    const char* text;
};

const struct {
    HubBandsLook bands;  // Button2, the tiles in Layout2
    int fontPx;
    QPointF legalAt;
    QPointF busAt;
    QRect search;  // Edit1
    QString hint;
    QRect timetable;  // Panel1
    TimetableLabel labels[3];
    TimetableText texts[3];
    QRect routes;  // DBLookupListBox1
} look{
    .bands = {.client = {984, 606},
              .topName = QStringLiteral("Layout1"),
              .topHeight = 50,
              .returnName = QStringLiteral("Button2"),
              .returnAt = {23, 9},
              .returnPictureAt = {11, 4},
              .tilesName = QStringLiteral("Layout2"),
              .tiles = {965, 116},
              .bottomHeight = 50,
              .banner = {560, 50}},
    .fontPx = 11,
    .legalAt = {10.012, 6.983},
    .busAt = {123.044, 6.983},
    .search = {300, 80, 394, 24},
    .hint = QStringLiteral("Быстрый поиск по базе..."),
    .timetable = {173, 364, 601, 181},
    .labels = {{&GeneralDirectory::Label3, "Label3", {16, 5}, "Выберите маршрут:"},
               {&GeneralDirectory::Label1, "Label1", {216, 23}, "А/ст Падун:"},
               {&GeneralDirectory::Label2, "Label2", {216, 98}, "ГЭС:"}},
    .texts = {{&GeneralDirectory::DBText1,
               "DBText1",
               {135, 3, 65, 17},
               schema::routes::schedule,
               false,
               Qt::AlignRight | Qt::AlignTop},
              {&GeneralDirectory::DBText2,
               "DBText2",
               {216, 39, 369, 53},
               schema::routes::padun,
               true,
               Qt::AlignLeft | Qt::AlignTop},
              {&GeneralDirectory::DBText3,
               "DBText3",
               {216, 117, 361, 57},
               schema::routes::ges,
               true,
               Qt::AlignLeft | Qt::AlignTop}},
    .routes = {16, 24, 185, 116},
};

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

GeneralDirectory::GeneralDirectory()
    : Screen(QStringLiteral("Общая справочная система"), look.bands.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form13"));
    setFont(tahoma(look.fontPx));

    const HubBands bands = makeHubBands(this, look.bands);
    vgScene1 = bands.scene;
    Layout1 = bands.top;
    Button2 = bands.back;
    connect(Button2, &scene::Item::clicked, this, &GeneralDirectory::Button2Click);
    Layout2 = bands.tiles;
    Layout3 = bands.bottom;
    Text2 = bands.banner;

    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), QStringLiteral("Юридические"),
                            QStringLiteral("лица"), picture("legal")};
    Image2 = makeGlowingTile(Layout2, look.legalAt, legal, QStringLiteral("GlowEffect3"));
    connect(Image2, &scene::Item::clicked, this, &GeneralDirectory::Image2Click);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Расписание"),
                          QStringLiteral("Автобусы МПАТП"), picture("bus")};
    Image3 = makeGlowingTile(Layout2, look.busAt, bus, QStringLiteral("GlowEffect2"));
    connect(Image3, &scene::Item::clicked, this, &GeneralDirectory::Image3Click);

    // Over the scene; the first control in tab order.
    Edit1 = makeSearchBox(this, QStringLiteral("Edit1"), look.hint, look.search);
    onEnter(Edit1, [this] { Edit1KeyPress(Qt::Key_Return); });

    // The bus timetable: the route list and the texts all follow the routes' current row.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(look.timetable);
    for (const TimetableLabel& l : look.labels)
        this->*l.member = makeLabel(Panel1, u(l.name), u(l.text), l.at, 11, orange);
    for (const TimetableText& t : look.texts) {
        this->*t.member = makeDbText(Panel1, u(t.name), t.bounds, tahoma(13), t.wraps, t.alignment);
        (this->*t.member)->setDataField(u(t.field));
    }
    DBLookupListBox1 = new db::DbLookupListBox(Panel1);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    DBLookupListBox1->setAccessibleName(QStringLiteral("Выберите маршрут"));
    DBLookupListBox1->setFont(tahoma(13));
    DBLookupListBox1->setGeometry(look.routes);
    DBLookupListBox1->setListField(u(schema::routes::name));
    Panel1->hide();

    setBanner(Text2);
}

void GeneralDirectory::bind(data::DataModule& dataModule) {
    DBLookupListBox1->setListSource(dataModule.busRoutesSource);
    for (db::DbText* text : {DBText1, DBText2, DBText3})
        text->setDataSource(dataModule.busRoutesSource);
}

void GeneralDirectory::Edit1KeyPress(int key) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !isBound())
        return;
    searchIntoResults(dataModule().tables.organisations, u(schema::org::activity), *Edit1, results());
}

bool GeneralDirectory::returnOneLevel() {
    Button2Click();
    return true;
}

void GeneralDirectory::Button2Click() {
    Panel1->hide();
    emit returnRequested();
}

void GeneralDirectory::Image2Click() { emit organisationsRequested(); }

void GeneralDirectory::Image3Click() { Panel1->setVisible(!Panel1->isVisible()); }

}  // namespace screens
