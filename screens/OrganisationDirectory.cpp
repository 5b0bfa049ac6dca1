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
#include "SpokenDetails.h"
#include "TakeAwayCard.h"
#include "Translate.h"
#include "data/ContactCard.h"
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
    QRect takeAway;  // in the free corner above Label11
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
    .hint = QStringLiteral(QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Введите слово для поиска...")),
    .checkBox = {202, 53, 239, 17},
    .checkBoxText =
        QStringLiteral(QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Отключить быстрый фильтр по описанию")),
    .panelWidth = 414,
    .tabsFontPx = 13,
    .tabs = {QStringLiteral(QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Организации")),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Подробнее"))},
    // clang-format off
    .details = {.captions =
                    {// Its own lighter shade of orange, not the captions' one.
                     {"Label2", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Контактная информация:"), {16, 145}, 11, QColor(0xFF, 0x80, 0x40)},
                     {"Label4", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Тел.:"), {16, 164}, 13, {}},
                     {"Label5", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Сайт:"), {16, 187}, 13, {}},
                     {"Label6", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Почта:"), {16, 210}, 13, {}},
                     {"Label3", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Адрес местонахождения:"), {16, 248}},
                     {"Label10", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Дом:"), {221, 248}},
                     {"Label7", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Улица:"), {16, 267}, 13, {}},
                     {"Label8", QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Дополнительно:"), {16, 304}}},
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
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Тел.:"), "DBText3"},
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Сайт:"), "DBText6"},
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Почта:"), "DBText7"},
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Улица:"), "DBText4"},
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Дом:"), "DBText5"},
             {"", "DBText8"},
             {QT_TRANSLATE_NOOP("screens::OrganisationDirectory", "Дополнительно:"), "DBText9"}},
    // clang-format on
    .note = {16, 478, 377, 26},
    .noteText = QStringLiteral(QT_TRANSLATE_NOOP("screens::OrganisationDirectory",
                                                 "Более подробная информация о товарах и услугах находится на "
                                                 "вкладке Подробнее (либо двойной щелчок по строке с именем "
                                                 "организации).")),
    .takeAway = {268, 440, 130, 28},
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

OrganisationDirectory::OrganisationDirectory() : Screen(QString(), look.client, Frame::SingleFixed) {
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
    retranslate();
}

void OrganisationDirectory::retranslate() {
    const char* context = staticMetaObject.className();
    setWindowTitle(tr("Справочная книга - юридические лица"));
    closeTableButton_->setText(closeTableText());
    searchLabel_->setText(searchLabelText());
    for (int i = 0; i < 2; ++i)
        tabs_->setTabText(i, translated(context, look.tabs[i]));
    organisationsGrid_->setAccessibleName(tabs_->tabText(0));
    servicesGrid_->setAccessibleName(tabs_->tabText(1));
    activityFilterBox_->setHint(translated(context, look.hint));
    nameSearchBox_->setHint(translated(context, look.hint));
    filterOffCheckBox_->setText(translated(context, look.checkBoxText));
    retranslateCaptions(detailsPanel_, look.details.captions, context);
    if (auto* note = detailsPanel_->findChild<QLabel*>(QStringLiteral("Label11"), Qt::FindDirectChildrenOnly))
        note->setText(translated(context, look.noteText));
    // A notice in the grid's empty area is said again: the filter runs as it stands.
    if (bound() && !activityFilterBox_->text().isEmpty())
        filterByActivity();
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
                entries.append({translated(staticMetaObject.className(), line.caption), text->text()});
        offerCard(entries);
    });
}

void OrganisationDirectory::offerSpeech() {
    if (speakButton_)
        return;
    // Above the services note, where the panel's texts leave room.
    speakButton_ = makeSpeakButton(detailsPanel_, look.note.topLeft() - QPoint(0, 8), this);
}

QString OrganisationDirectory::spokenDetails() const {
    if (!detailsPanel_->isVisible())
        return {};
    const auto shown = [this](const char* name) {
        const auto* text = detailsPanel_->findChild<const db::DbText*>(QLatin1String(name));
        return text ? text->text().simplified() : QString();
    };
    const QString street = shown("DBText4");
    const QString house = shown("DBText5");
    QString address = street;
    if (!house.isEmpty())
        address = street.isEmpty() ? tr("дом %1").arg(house) : tr("%1, дом %2").arg(street, house);
    return spokenLines(
        {{{}, shown("DBText1")}, {{}, shown("DBText2")}, {tr("Телефон:"), shown("DBText3")}, {tr("Адрес:"), address}});
}

void OrganisationDirectory::setDetailsPanelVisible(bool visible) {
    const int top = look.bands.topHeight;
    const int height = look.client.height() - top - look.bands.bottomHeight;
    const int panel = visible ? look.panelWidth : 0;
    detailsPanel_->setGeometry(look.client.width() - look.panelWidth, top, look.panelWidth, height);
    detailsPanel_->setVisible(visible);
    tabs_->setGeometry(0, top, look.client.width() - panel, height);
}

void OrganisationDirectory::offerTakeAway() {
    if (takeAwayButton_)
        return;
    db::DataSource* source = dataModule().tables.organisations.source;
    takeAwayButton_ = makeTakeAwayButton(detailsPanel_, look.takeAway, source, [source] {
        using namespace schema::org;
        data::OrganisationContact o{.name = currentText(source, name),
                                    .activity = currentText(source, activity),
                                    .phone = currentText(source, phone),
                                    .street = currentText(source, street),
                                    .house = currentText(source, house),
                                    .centre = currentText(source, centre),
                                    .website = currentText(source, website),
                                    .email = currentText(source, email)};
        return TakeAway{data::vCard(o), o.name};
    });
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
