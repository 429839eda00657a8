/*
 * Holds the round settings in memory over two preference keys. Setters change memory and emit
 * changed() before they write, so listeners already read the new value.
 */
#include "features/paths/application/trivia_settings.h"

#include "services/preferences/preference_store.h"

namespace {

int triviaAllowedCount(qint64 count)
{
    // Tested at full width before narrowing: 4294967299 becomes 0, where a cast first would
    // commonly wrap it to 3.
    return count == 3 || count == 5 ? int(count) : 0;
}

} // namespace

TriviaSettings &TriviaSettings::instance()
{
    static TriviaSettings settings;
    return settings;
}

TriviaSettings::TriviaSettings(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

PreferenceStore &TriviaSettings::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

Task<> TriviaSettings::load()
{
    if (m_loaded) {
        co_return;
    }
    // A value of another kind reads as absent.
    m_level = triviaLevelNamed(prefs().getString(kLevelKey).value_or(QString())).value_or(TriviaLevel::ramp);
    // An absent key and a stored 4 both end as 0.
    m_count = triviaAllowedCount(prefs().getInt(kCountKey).value_or(0));
    m_loaded = true;
    Q_EMIT changed();
}

Task<> TriviaSettings::setLevel(TriviaLevel level)
{
    m_level = level;
    m_loaded = true;
    Q_EMIT changed();
    prefs().setString(kLevelKey, triviaLevelName(level));
    co_return;
}

Task<> TriviaSettings::setCount(int count)
{
    m_count = triviaAllowedCount(count);
    m_loaded = true;
    Q_EMIT changed();
    // Stores the filtered member, not the argument: setCount(4) writes 0.
    prefs().setInt(kCountKey, m_count);
    co_return;
}
