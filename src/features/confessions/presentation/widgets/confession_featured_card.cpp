/*
 * Two ready-made layouts of a featured document, a centred fixed-size card and a side-by-side
 * tile, and the small capsule both show for its kind. Each constructor follows one path: it
 * derives the display values, creates a decorated box without a parent, lays the emblem and labels
 * out in that box, then hands it to the shared base method that wraps it in a pressable card and
 * fills the item. That step installs the item's own layout and consumes the tap callback, so it
 * runs once, after the parts are in place. A part the document lacks is not created, and its
 * pointer stays null.
 */
#include "features/confessions/presentation/widgets/confession_featured_card.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kFeaturedRadius = 16;
constexpr int kFeaturedPadding = 14;
constexpr double kKindChipPadX = 8;
constexpr double kKindChipHeight = 20;

QFont kindChipFont()
{
    return fontPx(11, QFont::Bold);
}

// The emblem in a slot of its disc's size, both children of `box`.
ConfessionEmblemSlot *featuredEmblem(const ConfessionMeta &meta, double size, QWidget *box, ConfessionEmblem **emblem)
{
    *emblem = new ConfessionEmblem(meta, size, box);
    (*emblem)->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The layout takes the slot, while the emblem itself goes back through the out parameter so
    // that the item can keep it for emblem().
    return new ConfessionEmblemSlot(*emblem, box);
}

} // namespace

// ---- Kind chip -------------------------------------------------------------------------

ConfessionKindChip::ConfessionKindChip(const QString &kind, QWidget *parent)
    : PaintedTextWidget(labelFor(kind), parent)
{
    setObjectName(QStringLiteral("ConfessionKindChip"));
    // Together with a sizeHint() that fits the label, this keeps a layout from stretching the
    // capsule or squeezing its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The chip lies on the card, so a press on it has to reach the widget beneath for the tap to
    // work there too.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Changes the first character alone: "church order" becomes "Church order", and capitals further
// on stay as they are.
QString ConfessionKindChip::labelFor(const QString &kind)
{
    if (kind.isEmpty()) {
        return kind;
    }
    return kind.left(1).toUpper() + kind.mid(1);
}

QSize ConfessionKindChip::sizeHint() const
{
    // Measured with the same font that paintEvent() sets; if the two differed, the label would no
    // longer fit its padding. A label 40.3 wide gives 40.3 + 16 = 56.3, rounded up to 57.
    const double text = QFontMetrics(kindChipFont()).horizontalAdvance(m_text);
    return {int(std::ceil(text + 2 * kKindChipPadX)), int(kKindChipHeight)};
}

void ConfessionKindChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-wide pen is centred on its path, so half a pixel is taken off each side to keep the rim
    // inside the widget. A 57 by 20 chip draws a 56 by 19 shape with a radius of 9.5, which makes
    // the ends half circles.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = shape.height() / 2;
    QColor ground = toQColor(AppColors::primary());
    ground.setAlphaF(0.12);
    QColor rim = toQColor(AppColors::primary());
    rim.setAlphaF(0.28);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(ground);
    painter.drawRoundedRect(shape, radius, radius);
    painter.setFont(kindChipFont());
    // The rim's pen is nearly transparent, so the text needs its own pen in the full colour.
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
}

// ---- Narrow row card -------------------------------------------------------------------

void ConfessionFeaturedItem::fillWithCard(QWidget *box, std::function<void()> onTap, const QString &title)
{
    // The radius is the one both constructors give to the box's decoration, so the card and its
    // background round their corners alike.
    m_card = new InteractiveCard(box, std::move(onTap), kFeaturedRadius);
    m_card->setAccessibleName(title);
    // A widget holds one layout, so this method can be called only once per item.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
}

ConfessionFeaturedCard::ConfessionFeaturedCard(const ConfessionDocument &document, std::function<void()> onTap, QWidget *parent)
    : ConfessionFeaturedItem(parent)
{
    setObjectName(QStringLiteral("ConfessionFeaturedCard"));
    const ConfessionMeta &meta = document.meta;
    const ConfessionDisplayMeta display = ConfessionDisplayMeta::forMeta(meta);
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(kFeaturedRadius));
    auto *column = new QVBoxLayout(box);
    // With 12 on each side, the parts have 150 - 24 = 126 of width to share.
    column->setContentsMargins(12, kFeaturedPadding + 2, 12, kFeaturedPadding);
    column->setSpacing(0);

    column->addWidget(featuredEmblem(meta, kEmblemSize, box, &m_emblem), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    const ConfessionTextStyle titleStyle = confessionSerif(16, {.height = 1.15});
    m_title = new ElidedTextLabel(meta.title, titleStyle.font, titleStyle.color, 2, 1.15, box);
    m_title->setCentred(true);
    column->addWidget(m_title);
    // An absent origin and an empty one are treated alike: no label, and no gap above it either.
    if (display.origin && !display.origin->isEmpty()) {
        column->addSpacing(4);
        m_origin = new ElidedTextLabel(*display.origin, fontPx(11), toQColor(AppColors::textMuted()), 2, 1.25, box);
        m_origin->setCentred(true);
        column->addWidget(m_origin);
    }
    // Takes up the spare height, so the chip and date sit at the foot of the fixed-height card
    // whether the title has one line or two.
    column->addStretch(1);
    if (!meta.kind.isEmpty()) {
        column->addSpacing(6);
        m_kind = new ConfessionKindChip(meta.kind, box);
        column->addWidget(m_kind, 0, Qt::AlignHCenter);
    }
    if (!display.dateLabel.isEmpty()) {
        column->addSpacing(6);
        m_date = new ElidedTextLabel(display.dateLabel, fontPx(11, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1, 1.2, box);
        m_date->setCentred(true);
        column->addWidget(m_date);
    }

    fillWithCard(box, std::move(onTap), meta.title);
    setFixedSize(kWidth, kHeight);
}

// ---- Wide grid tile --------------------------------------------------------------------

ConfessionFeaturedTile::ConfessionFeaturedTile(const ConfessionDocument &document, std::function<void()> onTap, QWidget *parent)
    : ConfessionFeaturedItem(parent)
{
    setObjectName(QStringLiteral("ConfessionFeaturedTile"));
    const ConfessionMeta &meta = document.meta;
    const ConfessionDisplayMeta display = ConfessionDisplayMeta::forMeta(meta);
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(kFeaturedRadius));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(kFeaturedPadding, kFeaturedPadding, kFeaturedPadding, kFeaturedPadding);
    row->setSpacing(0);
    row->addWidget(featuredEmblem(meta, kEmblemSize, box, &m_emblem), 0, Qt::AlignVCenter);
    row->addSpacing(12);

    // Made without a parent because it is nested into the row further down; its labels are
    // parented to the box directly.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const ConfessionTextStyle titleStyle = confessionSerif(15, {.height = 1.15});
    m_title = new ElidedTextLabel(meta.title, titleStyle.font, titleStyle.color, 2, 1.15, box);
    column->addWidget(m_title);
    if (display.origin && !display.origin->isEmpty()) {
        column->addSpacing(3);
        m_origin = new ElidedTextLabel(*display.origin, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, box);
        column->addWidget(m_origin);
    }
    // The foot and its gap exist only if there is something to put in them; either part alone is
    // enough.
    if (!meta.kind.isEmpty() || !display.dateLabel.isEmpty()) {
        column->addSpacing(6);
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(0, 0, 0, 0);
        foot->setSpacing(8);
        if (!meta.kind.isEmpty()) {
            m_kind = new ConfessionKindChip(meta.kind, box);
            foot->addWidget(m_kind, 0, Qt::AlignVCenter);
        }
        if (!display.dateLabel.isEmpty()) {
            // Cut before the chip gives up anything.
            m_date = new ElidedTextLabel(display.dateLabel, fontPx(12, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1, 1.2, box);
            // With its width hint ignored, the label gets what the chip leaves over. In a foot 200
            // wide with a chip of 57 and the gap of 8, the date has 135 and is elided beyond that.
            m_date->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            foot->addWidget(m_date, 1, Qt::AlignVCenter);
        } else {
            // Without a date, the stretch takes the remaining width and keeps the chip at the
            // left.
            foot->addStretch(1);
        }
        column->addLayout(foot);
    }
    // The text column takes all the width beside the emblem; the tile sets no size of its own, so
    // its container decides how wide that is.
    row->addLayout(column, 1);

    fillWithCard(box, std::move(onTap), meta.title);
}
