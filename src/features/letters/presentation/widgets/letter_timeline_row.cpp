/*
 * Lays out one letter as a tappable card and opens the reader from it. The constructor builds the
 * whole row once from its arguments, left to right: avatar or mark, text column, year. It keeps
 * the letter, the portrait and the avatar pointer, because open() later hands these to the
 * portrait flight.
 */
#include "features/letters/presentation/widgets/letter_timeline_row.h"

#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

// An empty portrait string is stored as null, so the one test on m_portrait decides between avatar
// and mark, and the flight gets no empty picture path.
LetterTimelineRow::LetterTimelineRow(Letter letter, QStringList topicIds, int maxChips, std::optional<QString> portrait, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_portrait(portrait && !portrait->isEmpty() ? portrait : std::nullopt)
{
    setObjectName(QStringLiteral("LetterTimelineRow"));
    const Color accent = traditionColor(m_letter.tradition);
    auto *box = new DecoratedBox(gradientCardDecoration(8, std::nullopt, false));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 12, 10);
    row->setSpacing(10);
    if (m_portrait) {
        m_avatar = new LetterAuthorAvatar(m_portrait, accent, kAvatarSize, true, nullptr, m_letter.author, box);
        m_avatar->setFixedSize(kAvatarSize, kAvatarSize);
        row->addWidget(m_avatar, 0, Qt::AlignTop);
    } else {
        row->addWidget(new LetterIconMark(accent, 22, box), 0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *title = new ElidedTextLabel(m_letter.title, lettersFont(13, QFont::DemiBold), toQColor(AppColors::text()), 3, 1.25, box);
    title->setObjectName(QStringLiteral("LetterTimelineTitle"));
    column->addWidget(title);
    column->addWidget(
        new ElidedTextLabel(m_letter.author, lettersFont(11, QFont::Normal), toQColor(AppColors::textSecondary()), 1, 1.2, box));
    auto *chips = new LetterTopicChips(topicIds, maxChips, 4, true, box);
    // topicNames() leaves the "+k" pill out, so with `maxChips` 0 the run is dropped as well, even
    // if topics resolved. Deleting it here also keeps the 4 px gap out of the column.
    if (chips->topicNames().isEmpty()) {
        delete chips;
    } else {
        m_chips = chips;
        column->addSpacing(4);
        column->addWidget(m_chips);
    }
    row->addLayout(column, 1);
    if (const auto year = m_letter.formattedYear()) {
        row->addWidget(lettersTextLine(*year, lettersFont(11, QFont::Bold), AppColors::textMuted(), box), 0, Qt::AlignTop);
    }
    fillLetterCardOf(this, box, 8, m_letter.title, QMargins(0, 0, 0, 4));
}

void LetterTimelineRow::open()
{
    // m_avatar is null in a row without a portrait; the reader is then pushed without a flight.
    pushLetterWithFlight(this, true, m_letter.id, m_avatar, m_portrait, routerOf(this));
}
