#pragma once

#include "shared/state/card_decoration.h"
#include "utils/color.h"

#include <QImage>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class BoxShadowLayer;

// Paints the stained-glass pattern over a box of `size` at the painter's origin: cells
// filled then leaded one by one, under the top light.
void paintStainedGlass(QPainter &painter, const QSizeF &size, int seed, const std::vector<Color> &jewels);

// The texture a card overlay shows: the tint's pattern on a size × size square (size 360
// gives 24 × 10 cells), rendered at `devicePixelRatio`. The same inputs give the same
// bytes.
QImage renderStainedGlassTexture(Color tint, int seed, int size, qreal devicePixelRatio = 1.0);
// The texture from the pixmap cache, under "tint:seed:size" and the pixel ratio: each
// distinct texture is rendered once.
QPixmap stainedGlassTexture(Color tint, int seed, int size, qreal devicePixelRatio = 1.0);
// How many textures have been rendered so far (for tests of the cache).
int stainedGlassTexturesRendered();

// Paints a card decoration on `box`: shadows (from the shadow cache), the fill, the
// stained-glass overlay scaled to cover the card and clipped to its corners, the border.
void paintCardDecoration(QPainter &painter, const QRectF &box, const CardDecoration &decoration);
// How far a decoration's shadows reach beyond its box.
double cardDecorationReach(const CardDecoration &decoration);

// The pattern as a view that fills whatever box it is given (behind content, or clipped
// to an oval for a palette swatch). Repaints only when its seed, tint or mix changes.
class StainedGlassBand : public QWidget
{
    Q_OBJECT

public:
    explicit StainedGlassBand(
        int seed, std::optional<Color> tint = std::nullopt, std::optional<QString> mixKind = std::nullopt, QWidget *parent = nullptr);

    int seed() const { return m_seed; }
    void setPattern(int seed, std::optional<Color> tint, std::optional<QString> mixKind);
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_seed;
    std::optional<Color> m_tint;
    std::optional<QString> m_mixKind;
    std::vector<Color> m_jewels;
};

// A box painted with a card decoration behind its content; shadows are drawn beyond its
// edges. The layout's margins are the caller's.
class DecoratedBox : public QWidget
{
    Q_OBJECT

public:
    explicit DecoratedBox(CardDecoration decoration = {}, QWidget *parent = nullptr);
    ~DecoratedBox() override;

    const CardDecoration &decoration() const { return m_decoration; }
    void setDecoration(const CardDecoration &decoration);

    // The sibling that paints the shadows; null while there are none or no parent.
    BoxShadowLayer *shadowLayer() const;

    // Paints the face (fill, texture, border) once per size, pixel ratio and decoration
    // into a picture every such box shares, and copies it from then on: for boxes of which
    // many show and repaint together (the cards of a long list), where stroking each
    // rounded border anew costs more than all the rest of the card.
    void setSharesFace(bool shares);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void syncShadows();

    CardDecoration m_decoration;
    QPointer<BoxShadowLayer> m_shadows;
    bool m_sharesFace = false;
};

// A plain widget that paints only a card decoration behind its children: the decoration
// `decoration` answers at each paint (so a change of palette shows at once), on its rect
// inset by `inset` (half a pixel by default, so that a 1 px border falls on whole
// pixels). Its shadows, if any, are painted inside that rect like the rest.
class DecorationPanel : public QWidget
{
public:
    DecorationPanel(std::function<CardDecoration()> decoration, QWidget *parent = nullptr);

    void setInset(const QMarginsF &inset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<CardDecoration()> m_decoration;
    QMarginsF m_inset{0.5, 0.5, 0.5, 0.5};
};
