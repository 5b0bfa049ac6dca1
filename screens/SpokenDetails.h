#pragma once
// What a details panel says aloud, and its "Озвучить" button, which a board with speech
// puts at the bottom-left of the panel's free space.

#include <QPoint>
#include <QString>
#include <QVector>

class QPushButton;
class QWidget;

namespace db {
class DbText;
}

namespace screens {

class Screen;

// One line of an utterance: its caption (may be empty) and the text shown under it.
struct SpokenLine {
    QString caption;
    QString text;
};

// The lines with a text, each ended as a sentence: "Телефон: 41-00-41." A caption's own
// colon stays; one without gets none.
QString spokenLines(const QVector<SpokenLine>& lines);

// Each text under the caption that describes it, as the table browsers' panels hold them.
QString spokenTexts(const QVector<db::DbText*>& texts);

// Its bottom-left corner at `bottomLeft` of `panel`; a click asks `screen` for speech.
QPushButton* makeSpeakButton(QWidget* panel, QPoint bottomLeft, Screen* screen);
// The button's bottom-left corner moved to `bottomLeft`.
void placeSpeakButton(QPushButton* button, QPoint bottomLeft);

}  // namespace screens
