#pragma once

#include "shared/state/card_decoration.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

// The shadows of a rounded box, painted by a sibling stacked just beneath the box: the box
// itself then paints straight onto its window, instead of through a graphics effect that
// renders it and all its children into an offscreen picture on every paint only to draw
// the shadow under it. The shadows come from the pixmap cache (`paintBoxShadows`), so a
// repaint is a few blits. The layer follows the box's geometry, visibility, stacking and
// parent, takes no input and no focus, and lives as long as its owner keeps it.
class BoxShadowLayer : public QWidget
{
    Q_OBJECT

public:
    explicit BoxShadowLayer(QWidget *box);
    ~BoxShadowLayer() override;

    // The shadows under the box's rectangle, scaled by `scale` about its centre and moved
    // by `shift` (as an effect lifting or shrinking the box draws it).
    void setShadows(std::vector<BoxShadowSpec> shadows, double radius, double scale = 1.0, QPointF shift = QPointF());
    // Where the shadows' shape lies now, in the box's coordinates.
    QRectF shape() const;
    const std::vector<BoxShadowSpec> &shadows() const { return m_shadows; }
    // How far beyond the box's rectangle the shadows reach.
    double reach() const { return m_reach; }
    // Puts the layer beside and beneath the box again.
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_box;
    std::vector<BoxShadowSpec> m_shadows;
    double m_radius = 0;
    double m_scale = 1.0;
    QPointF m_shift;
    double m_reach = 0;
    // What the last paint drew, to know a second paint of the same shadows.
    QString m_lastKey;
};
