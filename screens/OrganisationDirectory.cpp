#include "OrganisationDirectory.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Bands.h"
#include "Search.h"
#include "SearchBox.h"
#include "Widgets.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "schema/CatalogueSchema.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

struct TextLook {
    db::DbText* OrganisationDirectory::*member;
    const char* name;
    QRect bounds;
    const char* field;
    int fontPx;  // 0: the screen's default font
    bool wraps;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct LabelLook {
    QLabel* OrganisationDirectory::*member;
    const char* name;
    QPoint at;
    const char* text;
    int fontPx;
    QColor colour;
};

const QColor orange(0xFF, 0x80, 0x00);

const struct {
    QSize client;
    int fontPx;
    TableBandsLook bands;  // Label1 "Поиск", Text1 the banner
    QRect search;          // Edit2, and Edit1 over it
    QString hint;
    QRect checkBox;
    QString checkBoxText;
    int panelWidth;  // Panel1, docked right between the strips
    int tabsFontPx;
    QString tabs[2];
    TextLook texts[9];
    LabelLook labels[8];
    QRect note;  // Label11
    QString noteText;
} look{
    .client = {984, 606},
    .fontPx = 11,
    .bands = {.topHeight = 49,
              .buttonAt = {10, 8},
              .pictureAt = {9, 4},
              .searchLabelName = QStringLiteral("Label1"),
              .searchLabel = {187, 18, 55, 15},
              .bottomHeight = 48,
              .banner = {445, 50}},
    .search = {250, 13, 713, 24},
    .hint = QStringLiteral("Введите слово для поиска..."),
    .checkBox = {202, 53, 239, 17},
    .checkBoxText = QStringLiteral("Отключить быстрый фильтр по описанию"),
    .panelWidth = 414,
    .tabsFontPx = 13,
    .tabs = {QStringLiteral("Организации"), QStringLiteral("Подробнее")},
    .texts = {{&OrganisationDirectory::DBText1, "DBText1", {16, 10, 377, 19}, schema::org::name, 16, true},
              {&OrganisationDirectory::DBText2, "DBText2", {16, 27, 385, 112}, schema::org::activity, 0, true},
              {&OrganisationDirectory::DBText3, "DBText3", {64, 164, 321, 17}, schema::org::phone, 13, false},
              {&OrganisationDirectory::DBText6, "DBText6", {62, 187, 209, 17}, schema::org::website, 13, false},
              {&OrganisationDirectory::DBText7, "DBText7", {62, 210, 209, 17}, schema::org::email, 13, false},
              {&OrganisationDirectory::DBText4, "DBText4", {62, 267, 153, 17}, schema::org::street, 13, false},
              {&OrganisationDirectory::DBText5,
               "DBText5",
               {221, 267, 25, 17},
               schema::org::house,
               13,
               false,
               Qt::AlignRight | Qt::AlignTop},
              {&OrganisationDirectory::DBText8, "DBText8", {264, 267, 137, 50}, schema::org::centre, 13, true},
              {&OrganisationDirectory::DBText9, "DBText9", {16, 323, 385, 38}, schema::org::remarks, 13, false}},
    .labels =
        {{&OrganisationDirectory::Label2, "Label2", {16, 145}, "Контактная информация:", 11, QColor(0xFF, 0x80, 0x40)},
         {&OrganisationDirectory::Label4, "Label4", {16, 164}, "Тел.:", 13, {}},
         {&OrganisationDirectory::Label5, "Label5", {16, 187}, "Сайт:", 13, {}},
         {&OrganisationDirectory::Label6, "Label6", {16, 210}, "Почта:", 13, {}},
         {&OrganisationDirectory::Label3, "Label3", {16, 248}, "Адрес местонахождения:", 11, orange},
         {&OrganisationDirectory::Label10, "Label10", {221, 248}, "Дом:", 11, orange},
         {&OrganisationDirectory::Label7, "Label7", {16, 267}, "Улица:", 13, {}},
         {&OrganisationDirectory::Label8, "Label8", {16, 304}, "Дополнительно:", 11, orange}},
    .note = {16, 478, 377, 26},
    .noteText = QStringLiteral("Более подробная информация о товарах и услугах находится на вкладке Подробнее "
                               "(либо двойной щелчок по строке с именем организации)."),
};

QString u(const char* s) { return QString::fromUtf8(s); }

db::DbGrid* makeGrid(QWidget* page, const QString& name, const QString& accessibleName) {
    auto* grid = new db::DbGrid(page);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    grid->setFrameShape(QFrame::NoFrame);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(grid);
    return grid;
}

}  // namespace

OrganisationDirectory::OrganisationDirectory()
    : Screen(QStringLiteral("Справочная книга - юридические лица"), look.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form6"));
    setFont(tahoma(look.fontPx));

    const TableBands bands = makeTableBands(this, look.bands);
    vgScene2 = bands.top;
    Button1 = bands.close;
    connect(Button1, &scene::Item::clicked, this, &OrganisationDirectory::closeTableRequested);
    Label1 = bands.searchLabel;
    vgScene1 = bands.bottom;
    Text1 = bands.banner;

    // Made first, so that its tab strip is the first control in tab order.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(tahoma(look.tabsFontPx));
    PageControl1->installEventFilter(this);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, look.tabs[0]);
    PageControl1->addTab(TabSheet2, look.tabs[1]);
    DBGrid1 = makeGrid(TabSheet1, QStringLiteral("DBGrid1"), look.tabs[0]);
    DBGrid1->viewport()->installEventFilter(this);
    connect(DBGrid1, &db::DbGrid::titleClicked, this, &OrganisationDirectory::DBGrid1TitleClick);
    DBGrid2 = makeGrid(TabSheet2, QStringLiteral("DBGrid2"), look.tabs[1]);
    DBGrid2->setFont(tahoma(13, true));
    DBGrid2->setTitleFont(tahoma(11, false));
    QPalette hotLight = DBGrid2->palette();
    hotLight.setColor(QPalette::Text, hotLight.color(QPalette::Link));
    DBGrid2->setPalette(hotLight);
    connect(DBGrid2, &db::DbGrid::titleClicked, this, &OrganisationDirectory::DBGrid2TitleClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (selectingByProgram_)
            return;
        PageControl1Changing();
        PageControl1Change();
    });

    Edit2 = makeSearchBox(this, QStringLiteral("Edit2"), look.hint, look.search);
    connect(Edit2, &QLineEdit::textChanged, this, &OrganisationDirectory::Edit2Change);
    onEnter(Edit2, [this] { Edit2KeyPress(Qt::Key_Return); });
    Edit1 = makeSearchBox(this, QStringLiteral("Edit1"), look.hint, look.search);
    onEnter(Edit1, [this] { Edit1KeyPress(Qt::Key_Return); });
    Edit1->hide();

    CheckBox1 = new QCheckBox(look.checkBoxText, this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(look.checkBox);
    CheckBox1->setCursor(Qt::PointingHandCursor);
    connect(CheckBox1, &QCheckBox::clicked, this, &OrganisationDirectory::CheckBox1Click);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (const TextLook& t : look.texts) {
        this->*t.member =
            makeDbText(Panel1, u(t.name), t.bounds, t.fontPx ? tahoma(t.fontPx) : font(), t.wraps, t.alignment);
        (this->*t.member)->setDataField(u(t.field));
    }
    for (const LabelLook& l : look.labels)
        this->*l.member = makeLabel(Panel1, u(l.name), u(l.text), l.at, l.fontPx, l.colour);
    Label11 = makeLabel(Panel1, QStringLiteral("Label11"), look.noteText, look.note.topLeft(), 11, orange);
    Label11->setWordWrap(true);
    Label11->setGeometry(look.note);

    setPanelVisible(true);
    CheckBox1->raise();

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e->key()); });
    setBanner(Text1);
}

void OrganisationDirectory::bind(data::DataModule& dataModule) {
    DBGrid1->setDataSource(dataModule.organisationsSource);
    DBGrid2->setDataSource(dataModule.servicesSource);
    for (db::DbText* text : Panel1->findChildren<db::DbText*>())
        text->setDataSource(dataModule.organisationsSource);
}

void OrganisationDirectory::setPanelVisible(bool visible) {
    const int top = look.bands.topHeight;
    const int height = look.client.height() - top - look.bands.bottomHeight;
    const int panel = visible ? look.panelWidth : 0;
    Panel1->setGeometry(look.client.width() - look.panelWidth, top, look.panelWidth, height);
    Panel1->setVisible(visible);
    PageControl1->setGeometry(0, top, look.client.width() - panel, height);
}

bool OrganisationDirectory::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

bool OrganisationDirectory::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    emit escapeRequested();
    return true;
}

void OrganisationDirectory::Edit2Change() {
    if (isBound())
        data::QuickFilter(dataModule().tables.organisations, Edit2->text());
}

void OrganisationDirectory::Edit2KeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        nameSearch(*Edit2);
}

void OrganisationDirectory::Edit1KeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        nameSearch(*Edit1);
}

void OrganisationDirectory::nameSearch(SearchBox& box) {
    if (!isBound())
        return;
    searchIntoResults(dataModule().tables.organisations, u(schema::org::name), box, results());
}

void OrganisationDirectory::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        Edit2->clear();
        Edit1->show();
        Edit1->raise();
    } else {
        Edit1->hide();
    }
}

void OrganisationDirectory::DBGrid1DblClick() {
    selectingByProgram_ = true;
    PageControl1->setCurrentWidget(TabSheet2);
    selectingByProgram_ = false;
    setPanelVisible(false);
}

void OrganisationDirectory::DBGrid1TitleClick(const QString& field) {
    if (isBound())
        data::ColumnSort(dataModule().tables.organisations, field);
}

void OrganisationDirectory::DBGrid2TitleClick(const QString& field) {
    if (isBound())
        data::ColumnSort(dataModule().tables.services, field);
}

bool OrganisationDirectory::PageControl1Changing() {
    setPanelVisible(true);
    return true;
}

void OrganisationDirectory::PageControl1Change() { setPanelVisible(true); }

bool OrganisationDirectory::focusNextPrevChild(bool) { return true; }

bool OrganisationDirectory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The first click has already made the clicked organisation current.
        DBGrid1DblClick();
        return true;
    }
    if (watched == PageControl1 && event->type() == QEvent::KeyPress) {
        // Ctrl+Tab and Ctrl+Shift+Tab reach the tab control only as dialog keys, which this screen has none of.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return Screen::eventFilter(watched, event);
}

}  // namespace screens
