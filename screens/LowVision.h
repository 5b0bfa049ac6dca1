#pragma once
// The low-vision mode ("Версия для слабовидящих"): the whole program in high contrast,
// a large card for a tapped row, and the loupe under a held finger. One switch for every
// screen: the application's palette, the palettes controls set for themselves and the
// scene's drawing change together, and go back as they were.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QVector>

class QWidget;

namespace screens {

class Loupe;

// Light text on a dark ground, every pair at least 7:1; captions and links in the accent.
QPalette highContrastPalette();

class LowVision : public QObject {
    Q_OBJECT
public:
    explicit LowVision(QObject* parent = nullptr);
    ~LowVision() override;

    bool isOn() const { return on_; }
    void setOn(bool on);
    void toggle() { setOn(!on_); }
    // Watches the program's presses while the mode is on; null otherwise.
    Loupe* loupe() const { return loupe_; }

signals:
    void switched(bool on);

private:
    void theme(bool on);

    bool on_ = false;
    QPalette normal_;
    QPalette normalBoxes_;  // the search boxes' own, where the platform gives them one
    struct OwnPalette {
        QPointer<QWidget> widget;
        QPalette palette;
    };
    QVector<OwnPalette> ownPalettes_;  // as the controls set them, to give back
    Loupe* loupe_ = nullptr;
};

}  // namespace screens
