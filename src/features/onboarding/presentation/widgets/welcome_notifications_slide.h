#pragma once

#include "features/onboarding/domain/reminder_choices.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalSetupOptionCard;
class ReminderPreferencesStore;
class TickerProvider;

// The reminders slide's heading: the bell on a tile of the accent readable on the
// background, "What should we bring you?" and its promise that nothing arrives unasked.
class NotificationSetupHeader : public QWidget
{
    Q_OBJECT

public:
    explicit NotificationSetupHeader(QWidget *parent = nullptr);

    // The subtitle's colour on `background`: the secondary text colour when it reads at
    // 4.5:1 or more, else the legible one.
    static Color subtitleColorOn(Color background);
};

// The time of a chosen reminder: a pill with a clock, the time in the locale's short
// format, "Change" and a down arrow. The whole pill takes the tap: a selection click, then
// `onTap`.
class NotificationSetupTimeRow : public QWidget
{
    Q_OBJECT

public:
    NotificationSetupTimeRow(int minutes, Color accent, std::function<void()> onTap, QLocale locale = QLocale(), QWidget *parent = nullptr);

    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    QString timeText() const;
    // The pill, 12 below the card's label row; only it takes taps.
    QRectF pillRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tap();

    int m_minutes;
    Color m_accent;
    std::function<void()> m_onTap;
    QLocale m_locale;
    bool m_pressed = false;
};

// What the reminders slide works with; each left out is the app's own.
struct WelcomeNotificationsSlideDeps
{
    ReminderPreferencesStore *store = nullptr;
    // The reminder scheduler's permission request when empty.
    std::function<Task<bool>()> requestPermission;
    // The app's time picker when empty: the time chosen, none when dismissed.
    std::function<Task<std::optional<QTime>>(QWidget *context, QTime time, QString helpText)> pickTime;
    QLocale locale;
    TickerProvider *ticker = nullptr;
};

// The carousel's "notifications" slide: the user picks any of the six daily reminders,
// each written to the reminder store at once with its time; switching one on asks the
// platform's permission once at a time and keeps the answer as the master switch. Nothing
// is selected at first whatever the store holds, and nothing is written by looking.
class WelcomeNotificationsSlide : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kFootnote = QStringLiteral(
        "Pick one to set the time it arrives. Reminders stay quiet on the Lord's Day, and everything here can be changed later in "
        "Settings.");

    explicit WelcomeNotificationsSlide(WelcomeNotificationsSlideDeps deps = {}, QWidget *parent = nullptr);
    ~WelcomeNotificationsSlide() override;

    const QSet<QString> &selected() const { return m_selected; }
    bool askingPermission() const { return m_askingPermission; }
    // The card of choice `id`.
    DevotionalSetupOptionCard *card(const QString &id) const;
    NotificationSetupTimeRow *timeRow(const QString &id) const;
    // The minutes shown for choice `id`.
    int minutesOf(const QString &id);

    Task<> _toggle(ReminderChoice choice);
    Task<> _pickTime(ReminderChoice choice);

private:
    DevotionalSetupOptionCard *_choiceCard(const ReminderChoice &choice);
    void syncCard(const ReminderChoice &choice);
    void ensureMinutes();

    WelcomeNotificationsSlideDeps m_deps;
    QSet<QString> m_selected;
    QHash<QString, int> m_minutes;
    bool m_minutesRead = false;
    bool m_askingPermission = false;
    QHash<QString, DevotionalSetupOptionCard *> m_cards;
};
