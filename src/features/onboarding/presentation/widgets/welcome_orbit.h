#pragma once

#include "features/onboarding/domain/welcome_orbit_geometry.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <vector>

class AnimationController;
class TickerProvider;

// The three ring outlines round the centre.
class OrbitPathsPainter
{
public:
    OrbitPathsPainter(QPointF centre, double scale);
    void paint(QPainter &painter) const;
    bool shouldRepaint(const OrbitPathsPainter &old) const { return old.m_centre != m_centre || old.m_scale != m_scale; }

private:
    QPointF m_centre;
    double m_scale;
};

// The emblem in the middle: the app's seal fitted in a circle, over a warm glow and a drop
// shadow. A missing seal leaves the circle's shadows alone.
class _Emblem
{
public:
    _Emblem(double size, double scale);
    void paint(QPainter &painter, QPointF centre) const;

private:
    double m_size;
    double m_scale;
};

// One node's picture: its disc (a portrait or a feature's icon) and, for a feature with
// labels shown, its label below. Painted once per scale and then only moved and faded.
class WelcomeOrbitNode
{
public:
    WelcomeOrbitNode(const OrbitNodeSpec &spec, const OrbitRing &ring, double scale, bool showLabels);

    // The node's laid-out box (the column): max(100 s, 92) wide, the disc and the label.
    QSizeF boxSize() const;
    // How far the disc's shadow reaches beyond the box.
    double shadowReach() const;
    // Paints the node with its box at the origin.
    void paint(QPainter &painter) const;

private:
    QString labelText() const;

    const OrbitNodeSpec &m_spec;
    const OrbitRing &m_ring;
    double m_scale;
    bool m_showLabels;
};

// Where each node stands at one moment of the turn, and how faded it is.
class OrbitFlowDelegate
{
public:
    struct Placement
    {
        QPointF point;
        QRectF box;
        // 0 leaves the node out.
        double opacity = 0;
    };

    OrbitFlowDelegate(double turn, double scale, QPointF centre);

    // The placement of node `spec` with the laid-out `boxSize`, in an orbit of `orbit`.
    Placement place(const OrbitNodeSpec &spec, QSizeF boxSize, QSizeF orbit) const;
    // The fade of a node's rectangle inside the orbit box.
    static double edgeFade(const QRectF &rect, QSizeF orbit) { return ::edgeFade(rect, orbit); }
    bool shouldRepaint(const OrbitFlowDelegate &old) const
    {
        return old.m_turn != m_turn || old.m_scale != m_scale || old.m_centre != m_centre;
    }

private:
    double m_turn;
    double m_scale;
    QPointF m_centre;
};

// The greeting's orbit: the emblem circled by three slowly turning rings of feature and
// writer nodes, fading at the edges, filling the box it is given and scaled to it. One
// controller of 2100 s turns every ring a whole number of times, repeating; it stops
// while the orbit is hidden or animations are off. Screen readers hear one summary.
class WelcomeOrbit : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeOrbit(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~WelcomeOrbit() override;

    double turn() const;
    bool turning() const;
    double scale() const;
    bool showsLabels() const;
    // Node i's placement now.
    OrbitFlowDelegate::Placement placement(int index) const;
    // How many node pictures are painted so far (each is painted once per scale).
    int nodePicturesPainted() const { return m_nodePicturesPainted; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct NodePicture
    {
        QImage image;
        QSizeF box;
        double reach = 0;
    };

    void syncTurn();
    void ensurePictures(double ratio);

    AnimationController *m_turn;
    std::vector<NodePicture> m_nodes;
    QImage m_centre;
    double m_picturesScale = 0;
    double m_picturesRatio = 0;
    QSize m_picturesSize;
    int m_nodePicturesPainted = 0;
};
