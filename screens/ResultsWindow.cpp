#include "ResultsWindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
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
    if (closeButton_) {
        // Placed before it shows, and again once the window manager has told the frame's sides.
        keepOnScreen();
        QTimer::singleShot(300, this, [this] {
            if (isVisible())
                keepOnScreen();
        });
    }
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
    closeButton_->setMinimumSize(std::max(finger, closeButton_->sizeHint().width() + 2 * finger / 2), finger);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* fill = static_cast<QVBoxLayout*>(layout());
    fill->addWidget(closeButton_, 0, Qt::AlignRight);
    fill->setSpacing(4);
    fill->setContentsMargins(0, 0, 4, 4);
    resize(width(), height() + finger + 8);
    // The caption and sides an X window manager draws, in device pixels, until it tells its own.
    const int side = int(std::ceil(4 / factor)), caption = int(std::ceil(24 / factor));
    frameGuess_ = QMargins(side, caption, side, side);
}

void ResultsWindow::keepOnScreen() {
    QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect desktop = shownOn->availableGeometry();
    const bool framed = frameGeometry().size() != size();
    const QMargins frame =
        framed ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                          frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom())
               : frameGuess_;
    // A window's place is its frame's.
    QRect outer(pos(), size().grownBy(frame));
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
    const QSize inner = outer.marginsRemoved(frame).size();
    if (inner != size())
        resize(inner);
    placeAt(outer.topLeft());
}

bool ResultsWindow::closeOnEscape(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

}  // namespace screens
