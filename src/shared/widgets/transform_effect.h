#pragma once

#include <QGraphicsEffect>
#include <QPointF>

#include <functional>

class QPixmap;

// Draws a widget (with its children) scaled about an anchor, moved, faded and over an
// optional underlay such as shadows, without moving its geometry: the press, hover, lift
// and pop-in feedback of the kit's views. At rest (no scale, move, fade, underlay or held
// picture) the effect turns itself off, so the widget paints straight onto its window.
class QWidget;

class TransformEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    // Paints under the widget, in its coordinates; `box` is the widget's rectangle.
    using Underlay = std::function<void(QPainter &painter, const QRectF &box)>;

    explicit TransformEffect(QObject *parent = nullptr);
    ~TransformEffect() override;
    // The effect `widget` is painted through, set on it the first time it is asked for.
    static TransformEffect *of(QWidget *widget);

    double scale() const { return m_scale; }
    void setScale(double scale);
    // The fixed point of the scale as fractions of the widget (0.5, 0.5 is the centre).
    void setAnchor(QPointF fraction);
    QPointF translation() const { return m_translation; }
    void setTranslation(QPointF offset);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    // `margin`: how far beyond the widget the underlay reaches.
    void setUnderlay(Underlay underlay, double margin);
    // While held, the widget's picture is taken at the next paint and then only moved,
    // scaled and faded, without drawing the widget again (Qt renders a widget's effect
    // source anew for every paint, children and all): for a page that slides whole.
    // What the widget shows meanwhile appears at the next `renewHeldPicture` or release.
    void setPictureHeld(bool held);
    bool pictureHeld() const { return m_holdPicture; }
    void renewHeldPicture();

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;

private:
    bool atRest() const;
    void syncEnabled();
    // Unscaled, the part of the widget under the painter's clip, at `offset`; null when
    // that is the whole widget or cannot be told.
    QPixmap exposedPixmap(QPainter *painter, const QRectF &box, QPoint *offset) const;

    double m_scale = 1.0;
    QPointF m_anchor{0.5, 0.5};
    QPointF m_translation;
    double m_opacity = 1.0;
    Underlay m_underlay;
    double m_underlayMargin = 0;
    bool m_holdPicture = false;
    QPixmap *m_held = nullptr;
    QPoint m_heldOffset;
};
