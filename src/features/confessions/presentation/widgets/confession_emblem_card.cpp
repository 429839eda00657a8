/*
 * Composes a document's card once, in the constructor: the emblem, a column of texts and an
 * optional trailing widget in a decorated box, which an InteractiveCard wraps to handle taps. The
 * static helpers tagsFor() and bodyFor() choose the texts. Optional parts are left out together
 * with their spacing, and m_tags and m_excerpt are assigned only when their text is shown.
 */
#include "features/confessions/presentation/widgets/confession_emblem_card.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/application/confession_traditions.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr double kEmblemCardRadius = 14;
constexpr int kEmblemCardPadding = 14;
constexpr double kEmblemCardEmblemSize = 46;
constexpr int kEmblemCardGap = 12;

} // namespace

// The date label comes first, then the traditions; with neither the list is empty and the card has
// no tag line.
QStringList ConfessionEmblemCard::tagsFor(const ConfessionMeta &meta)
{
    QStringList tags;
    const QString date = ConfessionDisplayMeta::forMeta(meta).dateLabel;
    if (!date.isEmpty())
        tags.append(date);
    tags.append(ConfessionTraditions::forMeta(meta));
    return tags;
}

QString ConfessionEmblemCard::bodyFor(const ConfessionMeta &meta, const std::optional<QString> &description)
{
    // A description of nothing but white space counts as missing and gives way to the document's
    // own; otherwise it is returned untrimmed.
    if (description && !description->trimmed().isEmpty())
        return *description;
    return meta.description;
}

ConfessionEmblemCard::ConfessionEmblemCard(Fields fields, QWidget *parent)
    : QWidget(parent)
{
    // Refers into `fields`, which is why the constructor moves only onTap out of it, and that at
    // the end.
    const ConfessionMeta &meta = fields.document.meta;
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(kEmblemCardRadius));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(kEmblemCardPadding, kEmblemCardPadding, kEmblemCardPadding, kEmblemCardPadding);
    // The layouts add no spacing themselves; each gap is added along with the part it belongs to,
    // so an absent part leaves no hole.
    row->setSpacing(0);
    row->setAlignment(Qt::AlignTop);

    m_emblem = new ConfessionEmblem(meta, kEmblemCardEmblemSize, box);
    m_emblem->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The slot, not the emblem, goes into the row, so the shadow margin does not widen the gaps.
    // Both have `box` as parent, as the slot requires.
    row->addWidget(new ConfessionEmblemSlot(m_emblem, box), 0, Qt::AlignTop);
    row->addSpacing(kEmblemCardGap);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (fields.eyebrow && !fields.eyebrow->isEmpty()) {
        column->addWidget(new ElidedTextLabel(*fields.eyebrow, fontPx(12, QFont::Bold), toQColor(AppColors::primary()), 1));
        column->addSpacing(2);
    }
    const ConfessionTextStyle titleStyle = confessionSerif(18);
    column->addWidget(new ElidedTextLabel(meta.title, titleStyle.font, titleStyle.color, 2));
    const QStringList tags = tagsFor(meta);
    if (!tags.isEmpty()) {
        column->addSpacing(3);
        m_tags = new ElidedTextLabel(tags.join(QStringLiteral("  ·  ")), fontPx(12, QFont::DemiBold), toQColor(AppColors::textMuted()), 2);
        column->addWidget(m_tags);
    }
    const QString body = bodyFor(meta, fields.description);
    if (!body.isEmpty()) {
        column->addSpacing(8);
        ConfessionTextStyle excerptStyle{fontPx(13), toQColor(AppColors::textSecondary()), 1.4};
        m_excerpt = new ConfessionHighlightText(
            confessionExcerpt(body, fields.query), fields.query, excerptStyle, {.maxLines = 3, .elide = true, .selectable = false});
        column->addWidget(m_excerpt);
    }
    // Stretch 1 gives the texts all the width left by the emblem, gaps and trailing widget. The
    // labels were made without a parent; adding their layout to the row makes `box` adopt them.
    row->addLayout(column, 1);
    if (fields.trailing) {
        row->addSpacing(kEmblemCardGap);
        // Adding the trailing widget to the row also makes it a child of `box`, which then deletes
        // it with the card.
        row->addWidget(fields.trailing, 0, Qt::AlignTop);
    }

    auto *card = new InteractiveCard(box, std::move(fields.onTap), kEmblemCardRadius);
    auto *outer = new QVBoxLayout(this);
    // The margin lies outside the InteractiveCard, so taps on it do not count as taps on the card.
    outer->setContentsMargins(fields.margin);
    outer->setSpacing(0);
    outer->addWidget(card);
}
