#pragma once
// The screens' search boxes: a standard one-line box with a grey hint while empty,
// and Enter taken as the box's own key.

#include <QRect>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace screens {

// Tahoma 13 px, at `place` in `window` as it is sized now, anchored left, top and right;
// the hint doubles as the box's accessible name.
QLineEdit* makeSearchBox(QWidget* window, const QString& name, const QString& hint, QRect place);

// Runs `onEnter` when Enter (Return or the keypad's Enter) is typed in `box`; the key goes no further.
// The handler's failures leave through the event dispatch, where the default handler meets them.
void onEnter(QLineEdit* box, std::function<void()> onEnter);

}  // namespace screens
