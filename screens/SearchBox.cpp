#include "SearchBox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/text/Font.h"

namespace screens {

namespace {

// An event filter rather than returnPressed: a throwing search then unwinds through
// the event dispatch only, never through a signal emission inside the box.
class EnterKey : public QObject {
public:
    EnterKey(QLineEdit* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                handler_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Anchored left, top and right: the box keeps its distance from the window's right edge.
class RightAnchor : public QObject {
public:
    RightAnchor(QLineEdit* box, QWidget* window)
        : QObject(box), box_(box), margin_(window->width() - box->geometry().right() - 1) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            box_->resize(static_cast<QWidget*>(watched)->width() - box_->x() - margin_, box_->height());
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
    int margin_;
};

}  // namespace

SearchBox::SearchBox(const QString& hint, QWidget* parent) : QLineEdit(parent), hint_(hint) {
    setPlaceholderText(hint_);
    setAccessibleName(hint_);
    // What an on-screen keyboard types goes into the box as it is tapped, as the visitor taps it.
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void SearchBox::setHint(const QString& hint) {
    hint_ = hint;
    if (!hasFocus())
        setPlaceholderText(hint_);
    setAccessibleName(hint_);
}

void SearchBox::focusInEvent(QFocusEvent* event) {
    setPlaceholderText({});
    QLineEdit::focusInEvent(event);
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
    setPlaceholderText(hint_);
    // An on-screen keyboard goes with the focus, even to a control that takes typing too.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        QGuiApplication::inputMethod()->hide();
    QLineEdit::focusOutEvent(event);
}

void SearchBox::keyReleaseEvent(QKeyEvent* event) {
    // After the box's own handling, which asks for the keyboard at every key let go.
    QLineEdit::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Escape)
        QGuiApplication::inputMethod()->hide();
}

SearchBox* makeSearchBox(QWidget* window, const QString& name, const QString& hint, QRect place) {
    auto* box = new SearchBox(hint, window);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(typeface::board(13));
    new RightAnchor(box, window);
    box->raise();  // over the scene it lies on
    return box;
}

void onEnter(QLineEdit* box, std::function<void()> handler) { new EnterKey(box, std::move(handler)); }

}  // namespace screens
