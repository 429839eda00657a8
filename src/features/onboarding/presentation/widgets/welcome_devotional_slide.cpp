/*
 * Builds the devotional tour slide: a header text above a miniature of the devotional page. Both
 * are assembled once, in the constructors, from constant showcase values, and the slide hands its
 * ticker down to the miniature's progress view. ViewFactory supplies the pieces of the miniature,
 * and one it does not supply is left out while the rest is still laid out.
 */
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"

#include "features/onboarding/domain/showcase_content.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

_DevotionalHeader::_DevotionalHeader(QWidget *parent)
    : FeatureTourSlideHeader(QStringLiteral("local_fire_department"), QStringLiteral("Where to Start?"),
        QStringLiteral("Try out our devotional page — the day's Scripture reading, from the plan you choose. Tap a verse for its "
                       "commentaries, hold a word for its Greek or Hebrew, and finish the reading to keep your streak alive."),
        parent)
{
    setObjectName(QStringLiteral("_DevotionalHeader"));
}

_JourneyPreview::_JourneyPreview(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("_JourneyPreview"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new DecoratedBox(featureTourPanelDecoration(), this);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 8);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_streak = ViewFactory<DevotionalStreakChipsView>::make(kWelcomeDevotionalStreak, kWelcomeDevotionalFlameSize, panel);
    // make() can give null, and a null widget must not reach the layout; the same test guards each
    // view below.
    if (m_streak) {
        top->addWidget(m_streak, 0, Qt::AlignVCenter);
    }
    // The stretch keeps the label at the right edge even when there is no streak view on the left.
    top->addStretch(1);
    auto *label = new QLabel(QStringLiteral("Devotional"), panel);
    QFont font = fontPx(13);
    font.setWeight(QFont::ExtraBold);
    label->setFont(font);
    setTextColor(label, AppColors::textSecondary());
    top->addWidget(label, 0, Qt::AlignVCenter);
    column->addLayout(top);

    column->addSpacing(6);
    m_week = ViewFactory<DevotionalWeekStripView>::make(welcomeDevotionalWeek(), panel);
    if (m_week) {
        column->addWidget(m_week);
    }
    column->addSpacing(14);
    const QList<DevotionalStep> journey = welcomeDevotionalJourney();
    // Zero steps done out of the list's own length, so the total follows the showcase journey if
    // that changes.
    m_progress = ViewFactory<DevotionalProgressHeaderView>::make(0, int(journey.size()), ticker, panel);
    if (m_progress) {
        column->addWidget(m_progress);
    }
    column->addSpacing(12);
    // The first step is current and all later ones are locked. With three steps, 0 is current and
    // first, 1 is locked, 2 is locked and last; a single step is current, first and last at once.
    for (int i = 0; i < journey.size(); ++i) {
        DevotionalStepTilePlace place;
        place.current = i == 0;
        place.locked = i > 0;
        place.isFirst = i == 0;
        place.isLast = i == journey.size() - 1;
        // A showcase: the tile looks like the real one and leads nowhere.
        if (QWidget *tile = ViewFactory<DevotionalStepTileView>::make(
                journey.at(i), place, [] {}, panel)) {
            // Holds just the tiles that were really made, so the list is empty when the factory
            // gives none.
            m_steps << tile;
            column->addWidget(tile);
        }
    }
}

WelcomeDevotionalSlide::WelcomeDevotionalSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeDevotionalSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 20, 18);
    // Header and preview start without a parent; adding them to the column gives them to the
    // widget that the layout manages, which then deletes them.
    column->addWidget(new _DevotionalHeader);
    column->addSpacing(18);
    m_preview = new _JourneyPreview(nullptr, ticker);
    column->addWidget(m_preview);
    // Spare height collects below the preview instead of spreading the parts.
    column->addStretch(1);
}
