#pragma once

#include <QWidget>

#include <functional>

class LabeledPill;

// The "Streak" and "Customize" pills beside the streak chips; "Streak" only with a streak
// action. Texts follow the streak text family in scope at construction.
class DevotionalHeaderActions : public QWidget
{
    Q_OBJECT

public:
    DevotionalHeaderActions(std::function<void()> onStreak, std::function<void()> onCustomize, QWidget *parent = nullptr);

    // Null without a streak action.
    LabeledPill *streakPill() const { return m_streak; }
    LabeledPill *customizePill() const { return m_customize; }

private:
    LabeledPill *m_streak = nullptr;
    LabeledPill *m_customize;
};
