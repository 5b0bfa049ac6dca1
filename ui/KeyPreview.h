#pragma once
// Lets a window see every key typed while it is active before the focused control does.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

class KeyPreview : public QObject {
public:
    // `handler` returns true when it has taken the key.
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool(QKeyEvent*)> handler_;
};

}  // namespace ui
