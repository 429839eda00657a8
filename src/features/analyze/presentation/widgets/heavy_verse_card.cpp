/*
 * Lays out the three text lines of a heavy-verse card on a decorated box and hands that box to
 * AnalyzePressable, which takes the tap. The card keeps its own copy of the verse.
 */
#include "features/analyze/presentation/widgets/heavy_verse_card.h"

#include "features/analyze/domain/analyze_card_texts.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QVBoxLayout>

namespace {

const double kHeavyVerseRadius = 14;
const QColor kHeavyVerseKickerGrey(0x8A, 0x8F, 0x98);

QWidget *heavyVerseBody(const HeavyVerse &verse)
{
    auto *body = new DecoratedBox(analyzeStainedCardDecoration(AppColors::background(), kHeavyVerseRadius));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(
        new ElidedTextLabel(analyzeHeavyVerseKicker(verse), fontPx(10, QFont::ExtraBold), kHeavyVerseKickerGrey, 1, 1.2, body));
    column->addWidget(new ElidedTextLabel(verse.passage.label(), fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, body));
    column->addWidget(new ElidedTextLabel(verse.phrase, fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.2, body));
    // Takes up any spare height, so the lines stay together at the top when the card is taller
    // than its text.
    column->addStretch(1);
    return body;
}

} // namespace

// The body is built from the parameter, because the base class is initialised before m_verse
// exists.
HeavyVerseCard::HeavyVerseCard(const HeavyVerse &verse, std::function<void()> onTap, std::optional<int> width, QWidget *parent)
    : AnalyzePressable(std::move(onTap), kHeavyVerseRadius, heavyVerseBody(verse), QMargins(), parent)
    , m_verse(verse)
{
    setObjectName(QStringLiteral("HeavyVerseCard"));
    // Without a width the card stays free to be sized by its container.
    if (width) {
        setFixedWidth(*width);
    }
}
