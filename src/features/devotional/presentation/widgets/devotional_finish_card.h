#pragma once

#include "features/devotional/application/devotional_providers.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Clock;
class DevotionalPlanProvider;
class PrimaryButton;
class QLabel;
class QVBoxLayout;

// What the finish card reads of the daily plan: a key's value as it stands, and a call
// when a key's build settles. `of` reads the process's plan provider.
struct DevotionalFinishCardPlans
{
    std::function<DevotionalPlanValue(const QString &dayKey, int level)> value;
    // Calls `onChange` (for as long as `receiver` lives) when a key's value is new.
    std::function<QMetaObject::Connection(QObject *receiver, std::function<void(const QString &dayKey, int level)> onChange)> watch;

    static DevotionalFinishCardPlans of(DevotionalPlanProvider &provider);
};

// "Tomorrow's reading · John 4", centred under an outlined calendar, wrapping.
class TomorrowLine : public QWidget
{
    Q_OBJECT

public:
    TomorrowLine(const QString &label, QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_text;
};

// The offer of a daily reminder. Reminder notifications do nothing on the desktop, so it
// shows nothing here; it keeps its one flag for the builds that show it.
class DevotionalReminderOffer : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalReminderOffer(QWidget *parent = nullptr);

    bool dismissed() const { return m_dismissed; }

private:
    bool m_dismissed = false;
};

// The tip about the streak's home-screen widget; home-screen widgets do nothing on the
// desktop, so it shows nothing here.
class DevotionalStreakWidgetTip : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalStreakWidgetTip(QWidget *parent = nullptr);
};

// The last page of a devotional session: "Journey complete", "Well done. Lord willing,
// again tomorrow.", tomorrow's reading once tomorrow's plan names a Scripture step, and
// "Done", which runs the session's action. Texts follow the devotional text family in
// scope at construction.
class DevotionalFinishCard : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Default: the process's plan provider.
        std::optional<DevotionalFinishCardPlans> plans = {};
        const Clock *clock = nullptr; // default: Clock::system()
    };

    explicit DevotionalFinishCard(std::function<void()> onDone, QWidget *parent = nullptr);
    DevotionalFinishCard(std::function<void()> onDone, Deps deps, QWidget *parent = nullptr);

    QString titleText() const;
    QString messageText() const;
    // Empty while no tomorrow line shows.
    QString tomorrowText() const;
    PrimaryButton *doneButton() const { return m_done; }
    // Offers to climb on: a link under "Done" to the given level of today's journey.
    void offerNextLevel(int level, std::function<void()> onNextLevel);
    // Null until a next level is offered.
    QWidget *nextLevelButton() const { return m_nextLevel; }
    QString tomorrowKey() const { return m_tomorrowKey; }

private:
    void refreshTomorrow();

    QVBoxLayout *m_actions = nullptr;
    QWidget *m_nextLevel = nullptr;

    DevotionalFinishCardPlans m_plans;
    QString m_tomorrowKey;
    bool m_spanish;
    QLabel *m_title;
    QLabel *m_message;
    QVBoxLayout *m_tomorrowSlot;
    TomorrowLine *m_tomorrow = nullptr;
    std::optional<QString> m_tomorrowLabel;
    PrimaryButton *m_done;
};
