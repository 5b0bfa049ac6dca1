#include "TakeAwayCard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "Translate.h"
#include "WebsiteQrOverlay.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/text/Font.h"

namespace screens {

namespace {

const QColor kShade(0, 0, 0, 170);
constexpr int kCard = 20;  // the card's margin around what it holds
constexpr int kTextPx = 16;

QFont textFont(bool bold) { return typeface::board(kTextPx, bold); }

QString caption() { return QCoreApplication::translate("TakeAway", "Наведите камеру телефона на код"); }
QString tooMuch() { return QCoreApplication::translate("TakeAway", "Эта запись не помещается в код"); }

}  // namespace

TakeAwayCard::TakeAwayCard(TakeAway content, QWidget* over)
    : QWidget(over), content_(std::move(content)), code_(encodeQr(content_.payload)) {
    setObjectName(QStringLiteral("TakeAwayCard"));
    // Painted, so said again for a screen reader.
    setAccessibleName(code_.isNull() ? tooMuch() : caption());
    setAccessibleDescription(content_.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(over->rect());
    over->installEventFilter(this);
    // Ahead of the screen's own key preview: Esc closes the card, not the screen under it.
    qApp->installEventFilter(this);
    closeTimer_ = new QTimer(this);
    closeTimer_->setSingleShot(true);
    closeTimer_->setInterval(kCloseAfterMs);
    connect(closeTimer_, &QTimer::timeout, this, &QWidget::close);
    closeTimer_->start();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

int TakeAwayCard::modulePixels() const {
    if (code_.isNull())
        return 0;
    // Whole device pixels a module, so none is smeared over two; as large as fits the card's
    // share of the screen, never below the least that scans.
    const qreal ratio = devicePixelRatioF();
    const int target = int(std::min(width(), height() - 4 * kTextPx) * ratio * 70 / 100);
    const int least = int(std::ceil(kLeastModulePx * ratio));
    return std::max(least, target / code_.width());
}

QRect TakeAwayCard::codeRect() const {
    if (code_.isNull())
        return {};
    const int side = int(std::ceil(code_.width() * modulePixels() / devicePixelRatioF()));
    return QRect((width() - side) / 2, (height() - side) / 2 - kTextPx, side, side);
}

void TakeAwayCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kShade);
    const QFontMetrics bold(textFont(true));
    const QFontMetrics plain(textFont(false));
    QRect code = codeRect();
    if (code.isNull())
        code = QRect(width() / 2, height() / 2, 0, 0);
    const QString heading = code_.isNull() ? tooMuch() : caption();
    const int widest = std::max(bold.horizontalAdvance(heading), code.width());
    const QString title = plain.elidedText(content_.title, Qt::ElideRight, std::max(widest, width() * 3 / 4));
    const int textWidth = std::max(widest, plain.horizontalAdvance(title));
    const QRect captionRect(code.center().x() - textWidth / 2, code.top() - kCard / 2 - bold.height(), textWidth,
                            bold.height());
    const QRect titleRect(code.center().x() - textWidth / 2, code.bottom() + kCard / 2, textWidth, plain.height());
    const QRect card = captionRect.united(titleRect).united(code).adjusted(-kCard, -kCard, kCard, kCard);
    p.fillRect(card, Qt::white);
    if (!code_.isNull()) {
        // Nearest neighbour: the modules stay sharp at any scale.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(code, code_);
    }
    p.setPen(Qt::black);
    p.setFont(textFont(true));
    p.drawText(captionRect, Qt::AlignCenter, heading);
    p.setFont(textFont(false));
    p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, title);
}

void TakeAwayCard::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

bool TakeAwayCard::event(QEvent* event) {
    if (event->type() == QEvent::TouchBegin) {
        event->accept();
        close();
        return true;
    }
    return QWidget::event(event);
}

bool TakeAwayCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Follows the screen's size and goes when the screen is left.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::Hide)
            close();
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton* makeTakeAwayButton(QWidget* panel, QRect bounds, db::DataSource* source,
                                std::function<TakeAway()> content) {
    auto* button = new TranslatedButton("TakeAway", QT_TRANSLATE_NOOP("TakeAway", "Взять с собой"), panel);
    button->setObjectName(QStringLiteral("TakeAwayButton"));
    button->setFont(typeface::board(13));
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(bounds);
    QObject::connect(button, &QPushButton::clicked, panel,
                     [panel, content = std::move(content)] { new TakeAwayCard(content(), panel->window()); });
    const auto follow = [button, source] { button->setEnabled(source->dataSet()->currentRow() >= 0); };
    QObject::connect(source, &db::DataSource::rowsChanged, button, follow);
    QObject::connect(source, &db::DataSource::currentRowChanged, button, follow);
    follow();
    button->show();
    return button;
}

QString currentText(const db::DataSource* source, const char* field) {
    const db::DataSet* set = source ? source->dataSet() : nullptr;
    if (!set)
        return {};
    const int column = set->fieldIndex(QString::fromUtf8(field));
    const int row = set->currentRow();
    return column < 0 || row < 0 ? QString() : set->displayText(row, column);
}

}  // namespace screens
