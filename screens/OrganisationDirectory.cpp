#include "OrganisationDirectory.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Bands.h"
#include "Colours.h"
#include "Details.h"
#include "LargeCard.h"
#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"
#include "ui/Errors.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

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
    CaptionedPanelLook details;  // Panel1
    struct {
        QString caption;
        QString text;
    } card[9];   // the large card: the details in reading order, each under its caption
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
    .details = {.captions =
                    {// Its own lighter shade of orange, not the captions' one.
                     {"Label2", "Контактная информация:", {16, 145}, 11, QColor(0xFF, 0x80, 0x40)},
                     {"Label4", "Тел.:", {16, 164}, 13, {}},
                     {"Label5", "Сайт:", {16, 187}, 13, {}},
                     {"Label6", "Почта:", {16, 210}, 13, {}},
                     {"Label3", "Адрес местонахождения:", {16, 248}},
                     {"Label10", "Дом:", {221, 248}},
                     {"Label7", "Улица:", {16, 267}, 13, {}},
                     {"Label8", "Дополнительно:", {16, 304}}},
                .texts = {{"DBText1", schema::org::name, {16, 10, 377, 19}, 16, true},
                          {"DBText2", schema::org::activity, {16, 27, 385, 112}, 0, true},
                          {"DBText3", schema::org::phone, {64, 164, 321, 17}},
                          {"DBText6", schema::org::website, {62, 187, 209, 17}},
                          {"DBText7", schema::org::email, {62, 210, 209, 17}},
                          {"DBText4", schema::org::street, {62, 267, 153, 17}},
                          {"DBText5", schema::org::house, {221, 267, 25, 17}, 13, false, Qt::AlignRight | Qt::AlignTop},
                          {"DBText8", schema::org::centre, {264, 267, 137, 50}, 13, true},
                          {"DBText9", schema::org::remarks, {16, 323, 385, 38}}}},
    .card = {{"", "DBText1"},
             {"", "DBText2"},
             {"Тел.:", "DBText3"},
             {"Сайт:", "DBText6"},
             {"Почта:", "DBText7"},
             {"Улица:", "DBText4"},
             {"Дом:", "DBText5"},
             {"", "DBText8"},
             {"Дополнительно:", "DBText9"}},
    .note = {16, 478, 377, 26},
    .noteText = QStringLiteral("Более подробная информация о товарах и услугах находится на вкладке Подробнее "
                               "(либо двойной щелчок по строке с именем организации)."),
};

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
    setFont(typeface::board(look.fontPx));

    const TableBands bands = makeTableBands(this, look.bands);
    topStrip_ = bands.top;
    closeTableButton_ = bands.close;
    connect(closeTableButton_, &scene::Item::clicked, this, &OrganisationDirectory::closeTableRequested);
    searchLabel_ = bands.searchLabel;
    bottomStrip_ = bands.bottom;
    banner_ = bands.banner;

    // Made first, so that its tab strip is the first control in tab order.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setFont(typeface::board(look.tabsFontPx));
    tabs_->installEventFilter(this);
    organisationsTab_ = new QWidget;
    organisationsTab_->setObjectName(QStringLiteral("TabSheet1"));
    servicesTab_ = new QWidget;
    servicesTab_->setObjectName(QStringLiteral("TabSheet2"));
    tabs_->addTab(organisationsTab_, look.tabs[0]);
    tabs_->addTab(servicesTab_, look.tabs[1]);
    organisationsGrid_ = makeGrid(organisationsTab_, QStringLiteral("DBGrid1"), look.tabs[0]);
    organisationsGrid_->viewport()->installEventFilter(this);
    servicesGrid_ = makeGrid(servicesTab_, QStringLiteral("DBGrid2"), look.tabs[1]);
    servicesGrid_->setFont(typeface::board(13, true));
    servicesGrid_->setTitleFont(typeface::board(11, false));
    QPalette hotLight = servicesGrid_->palette();
    hotLight.setColor(QPalette::Text, linkColour());
    servicesGrid_->setPalette(hotLight);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (selectingByProgram_)
            return;
        showDetailsPanel();
    });

    activityFilterBox_ = makeSearchBox(this, QStringLiteral("Edit2"), look.hint, look.search);
    nameSearchBox_ = makeSearchBox(this, QStringLiteral("Edit1"), look.hint, look.search);
    nameSearchBox_->hide();

    filterOffCheckBox_ = new QCheckBox(look.checkBoxText, this);
    filterOffCheckBox_->setObjectName(QStringLiteral("CheckBox1"));
    filterOffCheckBox_->setGeometry(look.checkBox);
    filterOffCheckBox_->setCursor(Qt::PointingHandCursor);
    connect(filterOffCheckBox_, &QCheckBox::clicked, this, &OrganisationDirectory::switchSearchBoxes);

    detailsPanel_ = new QFrame(this);
    detailsPanel_->setObjectName(QStringLiteral("Panel1"));
    detailsPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    detailsTexts_ = makeCaptionedPanel(detailsPanel_, look.details);
    QLabel* servicesNote = makeCaption(detailsPanel_, {"Label11", look.noteText, look.note.topLeft()});
    servicesNote->setWordWrap(true);
    servicesNote->setGeometry(look.note);

    setDetailsPanelVisible(true);
    filterOffCheckBox_->raise();

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return leaveOnEscape(e->key()); });
    setBanner(banner_);
}

void OrganisationDirectory::bind(data::DataModule& dataModule) {
    organisationsGrid_->setDataSource(dataModule.tables.organisations.source);
    servicesGrid_->setDataSource(dataModule.tables.services.source);
    bindDetails(detailsTexts_, dataModule.tables.organisations.source);
    connect(organisationsGrid_, &db::DbGrid::titleClicked, this, &OrganisationDirectory::sortOrganisations);
    connect(servicesGrid_, &db::DbGrid::titleClicked, this, &OrganisationDirectory::sortServices);
    connect(activityFilterBox_, &QLineEdit::textChanged, this, &OrganisationDirectory::filterByActivity);
    onEnter(activityFilterBox_, [this] { searchByName(*activityFilterBox_); });
    onEnter(nameSearchBox_, [this] { searchByName(*nameSearchBox_); });
    connect(organisationsGrid_, &QAbstractItemView::clicked, this, [this] {
        QVector<CardEntry> entries;
        for (const auto& line : look.card)
            if (auto* text = detailsPanel_->findChild<db::DbText*>(line.text))
                entries.append({line.caption, text->text()});
        offerCard(entries);
    });
}

void OrganisationDirectory::setDetailsPanelVisible(bool visible) {
    const int top = look.bands.topHeight;
    const int height = look.client.height() - top - look.bands.bottomHeight;
    const int panel = visible ? look.panelWidth : 0;
    detailsPanel_->setGeometry(look.client.width() - look.panelWidth, top, look.panelWidth, height);
    detailsPanel_->setVisible(visible);
    tabs_->setGeometry(0, top, look.client.width() - panel, height);
}

bool OrganisationDirectory::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

bool OrganisationDirectory::leaveOnEscape(int key) {
    if (key != Qt::Key_Escape)
        return false;
    emit escapeRequested();
    return true;
}

void OrganisationDirectory::filterByActivity() {
    ui::reportFailure([this] {
        filterWithNotice(dataModule().tables.organisations, activityFilterBox_->text(), *organisationsGrid_);
    });
}

void OrganisationDirectory::searchByName(SearchBox& box) {
    ui::reportFailure([this, &box] {
        searchIntoResults(dataModule().tables.organisations, strings::utf8(schema::org::name), box, results());
    });
}

void OrganisationDirectory::switchSearchBoxes() {
    if (filterOffCheckBox_->isChecked()) {
        activityFilterBox_->clear();
        nameSearchBox_->show();
        nameSearchBox_->raise();
    } else {
        nameSearchBox_->hide();
    }
}

void OrganisationDirectory::showServices() {
    selectingByProgram_ = true;
    tabs_->setCurrentWidget(servicesTab_);
    selectingByProgram_ = false;
    setDetailsPanelVisible(false);
}

void OrganisationDirectory::sortOrganisations(const QString& field) {
    data::ColumnSort(dataModule().tables.organisations, field);
}

void OrganisationDirectory::sortServices(const QString& field) {
    data::ColumnSort(dataModule().tables.services, field);
}

void OrganisationDirectory::showDetailsPanel() { setDetailsPanelVisible(true); }

bool OrganisationDirectory::focusNextPrevChild(bool) { return true; }

bool OrganisationDirectory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == organisationsGrid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The first click has already made the clicked organisation current.
        showServices();
        return true;
    }
    if (watched == tabs_ && event->type() == QEvent::KeyPress) {
        // Ctrl+Tab and Ctrl+Shift+Tab reach the tab control only as dialog keys, which this screen has none of.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    return Screen::eventFilter(watched, event);
}

}  // namespace screens
