/*
 * Holds the reminder choices in fields and mirrors them to the preference store under keys scoped
 * to the user. The fields carry defaults until initialize() loads the stored values. Most setters
 * go through setBool or setInt, which compare with the field, then update it, write the key and
 * emit changed(). Because of that comparison, initialize() has to run again after a change of
 * user, or a new value could be measured against the previous user's and not be written.
 */
#include "features/settings/application/reminder_preferences_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

// The store is kept by reference, so one passed in must outlive this object; null selects the
// shared instance.
ReminderPreferencesStore::ReminderPreferencesStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs ? *prefs : PreferenceStore::instance())
{ }

Task<> ReminderPreferencesStore::initialize()
{
    // The key names here must match those in the setters, and the fallbacks the field initialisers
    // in the header, or a choice would not survive a reload.
    const auto flag
        = [this](const char *key, bool fallback) { return m_prefs.getBool(UserSession::key(QString::fromLatin1(key))).value_or(fallback); };
    // The fallback of 480 minutes is 08:00.
    const auto minutes
        = [this](const char *key) { return int(m_prefs.getInt(UserSession::key(QString::fromLatin1(key))).value_or(kDefaultMinutes)); };
    m_enabled = flag("reminder_enabled", false);
    m_votdEnabled = flag("reminder_votd_enabled", false);
    m_votdMinutes = minutes("reminder_votd_minutes");
    m_catechismEnabled = flag("reminder_catechism_enabled", false);
    m_catechismMinutes = minutes("reminder_catechism_minutes");
    m_devotionalEnabled = flag("reminder_devotional_enabled", false);
    m_devotionalMinutes = minutes("reminder_devotional_minutes");
    m_hymnEnabled = flag("reminder_hymn_enabled", false);
    m_hymnMinutes = minutes("reminder_hymn_minutes");
    m_analysisEnabled = flag("reminder_analysis_enabled", false);
    m_analysisMinutes = minutes("reminder_analysis_minutes");
    m_letterEnabled = flag("reminder_letter_enabled", false);
    m_letterMinutes = minutes("reminder_letter_minutes");
    // The whole window lives under one key as encoded text; setLordsDayWindow writes the
    // counterpart.
    m_window = LordsDayWindow::decode(m_prefs.getString(UserSession::key(kWindowKey)));
    // The one flag that defaults to true: without a stored choice, reminders stay quiet on the
    // Lord's day.
    m_suppressOnLordsDay = flag("reminder_suppress_on_lords_day", true);
    // Emitted after the last field is loaded, so no listener sees a mix of old and new values. It
    // fires even if nothing differs.
    Q_EMIT changed();
    co_return;
}

// The reference must be the field that belongs to the key, as nothing ties the two together. An
// unchanged value is neither written nor announced, so setting a default on a fresh store leaves
// its key absent. The signal comes last, so listeners find both the field and the store already
// updated.
void ReminderPreferencesStore::setBool(const QString &key, bool &field, bool value)
{
    if (field == value) {
        return;
    }
    field = value;
    m_prefs.setBool(UserSession::key(key), value);
    Q_EMIT changed();
}

void ReminderPreferencesStore::setInt(const QString &key, int &field, int value)
{
    if (field == value) {
        return;
    }
    field = value;
    m_prefs.setInt(UserSession::key(key), value);
    Q_EMIT changed();
}

// There is no co_await in the setters, so once a body runs it goes from comparison to signal
// without suspending.
Task<> ReminderPreferencesStore::setEnabled(bool value)
{
    setBool(QStringLiteral("reminder_enabled"), m_enabled, value);
    co_return;
}

// The master switch is not consulted, so a kind's flag can be changed, and is kept, while
// reminders as a whole are off.
Task<> ReminderPreferencesStore::setVotdEnabled(bool value)
{
    setBool(QStringLiteral("reminder_votd_enabled"), m_votdEnabled, value);
    co_return;
}

// Minutes are stored as given, so the caller keeps them within a day: 450 is 07:30, and 1439 is
// 23:59, the last valid minute.
Task<> ReminderPreferencesStore::setVotdMinutes(int value)
{
    setInt(QStringLiteral("reminder_votd_minutes"), m_votdMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setCatechismEnabled(bool value)
{
    setBool(QStringLiteral("reminder_catechism_enabled"), m_catechismEnabled, value);
    co_return;
}

Task<> ReminderPreferencesStore::setCatechismMinutes(int value)
{
    setInt(QStringLiteral("reminder_catechism_minutes"), m_catechismMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setDevotionalEnabled(bool value)
{
    setBool(QStringLiteral("reminder_devotional_enabled"), m_devotionalEnabled, value);
    co_return;
}

Task<> ReminderPreferencesStore::setDevotionalMinutes(int value)
{
    setInt(QStringLiteral("reminder_devotional_minutes"), m_devotionalMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setHymnEnabled(bool value)
{
    setBool(QStringLiteral("reminder_hymn_enabled"), m_hymnEnabled, value);
    co_return;
}

Task<> ReminderPreferencesStore::setHymnMinutes(int value)
{
    setInt(QStringLiteral("reminder_hymn_minutes"), m_hymnMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setLetterEnabled(bool value)
{
    setBool(QStringLiteral("reminder_letter_enabled"), m_letterEnabled, value);
    co_return;
}

Task<> ReminderPreferencesStore::setLetterMinutes(int value)
{
    setInt(QStringLiteral("reminder_letter_minutes"), m_letterMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setAnalysisEnabled(bool value)
{
    setBool(QStringLiteral("reminder_analysis_enabled"), m_analysisEnabled, value);
    co_return;
}

Task<> ReminderPreferencesStore::setAnalysisMinutes(int value)
{
    setInt(QStringLiteral("reminder_analysis_minutes"), m_analysisMinutes, value);
    co_return;
}

Task<> ReminderPreferencesStore::setSuppressOnLordsDay(bool value)
{
    setBool(QStringLiteral("reminder_suppress_on_lords_day"), m_suppressOnLordsDay, value);
    co_return;
}

Task<> ReminderPreferencesStore::setLordsDayWindow(LordsDayWindow window)
{
    m_window = window;
    m_prefs.setString(UserSession::key(kWindowKey), window.encode());
    Q_EMIT changed();
    co_return;
}

ReminderPlanInput reminderPlanInputOf(const ReminderPreferencesStore &r)
{
    // The values are matched by position, so this order must follow ReminderPlanInput. Two
    // exchanged flags or two exchanged times would still compile. Letter comes before analysis
    // here, unlike in initialize().
    return ReminderPlanInput{r.enabled(), r.votdEnabled(), r.votdMinutes(), r.catechismEnabled(), r.catechismMinutes(),
        r.devotionalEnabled(), r.devotionalMinutes(), r.hymnEnabled(), r.hymnMinutes(), r.letterEnabled(), r.letterMinutes(),
        r.analysisEnabled(), r.analysisMinutes(), r.lordsDayWindow(), r.suppressOnLordsDay()};
}
