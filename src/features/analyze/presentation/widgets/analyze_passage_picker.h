#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_setup_rules.h"
#include "models/featured_verse.h"
#include "utils/task.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimatedHeightBox;
class AnimationController;
class KeyedCrossFade;
class QPainter;
class TapTracker;
class TickerProvider;

// The dashed outline of an empty slot: pieces of `dash` every `dash + gap` around a
// rounded rectangle, round caps. The stroked path is kept for the last size, radius and
// width, so a pill repainted at rest strokes nothing anew.
class AnalyzeDashedBorderPainter
{
public:
    AnalyzeDashedBorderPainter(double radius, quint32 color = kAnalyzeDashColor, double strokeWidth = 1.4, double dash = 5, double gap = 4);

    void paint(QPainter &painter, const QRectF &box) const;
    // A change of radius or width asks for a repaint; nothing else does.
    bool shouldRepaint(const AnalyzeDashedBorderPainter &old) const;
    double radius() const { return m_radius; }
    double strokeWidth() const { return m_width; }

private:
    double m_radius;
    quint32 m_color;
    double m_width;
    double m_dash;
    double m_gap;
    mutable QSizeF m_cachedSize;
    mutable QPainterPath m_cached;
};

// The cluster's fan: a dotted arrow from the middle of the left edge to each fraction of
// the right edge's height.
// The arrows are drawn once per size and pixel ratio into an image that later paints only
// copy (a painter that scales or turns gets them drawn afresh).
class AnalyzeFanPainter
{
public:
    explicit AnalyzeFanPainter(QList<double> fractions);

    void paint(QPainter &painter, QSizeF size) const;
    // Only a different number of arrows asks for a repaint.
    bool shouldRepaint(const AnalyzeFanPainter &old) const;
    const QList<double> &fractions() const { return m_fractions; }

private:
    void draw(QPainter &painter, QSizeF size) const;

    QList<double> m_fractions;
    mutable QImage m_drawn;
    mutable QSizeF m_drawnSize;
};

// One slot of the picker: the kicker above the passage's label (or the placeholder) in a
// rounded box on the background colour, dashed while empty; a small remove button sits on
// its top-right corner, outside the box, inside the view's own margins. Tap, long press
// and remove run the actions given.
class AnalyzeRefPill : public QWidget
{
    Q_OBJECT

public:
    // Above and on the right of the box, where the remove button stands out.
    static constexpr int kOuterMargin = 8;

    AnalyzeRefPill(const AnalyzePillSpec &spec, std::function<void()> onTap, std::function<void()> onRemove,
        std::function<void()> onLongPress, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalyzeRefPill() override;

    void setSpec(const AnalyzePillSpec &spec);
    const AnalyzePillSpec &spec() const { return m_spec; }
    // The shown text: the label, or the placeholder of an empty slot.
    QString shownText() const;
    QWidget *removeButton() const { return m_remove; }
    // The box drawn, inside the margins.
    QRectF pillRect() const;
    // The press feedback's strength now, 0 at rest.
    double pressNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRemove();

    AnalyzePillSpec m_spec;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    TapTracker *m_tracker;
    AnimationController *m_press;
    QWidget *m_remove;
    AnalyzeDashedBorderPainter m_dashes;
};

// "Add a third passage for Synthesis", "Add passage · up to 6": a fully rounded dashed
// pill on the surface at 0.6 with a plus in a small circle; the pill and the space around
// it take the tap.
class AnalyzeGhostAddPill : public QWidget
{
    Q_OBJECT

public:
    AnalyzeGhostAddPill(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    std::function<void()> m_onTap;
    AnalyzeDashedBorderPainter m_dashes;
};

// Between pills A and B, 52 wide: three dots, with arrows both ways once linked; 0.35
// opaque unlinked and 1 linked, moving over 250 ms.
class AnalyzeConnector : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 52;

    explicit AnalyzeConnector(bool linked, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setLinked(bool linked);
    bool linked() const { return m_linked; }
    double opacityNow() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_linked;
    AnimationController *m_opacity;
};

// The fan between the anchor and the others, 46 wide, as tall as its row.
class AnalyzeFanView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 46;

    explicit AnalyzeFanView(QList<double> fractions, QWidget *parent = nullptr);

    void setFractions(QList<double> fractions);
    const AnalyzeFanPainter &painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnalyzeFanPainter m_painter;
};

// What the picker's slots ask of the hub.
struct AnalyzePickerActions
{
    std::function<void(int slot)> onPickSlot;
    std::function<void(int slot)> onRemove;
    std::function<void()> onAdd;
    std::function<void(int slot)> onMakeAnchor;

    // `action` for `slot`, doing nothing when no action was given.
    static std::function<void()> bound(const std::function<void(int)> &action, int slot);
};

// Pill A, the connector and pill B, and under them the ghost pill with two passages.
class AnalyzePickerPairLayout : public QWidget
{
    Q_OBJECT

public:
    AnalyzePickerPairLayout(
        const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    AnalyzeRefPill *pillA() const { return m_a; }
    AnalyzeRefPill *pillB() const { return m_b; }
    AnalyzeConnector *connector() const { return m_connector; }
    // Null while the ghost pill is gone.
    AnalyzeGhostAddPill *ghost() const;

private:
    AnalyzePickerActions m_actions;
    AnalyzeRefPill *m_a;
    AnalyzeConnector *m_connector;
    AnalyzeRefPill *m_b;
    AnimatedHeightBox *m_ghostBox;
    TickerProvider *m_ticker;
};

// The anchor on the left, the fan, the others' compact pills on the right, and the add
// pill below while fewer than six.
class AnalyzePickerClusterLayout : public QWidget
{
    Q_OBJECT

public:
    AnalyzePickerClusterLayout(
        const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    AnalyzeRefPill *anchorPill() const { return m_anchor; }
    const QList<AnalyzeRefPill *> &otherPills() const { return m_others; }
    AnalyzeFanView *fan() const { return m_fan; }
    AnalyzeGhostAddPill *addPill() const { return m_add; }

private:
    void build(const AnalyzeQueryState &state);

    AnalyzePickerActions m_actions;
    TickerProvider *m_ticker;
    QWidget *m_body = nullptr;
    AnalyzeRefPill *m_anchor = nullptr;
    QList<AnalyzeRefPill *> m_others;
    AnalyzeFanView *m_fan = nullptr;
    AnalyzeGhostAddPill *m_add = nullptr;
};

// The block where the user fills the passages of an analysis: the pair below three
// passages, the cluster from three, morphing between them (a 250 ms cross-fade keyed
// "pair"/"cluster" in a box whose height follows over 250 ms from the top). It only
// reports intent through the actions; the selection lives in the controller.
class AdaptivePassagePicker : public QWidget
{
    Q_OBJECT

public:
    AdaptivePassagePicker(
        const AnalyzeQueryState &state, AnalyzePickerActions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const AnalyzeQueryState &state);
    // One of these is null.
    AnalyzePickerPairLayout *pair() const;
    AnalyzePickerClusterLayout *cluster() const;
    KeyedCrossFade *switcher() const { return m_switch; }
    AnimatedHeightBox *box() const { return m_box; }

private:
    AnalyzePickerActions m_actions;
    TickerProvider *m_ticker;
    KeyedCrossFade *m_switch;
    AnimatedHeightBox *m_box;
};

// The study passage picker sheet over `translation`; the chosen range as a PassageRef
// (`verseEnd` none for one verse), or none when dismissed.
Task<std::optional<PassageRef>> showPassagePicker(QWidget *context, QString translation);
