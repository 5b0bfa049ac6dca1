#include "Screen.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QInputMethod>
#include <QScreen>
#include <QShowEvent>

#include "Bands.h"
#include "LargeCard.h"
#include "LowVision.h"
#include "platform/scene/Shapes.h"
#include "ui/DateTimeBanner.h"

namespace screens {

namespace {

// A bare top-level QWidget reads as a "filler" to screen readers; a screen is a window
// named by its caption.
QAccessibleInterface* screenAccessible(const QString&, QObject* object) {
    if (auto* screen = qobject_cast<Screen*>(object))
        return new QAccessibleWidget(screen, QAccessible::Window);
    return nullptr;
}

}  // namespace

Screen::Screen(const QString& caption, QSize clientSize, Frame frame) {
    static const bool accessible = (QAccessible::installFactory(screenAccessible), true);
    (void)accessible;
    setWindowTitle(caption);
    if (frame == Frame::SingleFixed) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        setFixedSize(clientSize);
    } else {
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        resize(clientSize);
    }
}

void Screen::bindData(data::DataModule& dataModule, ResultsWindow& results) {
    dataModule_ = &dataModule;
    results_ = &results;
    bind(dataModule);
}

void Screen::setBanner(scene::Text* item, BannerFirstWrite first) {
    banner_ = item;
    bannerAtShow_ = first == BannerFirstWrite::AtShow;
    bannerTimer_ = new QTimer(this);
    bannerTimer_->setObjectName(QStringLiteral("Timer1"));
    bannerTimer_->setInterval(1000);
    connect(bannerTimer_, &QTimer::timeout, this, &Screen::tickBanner);
    bannerTimer_->start();
}

void Screen::writeBanner() {
    if (banner_) {
        banner_->setText(ui::DateTimeBanner());
        bannerWritten_ = true;
    }
}

void Screen::onShown() {
    if (bannerAtShow_)
        writeBanner();
}

void Screen::tickBanner() { writeBanner(); }

void Screen::offerCard(const QVector<CardEntry>& entries) {
    if (!lowVision_ || !lowVision_->isOn())
        return;
    auto* card = new LargeCard(entries, this);
    // The mode's end takes its card with it.
    connect(lowVision_, &LowVision::switched, card, &QWidget::close);
}

void Screen::placeFirstTime() {
    if (placed_)
        return;
    placed_ = true;
    QRect bounds;
    if (anchor_)
        bounds = anchor_->frameGeometry();
    else if (QScreen* s = screen())
        bounds = s->availableGeometry();
    if (bounds.isEmpty())
        return;
    QPoint at = bounds.center() - QPoint(width() / 2, height() / 2);
    if (anchor_) {
        // Never left of or above the desktop's top-left corner.
        QRect desktop = screen() ? screen()->virtualGeometry() : QRect();
        at.setX(std::max(at.x(), desktop.left()));
        at.setY(std::max(at.y(), desktop.top()));
    }
    move(at);
}

void Screen::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        placeFirstTime();
        onShown();
    }
    QWidget::showEvent(event);
}

void Screen::hideEvent(QHideEvent* event) {
    // Every move between screens and every return to the main menu hides the screen left.
    if (!event->spontaneous())
        QGuiApplication::inputMethod()->hide();
    QWidget::hideEvent(event);
}

void Screen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (bannerWritten_)
            writeBanner();
        else if (banner_)
            banner_->setText(bannerDesignText());
    }
    QWidget::changeEvent(event);
}

void Screen::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

}  // namespace screens
