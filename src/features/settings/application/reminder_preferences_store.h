#pragma once

#include "services/daily/lords_day.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"

#include <QCoroTask>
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
    QCoro::Task<> initialize();

    QCoro::Task<> setEnabled(bool value);
    QCoro::Task<> setVotdEnabled(bool value);
    QCoro::Task<> setVotdMinutes(int value);
    QCoro::Task<> setCatechismEnabled(bool value);
    QCoro::Task<> setCatechismMinutes(int value);
    QCoro::Task<> setDevotionalEnabled(bool value);
    QCoro::Task<> setDevotionalMinutes(int value);
    QCoro::Task<> setHymnEnabled(bool value);
    QCoro::Task<> setHymnMinutes(int value);
    QCoro::Task<> setLetterEnabled(bool value);
    QCoro::Task<> setLetterMinutes(int value);
    QCoro::Task<> setAnalysisEnabled(bool value);
    QCoro::Task<> setAnalysisMinutes(int value);
    QCoro::Task<> setSuppressOnLordsDay(bool value);
    // Always writes and notifies, also for the current window.
    QCoro::Task<> setLordsDayWindow(LordsDayWindow window);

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
