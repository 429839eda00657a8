#pragma once

#include "features/onboarding/domain/reference_showcases.h"
#include "shared/widgets/feature_views/study_views.h"
#include "utils/color.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>

class AnimationController;
class SlideDeltaScope;
class TickerProvider;

// Drifts its child against the page: translated by −factor × the slide's delta × its own
// width, shown as is while the delta is 0.
class WelcomeParallaxLayer : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kFactor = 0.1;

    explicit WelcomeParallaxLayer(QWidget *child, double factor = kFactor, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    double offset() const;

    bool hasHeightForWidth() const override { return m_child->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return m_child->heightForWidth(width); }
    QSize sizeHint() const override { return m_child->sizeHint(); }
    QSize minimumSizeHint() const override { return m_child->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place();

    QWidget *m_child;
    double m_factor;
    QPointer<SlideDeltaScope> m_scope;
};

// The graph's moving layer: per saying a faint base line, the flowing dashes into the hub
// and the arrowhead on the hub card's border.
struct IAmEdgePainter
{
    QPointF hub;
    std::array<QPointF, 3> satellites;
    std::array<Color, 3> colours;
    double flow = 0;
    ReferenceFlowPaintersView::Paint drawFlow;

    void paint(QPainter &painter) const;
};

// A card painted once per size into a picture, so the graph's ticks only copy it.
class IAmCard : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &painter, const QSizeF &size)>;

    IAmCard(QSize size, Painter painter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
    QPixmap m_picture;
};

// The hub card, "EXODUS 3:14" and "I AM", 124 × 70.
IAmCard *iAmCenterCard(QWidget *parent = nullptr);
// A saying's card, 130 × 74: its icon, reference, saying and type chip.
IAmCard *iAmSatCard(const IAmNode &node, QWidget *parent = nullptr);
// The type chip inside a saying's card, painted at `origin`; answers its size.
QSizeF _typeChip(QPainter &painter, const QPointF &origin, const QString &label, Color colour, double maxWidth);

// The hub and its three sayings, with light flowing from each saying into the hub. The
// flow stands at 0.5 while animations are off.
class IAmGraph : public QWidget
{
    Q_OBJECT

public:
    explicit IAmGraph(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~IAmGraph() override;

    double flowValue() const;
    const AnimationController *flow() const { return m_flow; }
    QWidget *edgeLayer() const { return m_edges; }
    IAmEdgePainter edgePainter() const;
    QWidget *hubCard() const { return m_hub; }
    const QList<IAmCard *> &satelliteCards() const { return m_sats; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncFlow();

    AnimationController *m_flow;
    QWidget *m_edges;
    IAmCard *m_hub;
    QList<IAmCard *> m_sats;
    ReferenceFlowPaintersView::Paint m_drawFlow;
    QPointer<QWidget> m_parent;
};

// "One name, two Testaments": the I AM graph over the onboarding's dark stage, between
// its title and tagline, drifting against the page as the user swipes.
class WelcomeIAmSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeIAmSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    IAmGraph *graph() const { return m_graph; }
    WelcomeParallaxLayer *parallax() const { return m_parallax; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IAmGraph *m_graph;
    WelcomeParallaxLayer *m_parallax;
};
