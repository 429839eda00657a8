/*
 * Draws one devotional step as a row: a rail with a status node on the left and a tappable glass
 * card on the right. DevotionalStepTile passes the row state to the rail, and only the current
 * flag to the card face and its trailing mark, so done shows on the rail alone, while a locked
 * step also dims its card. The rail paints over the tile's full height, which lets the lines of
 * neighbouring rows join when the tiles are stacked without a gap.
 */
#include "features/devotional/presentation/widgets/devotional_step_rows.h"

#include "features/devotional/domain/devotional_step_views_rules.h"
#include "shared/state/app_colors.h"
#include "shared/state/stained_glass_pattern.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr Color kStepRowGreen = Color::argb(0xFF34C759);
constexpr Color kStepRowWhite = Color::rgb(0xFFFFFF);
constexpr Color kStepRowDarkBase = Color::argb(0xFF0E0B1A);
constexpr double kStepCardRadius = 14;

// The 42 px box holding the step's icon.
class DevotionalStepIconBox : public QWidget
{
public:
    DevotionalStepIconBox(QString icon, Color tint, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_tint(tint)
    {
        setFixedSize(42, 42);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(kStepRowWhite.withOpacity(0.22)), 1));
        painter.setBrush(toQColor(m_tint.withOpacity(0.55)));
        // The half-pixel inset puts the 1 px outline fully inside the 42 px box.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, Qt::white, 22);
    }

private:
    QString m_icon;
    Color m_tint;
};

// The card's face: stained glass in the tint under the dark base, the border, the content.
class DevotionalStepCardFace : public QWidget
{
public:
    // The glass pattern depends on the kind of step alone, so steps of one kind look alike:
    // position 2 gives the seed 3 * 2 + 7 = 13. The base is the dark colour moved a fifth of the
    // way to the tint.
    DevotionalStepCardFace(const DevotionalStep &step, Color tint, bool current, QWidget *parent)
        : QWidget(parent)
        , m_tint(tint)
        , m_base(lerpColor(kStepRowDarkBase, tint, 0.2))
        , m_seed(3 * devotionalStepKindPosition(step.kind) + 7)
        , m_jewels(stainedGlassJewels(tint, std::nullopt))
        , m_current(current)
    {
        auto *row = new QHBoxLayout(this);
        const int pad = current ? 16 : 14;
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(0);
        row->addWidget(new DevotionalStepIconBox(step.icon, tint, this), 0, Qt::AlignVCenter);
        row->addSpacing(12);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(3);
        // Together with the stretch after the texts, this keeps the two lines centred next to the
        // icon.
        texts->addStretch(1);
        texts->addWidget(new ElidedTextLabel(step.title, fontPx(15, QFont::Bold), Qt::white, 1, 1.2, this));
        texts->addWidget(new ElidedTextLabel(step.subtitle, fontPx(12), toQColor(kStepRowWhite.withOpacity(0.72)), 1, 1.2, this));
        texts->addStretch(1);
        row->addLayout(texts, 1);
        row->addSpacing(8);
        row->addWidget(new DevotionalStepTrailing(tint, current, this), 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath clip;
        clip.addRoundedRect(box, kStepCardRadius, kStepCardRadius);
        // The clip rounds off the glass and the wash only. Restoring the painter before the border
        // matters, as the clip would otherwise cut into the outline's edge.
        painter.save();
        painter.setClipPath(clip);
        painter.setOpacity(0.55);
        paintStainedGlass(painter, box.size(), m_seed, m_jewels);
        // The wash has its own alpha values, so the glass opacity must be reset first. It is
        // denser on the left, 0.94 against 0.62, which keeps the pattern faint there and lets it
        // show more towards the right.
        painter.setOpacity(1.0);
        QLinearGradient wash(box.topLeft(), box.topRight());
        wash.setColorAt(0, toQColor(m_base.withOpacity(0.94)));
        wash.setColorAt(1, toQColor(m_base.withOpacity(0.62)));
        painter.fillRect(box, wash);
        painter.restore();
        const double border = m_current ? 1.4 : 1.0;
        painter.setPen(QPen(toQColor(m_current ? m_tint.withOpacity(0.85) : kStepRowWhite.withOpacity(0.1)), border));
        painter.setBrush(Qt::NoBrush);
        // Half the pen width is taken off the box and the radius, so the stroke's outer edge
        // follows the card's edge: a 1.4 px border gives an inset of 0.7 and a radius of 13.3.
        const double inset = border / 2;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kStepCardRadius - inset, kStepCardRadius - inset);
    }

private:
    Color m_tint;
    Color m_base;
    int m_seed;
    std::vector<Color> m_jewels;
    bool m_current;
};

void paintDevotionalRailLine(QPainter &painter, const DevotionalRailLine &line, double centreX, double top, double bottom)
{
    // A rail no taller than its 26 px node has no room for a line: at height 20 the node starts at
    // -3, above the line's start at 0.
    if (!line.visible || bottom <= top) {
        return;
    }
    const Color color = line.done ? kStepRowGreen : AppColors::border();
    painter.fillRect(QRectF(centreX - line.width / 2, top, line.width, bottom - top), toQColor(color));
}

} // namespace

// The 28 px width holds the 26 px node with 1 px on each side, and the height expands so that the
// lines can reach both ends of the row.
DevotionalStepRail::DevotionalStepRail(DevotionalStepRowState state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setFixedWidth(28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void DevotionalStepRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centreX = width() / 2.0;
    // At a height of 80 the node spans 27 to 53, so the upper line runs from 0 to 27 and the lower
    // one from 53 to 80.
    const QRectF node(centreX - 13, height() / 2.0 - 13, 26, 26);
    paintDevotionalRailLine(painter, devotionalRailUpperLine(m_state.done, m_state.previousDone, m_state.isFirst), centreX, 0, node.top());
    paintDevotionalRailLine(
        painter, devotionalRailLowerLine(m_state.done, m_state.nextDone, m_state.isLast), centreX, node.bottom(), height());
    // Inset by half of the 2 px pen, so the ring stays within the node and meets the lines at its
    // edge.
    const QRectF ring = node.adjusted(1, 1, -1, -1);
    // Done is tested first and returns, so a step that is both done and locked shows the check and
    // not the lock.
    if (m_state.done) {
        painter.setPen(QPen(toQColor(kStepRowGreen), 2));
        painter.setBrush(toQColor(kStepRowGreen));
        painter.drawEllipse(ring);
        MaterialIcons::paint(painter, node, QStringLiteral("check"), Qt::white, 16);
        return;
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 2));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawEllipse(ring);
    if (m_state.locked) {
        MaterialIcons::paint(painter, node, QStringLiteral("lock"), toQColor(AppColors::textMuted()), 12);
    }
}

DevotionalStepTrailing::DevotionalStepTrailing(Color tint, bool current, QWidget *parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_current(current)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DevotionalStepTrailing::sizeHint() const
{
    if (!m_current) {
        return QSize(20, 20);
    }
    const QFontMetricsF metrics(fontPx(12.5, QFont::Bold));
    // Padding, text, gap, arrow and padding: a text of 58.2 px gives 100.2, rounded up to 101.
    // paintEvent places the text and the arrow by the same numbers and the same font, so both have
    // to change together.
    return QSize(qCeil(12 + metrics.horizontalAdvance(QStringLiteral("Continue")) + 4 + 14 + 12), qCeil(metrics.height() + 14));
}

void DevotionalStepTrailing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_current) {
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("chevron_right"), toQColor(kStepRowWhite.withOpacity(0.72)), 20);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(kStepRowWhite.withOpacity(0.25)), 1));
    painter.setBrush(toQColor(m_tint.withOpacity(0.55)));
    // A radius of half the height makes the ends fully round at any font height.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QFont font = fontPx(12.5, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Continue"));
    painter.drawText(QRectF(12, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Continue"));
    MaterialIcons::paint(
        painter, QRectF(12 + textWidth + 4, (height() - 14) / 2.0, 14, 14), QStringLiteral("arrow_forward_rounded"), Qt::white, 14);
}

// The tint is read from m_step because the step parameter has been moved from by then; m_step must
// therefore stay declared before m_tint.
DevotionalStepTile::DevotionalStepTile(DevotionalStep step, DevotionalStepRowState state, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_step(std::move(step))
    , m_state(state)
    , m_tint(devotionalStepKindColor(m_step.kind))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new DevotionalStepRail(state, this));
    m_face = new DevotionalStepCardFace(m_step, m_tint, state.current, nullptr);
    // The tap callback is handed on whatever the state is, locked steps included.
    m_card = new InteractiveCard(m_face, std::move(onTap), kStepCardRadius, this);
    auto *cardColumn = new QVBoxLayout;
    // The 6 px above and below belong to the card's column only. Put on the row instead, they
    // would shorten the rail and break its line between tiles.
    cardColumn->setContentsMargins(0, 6, 0, 6);
    cardColumn->addWidget(m_card);
    row->addLayout(cardColumn, 1);
    if (state.locked) {
        // The effect is set on the face, not on the tile, so the rail and its lock keep their full
        // strength.
        TransformEffect::of(m_face)->setOpacity(0.45);
    }
}

double DevotionalStepTile::cardOpacity() const
{
    // Repeats the value given to the effect in the constructor; it does not read it back, so the
    // two must be kept equal.
    return m_state.locked ? 0.45 : 1.0;
}

// The glow is painted by the tile because it spreads beyond the card's own bounds, where the card
// could not draw. Children paint after their parent, so the card covers the part beneath it.
void DevotionalStepTile::paintEvent(QPaintEvent *)
{
    if (!m_state.current) {
        return;
    }
    // The current card's glow in its tint; the tile's margins leave room below the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(m_card->geometry());
    paintBoxShadow(painter, card, kStepCardRadius, BoxShadowSpec{m_tint.withOpacity(0.3), QPointF(0, 6), 18, 0});
}
