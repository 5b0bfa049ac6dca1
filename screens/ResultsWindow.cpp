#include "ResultsWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "LargeCard.h"
#include "SpokenDetails.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/text/Font.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

const struct {
    QSize client;  // at first; the visitor may resize it
    int fontPx;
} look{
    .client = {990, 388},
    .fontPx = 11,
};

}  // namespace

namespace {

// Russian's three forms after a number: 1, 21 организация; 2, 3, 4, 22 организации; 5, 11, 12 организаций.
int russianForm(int n) {
    const int tens = n % 100, units = n % 10;
    if (units == 1 && tens != 11)
        return 0;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        return 1;
    return 2;
}

}  // namespace

QString foundCount(int rows, Found what) {
    // Each form is its own text, so a translation can have its own number of them.
    static const char* const organisations[] = {QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 организация"),
                                                QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 организации"),
                                                QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 организаций")};
    static const char* const ads[] = {QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 объявление"),
                                      QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 объявления"),
                                      QT_TRANSLATE_NOOP("screens::ResultsWindow", "Найдено %1 объявлений")};
    const char* const* forms = what == Found::Organisations ? organisations : ads;
    return QCoreApplication::translate("screens::ResultsWindow", forms[russianForm(rows)]).arg(rows);
}

ResultsWindow::ResultsWindow() : Screen(QString(), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    setFont(typeface::board(look.fontPx));

    // The grid fills the window and follows its size; its columns come from whichever source is bound.
    resultsGrid_ = new db::DbGrid(this);
    resultsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(resultsGrid_);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return closeOnEscape(e->key()); });
    retranslate();
}

void ResultsWindow::retranslate() {
    setWindowTitle(tr("Результат поиска"));
    resultsGrid_->setAccessibleName(windowTitle());
    if (resultsGrid_->dataSource())
        showOutcome();
    if (closeButton_) {
        closeButton_->setText(tr("Закрыть"));
        closeButton_->windowHandle()->setTitle(closeButton_->text());
        findChild<QLabel*>(QStringLiteral("Caption"))->setText(windowTitle());
    }
}

void ResultsWindow::bind(data::DataModule& dataModule) {
    organisationResults_ = dataModule.tables.organisations.querySource;
    resultsGrid_->setDataSource(organisationResults_);
    connect(resultsGrid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) {
        // Whatever the search found, each of its columns under its title.
        QVector<CardEntry> entries;
        const QAbstractItemModel* model = resultsGrid_->model();
        for (int column = 0; model && column < model->columnCount(); ++column)
            if (!resultsGrid_->isColumnHidden(column))
                entries.append({model->headerData(column, Qt::Horizontal).toString() + QLatin1Char(':'),
                                resultsGrid_->shownText(model->index(row.row(), column))});
        offerCard(entries);
    });
}

void ResultsWindow::showResults(db::DataSource* source, const QString& notice, const QWidget* searchedFrom) {
    showResults(
        source, notice.isEmpty() ? std::function<QString()>() : [notice] { return notice; }, searchedFrom);
}

void ResultsWindow::showResults(db::DataSource* source, std::function<QString()> notice, const QWidget* searchedFrom) {
    notice_ = std::move(notice);
    resultsGrid_->setDataSource(source);
    showOutcome();
    searchedFrom_ = searchedFrom;
    // A window manager may iconify it whatever its frame allows: a search brings it back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (closeButton_)
        keepOnScreen();
    show();
    raise();
    activateWindow();
    resultsGrid_->setFocus(Qt::ActiveWindowFocusReason);
    emit resultsShown(outcome_);
}

void ResultsWindow::showOutcome() {
    const QString notice = notice_ ? notice_() : QString();
    resultsGrid_->setEmptyAreaText(notice);
    db::DataSource* source = resultsGrid_->dataSource();
    const int rows = source && source->dataSet() ? source->dataSet()->rowCount() : 0;
    const Found what = source == organisationResults_ ? Found::Organisations : Found::Ads;
    if (rows == 0)
        outcome_ = notice.isEmpty() ? foundCount(0, what) : notice;
    else
        outcome_ = notice.isEmpty() ? foundCount(rows, what) : notice + QStringLiteral(". ") + foundCount(rows, what);
    // The count is on the accessibility tree too, not only in the rows a screen reader may count;
    // setting it tells the assistive technology of the change.
    resultsGrid_->setAccessibleDescription(outcome_);
}

QString ResultsWindow::spokenDetails() const {
    const QModelIndex current = resultsGrid_->currentIndex();
    if (!isVisible() || !current.isValid() || !resultsGrid_->model())
        return {};
    QVector<SpokenLine> lines;
    const QHeaderView* header = resultsGrid_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (resultsGrid_->isColumnHidden(column))
            continue;
        const QString title = resultsGrid_->model()->headerData(column, Qt::Horizontal).toString();
        lines.append({title + u':', resultsGrid_->shownText(resultsGrid_->model()->index(current.row(), column))});
    }
    return spokenLines(lines);
}

void ResultsWindow::setKiosk(double factor) {
    if (closeButton_ || factor <= 0)
        return;
    // Design pixels that make a finger's target at this factor, whatever Qt rounds.
    const int finger = int(std::ceil(fingerPixels / factor)) + 1;
    closeButton_ = new QPushButton(tr("Закрыть"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setFont(typeface::board(13));
    closeButton_->setMinimumSize(std::max(2 * finger, closeButton_->sizeHint().width() + finger / 2), finger);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    // A window of its own on the display, named, so the terminal's own tools measure the target.
    closeButton_->setAttribute(Qt::WA_NativeWindow);
    closeButton_->windowHandle()->setTitle(closeButton_->text());
    // A window manager may offer to minimise or maximise whatever the window asks (openbox does):
    // on a terminal it has no frame, its caption and "Закрыть" on a row of their own below the grid.
    // Placed by the board alone, it fits the screen clear of the box that searched.
    setWindowFlags((windowFlags() & ~(Qt::WindowTitleHint | Qt::WindowCloseButtonHint)) | Qt::FramelessWindowHint);
    auto* caption = new QLabel(windowTitle(), this);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setFont(typeface::board(13));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 0, 0);
    row->addWidget(caption, 1);
    row->addWidget(closeButton_);
    auto* fill = static_cast<QVBoxLayout*>(layout());
    fill->addLayout(row);
    fill->setSpacing(4);
    fill->setContentsMargins(0, 0, 4, 4);
    resize(width(), height() + finger + 8);
}

void ResultsWindow::keepOnScreen() {
    QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect desktop = shownOn->availableGeometry();
    QRect outer(pos(), size());
    if (!placed())
        outer.moveCenter(desktop.center());
    outer.setWidth(std::min(outer.width(), desktop.width()));
    outer.setHeight(std::min(outer.height(), desktop.height()));
    // Above or below the box that searched, on the side with more room.
    if (searchedFrom_ && searchedFrom_->isVisible()) {
        const QRect box(searchedFrom_->mapToGlobal(QPoint(0, 0)), searchedFrom_->size());
        if (outer.intersects(box)) {
            const int gap = 4;
            const int above = box.top() - gap - desktop.top();
            const int below = desktop.bottom() - box.bottom() - gap;
            if (below >= above) {
                outer.moveTop(box.bottom() + 1 + gap);
                outer.setHeight(std::min(outer.height(), below));
            } else {
                outer.setHeight(std::min(outer.height(), above));
                outer.moveBottom(box.top() - 1 - gap);
            }
        }
    }
    outer.moveLeft(std::clamp(outer.left(), desktop.left(), desktop.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), desktop.top(), desktop.bottom() + 1 - outer.height()));
    if (outer.size() != size())
        resize(outer.size());
    placeAt(outer.topLeft());
}

bool ResultsWindow::closeOnEscape(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens
