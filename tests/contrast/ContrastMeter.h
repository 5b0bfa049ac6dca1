#pragma once
// The contrast of every text a window shows, measured on its pixels: each control is grabbed
// as it is and again with its text colours made transparent, so the pixels that differ are
// its text and the second grab holds the ground beneath them. The ratio is WCAG's,
// (L1 + 0.05) / (L2 + 0.05) of relative luminances.

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

namespace contrast {

double luminance(QColor colour);
double ratio(QColor a, QColor b);

struct Measure {
    QString name;   // the control's design name, with what it says where that tells more
    QString text;   // what it says
    QColor ink;     // the text's colour, at its fullest pixel
    QColor ground;  // the commonest colour beneath it
    // Of the ink against the ground beneath it, where the ground comes nearest to it (the
    // lowest tenth of the ground under the text): a text over a picture is as legible as
    // its worst place.
    double ratio = 0;
    QRect box;     // in the window
    QRect inkBox;  // the bounding box of its ink, in the window; empty when none shows
};

// Every text `window` shows now: labels, data texts, the scene's texts and buttons, search
// boxes (their hints too), check boxes, tabs, each visible cell and title of a grid or list,
// a grid's empty-area line and each line of a large card.
QVector<Measure> measure(QWidget* window);

}  // namespace contrast
