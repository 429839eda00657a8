#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_relief.h"
#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/application/atlas_view.h"
#include "features/atlas/presentation/widgets/atlas_map_painter.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationController;
class TickerProvider;

// What the map shows; the owner hands a new one whenever the selection changes.
struct AtlasMapInputs
{
    QList<AtlasPin> pins = {};
    QList<AtlasRoute> routes = {};
    QList<AtlasLabel> labels = {};
    QList<AtlasMountain> mountains = {};
    // "ot" or "nt": which testament's lettering to show.
    QString testament = QStringLiteral("ot");
};

// The atlas's map strip: land, lakes and rivers with shaded relief, lettering, journey
// routes and numbered pins, fitted to the pins and routes. A new fit glides there over
// 520 ms (at once with animations off); the relief is asked only for the tiles of the view
// it glides to. A tap on a pin reports its id; repeated taps on a group step through it.
class AtlasMap : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGlideMs = 520;

    AtlasMap(std::shared_ptr<const AtlasLand> land, double height, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~AtlasMap() override;

    void setInputs(AtlasMapInputs inputs);
    // None draws no terrain; tiles are asked for once one is given.
    void setRelief(std::shared_ptr<AtlasRelief> relief);
    void setOnPin(std::function<void(int id)> onPin) { m_onPin = std::move(onPin); }
    void setSemanticLabel(const QString &label);

    const AtlasMapInputs &inputs() const { return m_inputs; }
    // The view drawn last (the default view before the first paint).
    AtlasView view() const { return m_view; }
    // The view the map is gliding to or stands at.
    AtlasView target() const { return m_target; }
    bool isGliding() const;
    const QSet<qint64> &pendingTiles() const { return m_pending; }
    // The painter the next frame paints with.
    AtlasMapPainter painterFor(QSizeF size) const;

    // Resolves a tap at a point of the map, as a release there does.
    void tapAt(QPointF point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refit();
    void want(const AtlasView &target, QSizeF size);

    std::shared_ptr<const AtlasLand> m_land;
    std::shared_ptr<AtlasRelief> m_relief;
    AtlasMapInputs m_inputs;
    std::function<void(int)> m_onPin;
    AnimationController *m_glide;
    AtlasView m_view = AtlasView::defaultView();
    AtlasView m_from = AtlasView::defaultView();
    AtlasView m_target = AtlasView::defaultView();
    bool m_fitted = false;
    QSizeF m_canvasSize;
    QSet<qint64> m_pending;
    QFont m_base;
};
