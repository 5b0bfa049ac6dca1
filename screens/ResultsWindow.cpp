#include "ResultsWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "data/DataModule.h"
#include "platform/db/Controls.h"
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

ResultsWindow::ResultsWindow() : Screen(QStringLiteral("Результат поиска"), look.client, Frame::SizeableToolWindow) {
    setObjectName(QStringLiteral("Form10"));
    setFont(typeface::board(look.fontPx));

    // The grid fills the window and follows its size; its columns come from whichever source is bound.
    resultsGrid_ = new db::DbGrid(this);
    resultsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    resultsGrid_->setAccessibleName(windowTitle());
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(resultsGrid_);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return closeOnEscape(e->key()); });
}

void ResultsWindow::bind(data::DataModule& dataModule) {
    resultsGrid_->setDataSource(dataModule.tables.organisations.querySource);
}

void ResultsWindow::showResults(db::DataSource* source, const QString& notice, const QWidget* searchedFrom) {
    resultsGrid_->setDataSource(source);
    resultsGrid_->setEmptyAreaText(notice);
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
