/*
 * Lays out one or two labelled pills in a row, each running the action given for it.
 */
#include "features/devotional/presentation/widgets/devotional_header_actions.h"

#include "l10n/streak_strings.h"
#include "shared/widgets/open_hint_chip.h"

#include <QHBoxLayout>

DevotionalHeaderActions::DevotionalHeaderActions(std::function<void()> onStreak, std::function<void()> onCustomize, QWidget *parent)
    : QWidget(parent)
{
    const bool spanish = StreakStrings::of(parent).isSpanish();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The check must come before the move, which hands the action to the pill. Without an action
    // the pill stays null, so no empty slot or spacing is left.
    if (onStreak) {
        m_streak = new LabeledPill(
            QStringLiteral("insights_rounded"), spanish ? QStringLiteral("Racha") : QStringLiteral("Streak"), std::move(onStreak), this);
        row->addWidget(m_streak);
    }
    m_customize = new LabeledPill(QStringLiteral("tune_rounded"), spanish ? QStringLiteral("Personalizar") : QStringLiteral("Customize"),
        std::move(onCustomize), this);
    row->addWidget(m_customize);
    // The row does not grow beyond its size hint, so spare width goes to its neighbours.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
