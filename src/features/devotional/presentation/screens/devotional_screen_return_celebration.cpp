#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"

// The welcome back: tried after the first build that sees the streak loaded and at every
// return of the app to the front; the streak store's claim lets it show once a day.
Task<> DevotionalScreenState::_maybeShowReturnCelebration(QPointer<DevotionalScreenState> self)
{
    if (!self) {
        co_return;
    }
    DevotionalStreakStore *streaks = &self->streak();
    auto claiming = streaks->claimReturnCelebration();
    const bool claimed = co_await claiming;
    if (!claimed || !self) {
        co_return;
    }
    QWidget *context = self->context();
    const QList<DevotionalDayMark> marks = streaks->weekMarks();
    const int count = streaks->currentStreak();
    auto showing = self->m_deps.sheets.celebration ? self->m_deps.sheets.celebration(context, marks, count)
                                                   : showDevotionalStreakCelebration(context, marks, count);
    co_await showing;
}
