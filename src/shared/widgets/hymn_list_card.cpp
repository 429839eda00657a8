/*
 * Builds the whole row in the constructor as nested layouts: the thumbnail, a stretching column of
 * text and chips, then the download and play controls. Which optional parts appear is decided
 * there from the hymn, its traditions and its topic ids. The child widgets draw themselves, and
 * the paint handler only lays the card surface beneath them. No method here rebuilds the row, so a
 * changed hymn needs a new card.
 */
#include "shared/widgets/hymn_list_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_download_button.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/hymn_topic_chips.h"
#include "shared/widgets/hymn_tradition_chip.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kHymnCardRadius = 12;

} // namespace

HymnListCard::HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds, QWidget *parent)
    : HymnListCard(std::move(hymn), std::move(traditions), std::move(topicIds), Deps{}, parent)
{ }

// `hymn` has been moved into `m_hymn` before the body runs, so the body must read only the member.
HymnListCard::HymnListCard(Hymn hymn, QStringList traditions, QStringList topicIds, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_hymn(std::move(hymn))
{
    setObjectName(QStringLiteral("HymnListCard"));
    setAccessibleName(m_hymn.title);
    const Color accent = hymnAccentColor(traditions);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(0);
    m_thumb = new HymnLeadingThumb(m_hymn.author.value_or(QString()), traditions, 44, this);
    row->addWidget(m_thumb, 0, Qt::AlignVCenter);
    row->addSpacing(12);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    m_title = new ElidedTextLabel(m_hymn.title, fontPx(15, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, this);
    m_title->setWholeWords(true);
    // Mouse events pass through the text to the card beneath, so a wrapper that handles taps also
    // gets those made on the title.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(m_title, 1);
    // `front()` needs a list that is not empty. Without a tradition the chip pointer stays null,
    // and the title takes the full width.
    if (!traditions.isEmpty()) {
        titleRow->addSpacing(8);
        m_traditionChip = new HymnTraditionChip(hymnTraditionLabel(traditions.front()), accent, this);
        titleRow->addWidget(m_traditionChip, 0, Qt::AlignTop);
    }
    column->addLayout(titleRow);
    const QString meta = hymnMetaLine(m_hymn);
    if (!meta.isEmpty()) {
        column->addSpacing(4);
        m_meta = new ElidedTextLabel(meta, fontPx(12), toQColor(AppColors::textMuted()), 2, 1.2, this);
        m_meta->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_meta);
    }
    if (!topicIds.isEmpty()) {
        m_topicChips = new HymnTopicChipRow(topicIds, this);
        // Ids can be given and still resolve to no topic. The row then stays out of the layout,
        // which also saves the 6 px gap, but `m_topicChips` is set all the same: test
        // `isEmptyRow()`, not just the pointer.
        if (!m_topicChips->isEmptyRow()) {
            column->addSpacing(6);
            column->addWidget(m_topicChips);
        }
    }
    // The only stretch in the row: the column takes the spare width and keeps the two controls at
    // the end.
    row->addLayout(column, 1);

    row->addSpacing(8);
    m_download = new HymnDownloadButton(m_hymn.id, traditions, qint64(m_hymn.version), 24,
        HymnDownloadButton::Deps{deps.downloads, deps.connectivity, deps.downloadService}, this);
    row->addWidget(m_download, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    m_play = new HymnCardPlayButton(m_hymn, traditions, accent, 40, deps.playback, this);
    row->addWidget(m_play, 0, Qt::AlignVCenter);
}

QStringList HymnListCard::lines() const
{
    QStringList lines{m_title->text()};
    if (m_meta) {
        lines.append(m_meta->text());
    }
    return lines;
}

void HymnListCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(kHymnCardRadius, std::nullopt, false));
}
