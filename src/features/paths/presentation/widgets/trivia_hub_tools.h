#pragma once

#include "features/paths/domain/trivia_achievements.h"
#include "features/paths/domain/trivia_play_request.h"
#include "features/paths/domain/trivia_progress.h"
#include "shared/widgets/press_bounce.h"

#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <functional>

// The trivia record under the hub's hero: answered, share right and missed questions, the
// last one the way into a review round once there is one.
class TriviaStatsRow : public QWidget
{
    Q_OBJECT

public:
    // One tile: a value over its label; it ripples and calls `onTap` when it has one.
    class Tile : public PressableBase
    {
    public:
        Tile(QString value, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

        void setTexts(QString value, QString label);
        QString value() const { return m_value; }
        QString label() const { return m_label; }
        bool tappable() const { return hasAction(); }
        // The label's colour: muted without a tap, the accent on the surface with one.
        Color labelColour() const;
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override;

    protected:
        void tapDown() override;
        void tapReleased() override;
        void paintEvent(QPaintEvent *event) override;

    private:
        QString m_value;
        QString m_label;
        bool m_pressed = false;
    };

    TriviaStatsRow(TriviaStats stats, int missedCount, std::function<void()> onReviewMissed, QWidget *parent = nullptr);

    Tile *tile(int index) const { return m_tiles.value(index); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The texts follow the study language where the row is shown.
    void applyTexts();

    TriviaStats m_stats;
    int m_missed;
    std::function<void()> m_onReviewMissed;
    QList<Tile *> m_tiles;
};

// The six badges in a sideways scroll, earned ones green with their title, the others grey
// with their task; each carries its task as a tooltip.
class TriviaAchievementStrip : public QScrollArea
{
    Q_OBJECT

public:
    class Badge : public QWidget
    {
    public:
        explicit Badge(TriviaAchievement achievement, QWidget *parent = nullptr);

        const TriviaAchievement &achievement() const { return m_achievement; }
        QString shownText() const;
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        TriviaAchievement m_achievement;
    };

    explicit TriviaAchievementStrip(QList<TriviaAchievement> achievements, QWidget *parent = nullptr);

    QList<Badge *> badges() const { return m_badges; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QList<Badge *> m_badges;
};

// The stats row over the achievement strip, 10 pixels apart, as wide as the column.
class TriviaHubTools : public QWidget
{
    Q_OBJECT

public:
    TriviaHubTools(TriviaStats stats, int missedCount, std::function<void()> onReviewMissed, QList<TriviaAchievement> achievements,
        QWidget *parent = nullptr);

    TriviaStatsRow *statsRow() const { return m_stats; }
    TriviaAchievementStrip *achievementStrip() const { return m_strip; }
    // Rounds across the canon beside the chapter ones: a pill per scope (the whole Bible,
    // each Testament, the Gospels) under the stats row, each calling `onPlay` with its scope.
    void offerScopeRounds(StudyLanguage language, std::function<void(TriviaScopeKind)> onPlay);
    // Null until the scopes are offered.
    QWidget *scopeRow() const { return m_scopes; }

private:
    TriviaStatsRow *m_stats;
    TriviaAchievementStrip *m_strip;
    QWidget *m_scopes = nullptr;
};
