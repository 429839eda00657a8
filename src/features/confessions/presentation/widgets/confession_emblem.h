#pragma once

#include "features/confessions/application/confession_emblem_art.h"
#include "models/confession_document.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// The emblem colours: the navy disc and the gold of marks, rims, monograms and seals.
QColor confessionEmblemNavy();
QColor confessionEmblemGold();

// A document's circular emblem, `size` logical pixels across: a navy disc with a gold rim
// holding the document's mark tinted gold, its coloured mark, its picture, or a gold
// monogram when it has no art or its art cannot be read. The disc casts a soft gold
// shadow, so the widget is larger than the disc by `shadowMargin` on every side; place
// it so that the disc, `discRect()`, sits where the emblem belongs.
class ConfessionEmblem : public QWidget
{
    Q_OBJECT

public:
    ConfessionEmblem(const ConfessionMeta &meta, double size, QWidget *parent = nullptr);

    double size() const { return m_size; }
    static double shadowMargin(double size);
    QRectF discRect() const;
    // What the disc shows: the art in use, or nullopt for the monogram.
    std::optional<ConfessionEmblemArt> shownArt() const { return m_art; }
    QString monogram() const { return m_monogram; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintContent(QPainter &painter, const QRectF &disc) const;

    double m_size;
    std::optional<ConfessionEmblemArt> m_art;
    QImage m_picture; // the raster art (coloured mark or picture); null for a vector mark
    QString m_monogram;
};

// Holds an emblem's place in a layout: a box of the disc's size, over which the emblem (a
// sibling, larger by its shadow margins) is laid so that its disc fills the box. Layout
// spacing around it then counts the disc only. Takes no presses.
class ConfessionEmblemSlot : public QWidget
{
    Q_OBJECT

public:
    // `emblem` must share the slot's parent; the slot places and raises it.
    ConfessionEmblemSlot(ConfessionEmblem *emblem, QWidget *parent);

    ConfessionEmblem *emblem() const { return m_emblem; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place();

    ConfessionEmblem *m_emblem;
};
