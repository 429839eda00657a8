#pragma once

#include "features/study/application/analysis/mr_hub_geometry.h"
#include "features/study/application/analysis/multi_reference_weight_load.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class AnimationController;
class QPainter;
class TickerProvider;

// One frame of the hub's spokes: for each satellite its line to the hub, its flowing dot
// (from the hub outwards) and its arrowhead on the satellite's card, the selected one
// stronger.
struct MrHubPainter
{
    QPointF hub;
    // Compared by identity: the graph keeps one list object per layout.
    std::shared_ptr<const QList<QPointF>> satellites;
    QList<Color> colors; // one per satellite
    double flow = 0; // 0..1
    int selected = -1;
    // What the spokes lie on: their lines are blended over it and drawn opaque, which the
    // raster engine fills in one go instead of handing long translucent spans to its threads.
    Color backdrop = AppColors::background();

    void paint(QPainter &painter) const;
    // When the flow, the hub point or the selection changed, or the satellites are
    // another list object.
    bool shouldRepaint(const MrHubPainter &previous) const;
};

// The layer the spokes are painted on, with the cards' glow and shadows: under the cards,
// and the only part of the graph a flow tick repaints. It never paints under a card, so a
// tick repaints the room around the cards and no card with it.
class MrHubSpokesLayer : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHubGlow = 10;
    static constexpr double kSatelliteShadow = 4;

    explicit MrHubSpokesLayer(QWidget *parent = nullptr);

    const MrHubPainter &painter() const { return m_painter; }
    // Repaints only when shouldRepaint says so; a change of the flow alone repaints the room
    // around the cards.
    void setPainter(MrHubPainter painter);
    // Where the cards stand (each as its widget covers it).
    void setCards(const QRect &hub, const QList<QRect> &satellites);
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openRegion();

    MrHubPainter m_painter;
    QRect m_hub;
    QList<QRect> m_satellites;
    QRegion m_open;
    int m_paints = 0;
};

// The source's card: its label abbreviated, in the accent colour on the surface, with an
// accent border (its glow is the spokes layer's).
class MrHubCard : public QWidget
{
    Q_OBJECT

public:
    explicit MrHubCard(const QString &label, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString shownLabel() const { return m_shown; }
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_shown;
    int m_paints = 0;
};

// A reference's card: its label abbreviated and centred in the spoke's colour, the border
// stronger when selected (its shadow is the spokes layer's); a tap anywhere on it selects
// it.
class MrSatCard : public PaintedPressable
{
    Q_OBJECT

public:
    MrSatCard(const MrSpoke &spoke, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSpoke(const MrSpoke &spoke);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString shownLabel() const { return m_shown; }
    int paintCount() const { return m_paints; }

protected:
    bool takesTaps() const override { return true; }
    void paintEvent(QPaintEvent *event) override;

private:
    MrSpoke m_spoke;
    QString m_shown;
    bool m_selected;
    int m_paints = 0;
};

// The synthesis's hub graph: the source's card on the left, a card per reference down the
// right, joined by spokes along which dots flow outwards every 1.7 s. With the desktop's
// animations off the dots stand still, each at its own phase. The caller gives it its box
// (mrHubBoxHeight high); nothing is clipped inside it.
class MrHubGraph : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFlow{1700};

    MrHubGraph(const QString &label, QList<MrSpoke> spokes, int selected, std::function<void(int)> onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~MrHubGraph() override;

    void setLabel(const QString &label);
    // Cards are made again only when the spokes differ.
    void setSpokes(const QList<MrSpoke> &spokes);
    void setSelected(int selected);

    const QList<MrSpoke> &spokes() const { return m_spokes; }
    int selected() const { return m_selected; }
    MrHubSpokesLayer *spokesLayer() const { return m_layer; }
    MrHubCard *hubCard() const { return m_hubCard; }
    const QList<MrSatCard *> &satelliteCards() const { return m_cards; }
    const MrHubGeometry::Layout &layout() const { return m_layout; }
    bool isFlowing() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void rebuildCards();
    void syncFlow();
    void updatePainter();

    QList<MrSpoke> m_spokes;
    int m_selected;
    std::function<void(int)> m_onSelect;
    AnimationController *m_flow;
    MrHubSpokesLayer *m_layer;
    MrHubCard *m_hubCard;
    QList<MrSatCard *> m_cards;
    MrHubGeometry::Layout m_layout;
    std::shared_ptr<const QList<QPointF>> m_satellites;
};
