#pragma once
// What the visitor may expect of each control: the moves between screens, and
// the boxes that filter and search, written out as a visitor reads the board.

#include <QString>
#include <optional>

#include "schema/CatalogueSchema.h"

namespace walk {

// "close" stands for the window's close request, "Esc" for the key.
struct Move {
    const char* from;
    const char* control;
    const char* to;  // nullptr: the program ends
};

inline constexpr Move moves[] = {
    {"Form1", "Image1", "Form13"},   {"Form1", "Image2", "Form16"},  {"Form1", "close", nullptr},
    {"Form13", "Button2", "Form1"},  {"Form13", "close", "Form1"},   {"Form13", "Image2", "Form6"},
    {"Form6", "Button1", "Form13"},  {"Form6", "close", "Form13"},   {"Form6", "Esc", "Form1"},
    {"Form16", "Button1", "Form1"},  {"Form16", "close", "Form1"},   {"Form16", "Image1", "Form3"},
    {"Form16", "Image3", "Form17"},  {"Form3", "Button1", "Form16"}, {"Form3", "close", "Form16"},
    {"Form17", "Button1", "Form16"}, {"Form17", "close", "Form16"},
};

struct Target {
    QString screen;  // where the visitor goes; empty for the end of the program
};

// The move `control` of `screen` makes, if any.
inline std::optional<Target> moveOf(const QString& screen, const QString& control) {
    for (const Move& m : moves)
        if (screen == QLatin1String(m.from) && control == QLatin1String(m.control))
            return Target{m.to ? QString::fromLatin1(m.to) : QString()};
    return std::nullopt;
}

// A search box: Enter searches `table` by `searchField`; a box that also filters
// narrows its screen's grid over `table` to the rows whose `filterField` matches its text.
struct Box {
    const char* screen;
    const char* box;
    const char* table;
    const char* searchField;
    const char* filterField;  // nullptr: typing filters nothing
};

inline const Box boxes[] = {
    {"Form3", "Edit1", schema::ob::table, schema::ob::description, schema::ob::description},
    {"Form16", "Edit1", schema::ob::table, schema::ob::description, nullptr},
    {"Form6", "Edit2", schema::org::table, schema::org::name, schema::org::activity},
    {"Form6", "Edit1", schema::org::table, schema::org::name, nullptr},
    {"Form13", "Edit1", schema::org::table, schema::org::activity, nullptr},
    {"Form17", "Edit1", schema::crossing::table, schema::crossing::description, schema::crossing::description},
};

inline const Box* boxOf(const QString& screen, const QString& box) {
    for (const Box& b : boxes)
        if (screen == QLatin1String(b.screen) && box == QLatin1String(b.box))
            return &b;
    return nullptr;
}

}  // namespace walk
