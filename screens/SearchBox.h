#pragma once
// The screens' search boxes: a standard one-line box with a grey hint while empty,
// Enter taken as the box's own key, and an on-screen keyboard that goes with the focus and on Esc.

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace screens {

// A box whose grey hint shows only while it is empty and has no focus; the hint is also
// its accessible name.
class SearchBox : public QLineEdit {
    Q_OBJECT
public:
    SearchBox(const QString& hint, QWidget* parent);
    QString hint() const { return hint_; }
    void setHint(const QString& hint);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString hint_;
};

// In the board's face at 13 px, at `place` in `window` as it is sized now, anchored left, top and right.
SearchBox* makeSearchBox(QWidget* window, const QString& name, const QString& hint, QRect place);

// Runs `handler` when Enter (Return or the keypad's Enter) is typed in `box`; the key goes no further.
// The handler's failures leave through the event dispatch, where the default handler meets them.
void onEnter(QLineEdit* box, std::function<void()> handler);

}  // namespace screens
