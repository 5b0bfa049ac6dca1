#pragma once
// The scene's drawn items: layouts, rectangles, fitted pictures, text and buttons.

#include <QPixmap>

#include "Item.h"

namespace scene {

// A container that draws nothing: bands and groups of a scene.
class Layout : public Item {
    Q_OBJECT
public:
    using Item::Item;
};

// The kit's default shape: light grey fill, one-pixel black border.
class Rectangle : public Item {
    Q_OBJECT
public:
    using Item::Item;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A picture scaled to fit the item, centred, aspect ratio kept.
class Image : public Item {
    Q_OBJECT
public:
    using Item::Item;
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Draws the default shape (light grey fill, one-pixel black border) with the picture over
    // the fill and under the border, as a tile's picture that fills its rectangle.
    void setFramed(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    bool framed_ = false;
};

// Text in a box, font set by pixel size.
class Text : public Item {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit Text(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    void setFontPixelSize(int px, bool bold = false);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool on);
    // Wrapped lines spaced for their marks and descenders rather than at the font's pitch.
    void setInkLeading(bool on);
    // A translucent light strip behind the text, for captions over pictures.
    void setStrip(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    bool wrap_ = false;
    bool inkLeading_ = false;
    bool strip_ = false;
};

// A rounded push button with a picture at a place inside it and its caption at the right end.
class Button : public Item {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    void setFontPixelSize(int px);
    // The picture is drawn scaled to fit a box of `size` at `place`.
    void setIcon(const QPixmap& picture, QPoint place, QSize size = {24, 24});
    // Across the button; by default at its right end.
    void setTextAlignment(Qt::Alignment alignment);
    // Where the caption is drawn.
    QRect textBox() const;
    // Drawn as held down for as long as what it switches is on.
    void setLit(bool on);
    bool isLit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString text_;
    QPixmap icon_;
    QRect iconRect_;
    Qt::Alignment alignment_ = Qt::AlignRight;
    bool down_ = false;
    bool lit_ = false;
};

// The root of a scene: a widget that paints the scene's background under its items.
class Scene : public Item {
    Q_OBJECT
public:
    explicit Scene(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Draws `picture` scaled to fit `box`, centred, smooth.
void drawFitted(QPainter& painter, const QPixmap& picture, const QRectF& box);

}  // namespace scene
