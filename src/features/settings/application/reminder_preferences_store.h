#pragma once

#include "services/daily/lords_day.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "utils/task.h"

#include <QObject>

class PreferenceStore;

// The user's daily reminder choices: a master switch, six kinds of reminder each with a
// flag and a time of day (minutes after local midnight), the Lord's-day window and
// whether reminders stay quiet on it. Every key is per user. On this platform nothing
// is scheduled from them; the choices are kept and shown.
class ReminderPreferencesStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kWindowKey = QStringLiteral("reminder_lords_day_window");
    static constexpr int kDefaultMinutes = 480;

    explicit ReminderPreferencesStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    bool votdEnabled() const { return m_votdEnabled; }
    int votdMinutes() const { return m_votdMinutes; }
    bool catechismEnabled() const { return m_catechismEnabled; }
    int catechismMinutes() const { return m_catechismMinutes; }
    bool devotionalEnabled() const { return m_devotionalEnabled; }
    int devotionalMinutes() const { return m_devotionalMinutes; }
    bool hymnEnabled() const { return m_hymnEnabled; }
    int hymnMinutes() const { return m_hymnMinutes; }
    bool letterEnabled() const { return m_letterEnabled; }
    int letterMinutes() const { return m_letterMinutes; }
    bool analysisEnabled() const { return m_analysisEnabled; }
    int analysisMinutes() const { return m_analysisMinutes; }
    LordsDayWindow lordsDayWindow() const { return m_window; }
    bool suppressOnLordsDay() const { return m_suppressOnLordsDay; }

    // Reads every key of the current user again (absent keys take their defaults) and
    // notifies once.
    Task<> initialize();

    Task<> setEnabled(bool value);
    Task<> setVotdEnabled(bool value);
    Task<> setVotdMinutes(int value);
    Task<> setCatechismEnabled(bool value);
    Task<> setCatechismMinutes(int value);
    Task<> setDevotionalEnabled(bool value);
    Task<> setDevotionalMinutes(int value);
    Task<> setHymnEnabled(bool value);
    Task<> setHymnMinutes(int value);
    Task<> setLetterEnabled(bool value);
    Task<> setLetterMinutes(int value);
    Task<> setAnalysisEnabled(bool value);
    Task<> setAnalysisMinutes(int value);
    Task<> setSuppressOnLordsDay(bool value);
    // Always writes and notifies, also for the current window.
    Task<> setLordsDayWindow(LordsDayWindow window);

Q_SIGNALS:
    void changed();

private:
    void setBool(const QString &key, bool &field, bool value);
    void setInt(const QString &key, int &field, int value);

    PreferenceStore &m_prefs;
    bool m_enabled = false;
    bool m_votdEnabled = false;
    int m_votdMinutes = kDefaultMinutes;
    bool m_catechismEnabled = false;
    int m_catechismMinutes = kDefaultMinutes;
    bool m_devotionalEnabled = false;
    int m_devotionalMinutes = kDefaultMinutes;
    bool m_hymnEnabled = false;
    int m_hymnMinutes = kDefaultMinutes;
    bool m_letterEnabled = false;
    int m_letterMinutes = kDefaultMinutes;
    bool m_analysisEnabled = false;
    int m_analysisMinutes = kDefaultMinutes;
    LordsDayWindow m_window;
    bool m_suppressOnLordsDay = true;
};

// The settings as the reminder scheduler reads them.
ReminderPlanInput reminderPlanInputOf(const ReminderPreferencesStore &reminders);
