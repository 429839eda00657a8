/*
 * Builds a trail of steps as a wrapping row of pills, and a legend of coloured marks with labels.
 * setTrail() does not edit the row in place: it notes how the present pills look, drops the row
 * and creates new views, and a step that was there before with another look eases from the old one
 * to its own. Within a pill, shownLook() blends the two looks by the controller's value, and a
 * change of that value repaints it. A tap hands the step's id to m_focus. The painted pieces fix
 * their size in their constructors, from the same fonts and gaps that their paintEvent() uses.
 */
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Shared by the pills and the glyphs between them, so the items of one line have equal height.
constexpr int kTrailItemHeight = 24;
// Limits the text in both sizeHint() and shownLabel(); with different limits an elided label would
// no longer fit its pill.
constexpr double kTrailLabelMax = 150.0;
constexpr int kTrailPadLeft = 9;
constexpr int kTrailPadRight = 10;
constexpr int kTrailDot = 7;
constexpr int kTrailDotGap = 6;

// The weight changes the text's width, so measuring, eliding and painting must pass the same
// `current`.
QFont trailStepFont(bool current)
{
    return fontPx(12, current ? QFont::Bold : QFont::Medium);
}

// A small painted piece of a row: an icon or a glyph in one colour.
class OrbitTrailGlyph : public QWidget
{
public:
    OrbitTrailGlyph(const QString &icon, const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_text(text)
    {
        // Called from a constructor, this runs the class's own sizeHint(), which reads m_icon, so
        // the members must be set by now.
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override { return QSize(m_icon.isEmpty() ? 10 : 18, kTrailItemHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor muted = toQColor(AppColors::textMuted());
        // An icon takes precedence: with both given, the text is not drawn.
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(rect()), m_icon, muted, 16);
            return;
        }
        painter.setPen(muted);
        painter.setFont(fontPx(13, QFont::Medium));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_icon;
    QString m_text;
};

// One legend entry: a dot in the kind's colour, or the dashed sample, and its label.
class OrbitLegendEntry : public QWidget
{
public:
    OrbitLegendEntry(std::optional<Color> dot, const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_dot(dot)
        , m_label(label)
    {
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const double text = QFontMetricsF(font()).horizontalAdvance(m_label);
        // Rounded up so the last letter is not cut: a dot with a 40.3 px label needs 8 + 6 + 40.3
        // = 54.3, so the entry is 55 px wide.
        return QSize(int(std::ceil(mark() + 6 + text)), int(std::ceil(QFontMetricsF(font()).height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double middle = height() / 2.0;
        if (m_dot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(*m_dot));
            painter.drawEllipse(QRectF(0, middle - 4, 8, 8));
        } else {
            // Dashes 3 px long every 6 px along a 14 × 2 sample, at its height of 1.
            painter.setPen(QPen(toQColor(AppColors::textMuted()), 2.0, Qt::SolidLine, Qt::FlatCap));
            const double top = middle - 1;
            // Gives dashes at 0 to 3, 6 to 9 and 12 to 14; the min() cuts the last one, which
            // would otherwise end at 15, beyond mark().
            for (double x = 0; x < 14; x += 6) {
                painter.drawLine(QPointF(x, top + 1), QPointF(std::min(x + 3, 14.0), top + 1));
            }
        }
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.setFont(font());
        painter.drawText(QRectF(mark() + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    double mark() const { return m_dot ? 8.0 : 14.0; }
    // Hides QWidget::font(), so sizeHint() and paintEvent() agree on this size although the
    // widget's own font is not set.
    QFont font() const { return fontPx(11.5); }

    std::optional<Color> m_dot;
    QString m_label;
};

} // namespace

OrbitTrailStepView::Look OrbitTrailStepView::Look::of(bool current)
{
    return current ? Look{0.18, 0.9} : Look{0.0, 0.45};
}

// m_from starts as the step's own look. Until easeFrom() is called both ends of the blend are
// equal, so the controller's value has no effect on what is painted.
OrbitTrailStepView::OrbitTrailStepView(OrbitTrailStep step, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_step(std::move(step))
    , m_from(Look::of(m_step.current))
    , m_change(
          new AnimationController(ticker ? *ticker : TickerProvider::system(), 200ms, AnimationController::Options{{}, 0, 1, 1.0}, this))
{
    connect(m_change, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap(std::move(onTap));
    // The current step ignores taps (see takesTaps()), so it is described as selected instead of
    // being marked as a button.
    if (m_step.current) {
        setAccessibleName(m_step.accessibleName());
        setAccessibleDescription(QStringLiteral("selected"));
    } else {
        markAsSemanticButton(this, m_step.accessibleName());
    }
    setFixedSize(sizeHint());
}

QSize OrbitTrailStepView::sizeHint() const
{
    const double text = std::min(kTrailLabelMax, QFontMetricsF(trailStepFont(m_step.current)).horizontalAdvance(m_step.label));
    // A label 40.2 px wide gives 9 + 7 + 6 + 41 + 10 = 73 px; one at the 150 px limit gives 182.
    return QSize(kTrailPadLeft + kTrailDot + kTrailDotGap + int(std::ceil(text)) + kTrailPadRight, kTrailItemHeight);
}

OrbitTrailStepView::Look OrbitTrailStepView::shownLook() const
{
    const Look to = Look::of(m_step.current);
    const double t = m_change->value();
    // Linear blend: going from current to not current, halfway (t = 0.5) the fill is 0.09 and the
    // outline 0.675.
    return Look{m_from.fill + (to.fill - m_from.fill) * t, m_from.outline + (to.outline - m_from.outline) * t};
}

void OrbitTrailStepView::easeFrom(Look from)
{
    m_from = from;
    // Back to the start first, so the blend begins exactly at `from` even if an earlier run had
    // already reached 1.
    m_change->setValue(0);
    MotionPolicy::animate(*m_change, 1.0, 200ms, Curves::linear());
    update();
}

QString OrbitTrailStepView::shownLabel() const
{
    return QFontMetricsF(trailStepFont(m_step.current)).elidedText(m_step.label, Qt::ElideRight, kTrailLabelMax);
}

void OrbitTrailStepView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in on each side, so the 1 px outline covers whole pixels and is not cut at the
    // widget's edge. At 24 px high the box is 23 and the radius 11.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    const Look look = shownLook();
    painter.setPen(QPen(toQColor(m_step.color.withOpacity(look.outline)), 1.0));
    painter.setBrush(look.fill > 0 ? QBrush(toQColor(m_step.color.withOpacity(look.fill))) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_step.color));
    painter.drawEllipse(QRectF(kTrailPadLeft, height() / 2.0 - kTrailDot / 2.0, kTrailDot, kTrailDot));
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(trailStepFont(m_step.current));
    const double x = kTrailPadLeft + kTrailDot + kTrailDotGap;
    // The text starts at x = 22. The 2 px taken from the right padding are spare room, so a label
    // that just fits is not clipped by rounding.
    painter.drawText(QRectF(x, 0, width() - x - kTrailPadRight + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
}

OrbitTrailBar::OrbitTrailBar(std::function<void(const QString &)> focus, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_focus(std::move(focus))
    , m_ticker(ticker)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    // Stays hidden until setTrail() has steps to show.
    hide();
}

void OrbitTrailBar::setTrail(const OrbitGraph &graph, const OrbitTrail &trail, const OrbitStepRelationFn &relation)
{
    const std::vector<OrbitTrailStep> steps = orbitTrailSteps(graph, trail, relation);
    // Read before the old row goes. shownLook() gives the look in mid-ease too, so a change during
    // an animation continues from what is on screen rather than jumping.
    QHash<QString, OrbitTrailStepView::Look> shown;
    for (const OrbitTrailStepView *view : stepViews()) {
        shown.insert(view->step().id, view->shownLook());
    }
    // A step's own tap can lead here (it focuses a node, which the host visits), so the
    // old row goes once that tap has returned.
    if (m_row) {
        // deleteLater() leaves the widget alive until control is back in the event loop, so it is
        // taken out of the layout and hidden now. The null pointer makes items() and stepViews()
        // return empty lists if no new row follows.
        layout()->removeWidget(m_row);
        m_row->hide();
        m_row->deleteLater();
        m_row = nullptr;
    }
    if (steps.empty()) {
        hide();
        return;
    }
    m_row = new WrapRow(4, 6, this);
    m_row->add(new OrbitTrailGlyph(QStringLiteral("route"), QString(), m_row));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Separators go between steps only: three steps make six items, the icon, three pills and
        // two glyphs.
        if (i > 0) {
            m_row->add(new OrbitTrailGlyph(QString(), QStringLiteral("›"), m_row));
        }
        // A copy of its own for the tap callback, which outlives the local `steps`.
        const QString id = steps[i].id;
        auto *view = new OrbitTrailStepView(
            steps[i],
            [this, id] {
                if (m_focus) {
                    m_focus(id);
                }
            },
            m_row, m_ticker);
        // A step new to the trail has no entry and shows its own look at once; one whose look is
        // unchanged skips the animation as well.
        const auto was = shown.constFind(id);
        if (was != shown.constEnd() && *was != view->shownLook()) {
            view->easeFrom(*was);
        }
        m_row->add(view);
    }
    layout()->addWidget(m_row);
    show();
}

QList<OrbitTrailStepView *> OrbitTrailBar::stepViews() const
{
    QList<OrbitTrailStepView *> views;
    for (QWidget *item : items()) {
        // The cast yields null for the icon and the separators, which leaves just the pills, in
        // trail order.
        if (auto *step = qobject_cast<OrbitTrailStepView *>(item)) {
            views.append(step);
        }
    }
    return views;
}

QList<QWidget *> OrbitTrailBar::items() const
{
    return m_row ? m_row->items() : QList<QWidget *>();
}

OrbitLegend::OrbitLegend(const std::vector<OrbitNodeKind> &kinds, bool aiTagged, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new WrapRow(12, 4, this);
    for (OrbitNodeKind kind : kinds) {
        m_labels.append(orbitLegendLabel(kind));
        row->add(new OrbitLegendEntry(orbitKindColor(kind), m_labels.last(), row));
    }
    // An entry without a colour draws the dashed sample in place of a dot.
    if (aiTagged) {
        m_labels.append(QStringLiteral("AI-tagged"));
        row->add(new OrbitLegendEntry(std::nullopt, m_labels.last(), row));
    }
    layout->addWidget(row);
    // With no kinds and no flag the row is empty, and hiding the legend keeps it from taking space
    // in a parent layout.
    if (m_labels.isEmpty()) {
        hide();
    }
}
