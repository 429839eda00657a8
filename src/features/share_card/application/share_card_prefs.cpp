/*
 * Loads and saves the card designer's choices through a preference store, under keys obtained from
 * the user session. A null store means the shared instance. Standard exceptions stay inside these
 * functions: a failed load yields defaults, and a failed save is dropped without telling the
 * caller.
 */
#include "features/share_card/application/share_card_prefs.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

#include <exception>

namespace {

PreferenceStore &storeOr(PreferenceStore *store)
{
    return store ? *store : PreferenceStore::instance();
}

QString userKey(const char *key)
{
    // The key is built on each call and not cached, so it is up to the session at that moment.
    return UserSession::key(QString::fromLatin1(key));
}

bool readFlag(PreferenceStore *store, const char *key)
{
    try {
        // A flag that was never stored reads as true, the same as one that could not be read.
        return storeOr(store).getBool(userKey(key)).value_or(true);
    } catch (const std::exception &) {
        return true;
    }
}

void writeFlag(PreferenceStore *store, const char *key, bool value)
{
    try {
        storeOr(store).setBool(userKey(key), value);
    } catch (const std::exception &) { }
}

} // namespace

Task<ShareCardConfig> loadShareCardConfig(PreferenceStore *store)
{
    ShareCardConfig config;
    try {
        if (const std::optional<QString> stored = storeOr(store).getString(userKey(kShareCardConfigKey))) {
            config = ShareCardConfig::fromStored(*stored);
        }
    } catch (const std::exception &) {
        // Returns to the defaults whichever step threw, be it reading the store or parsing the
        // stored text.
        config = ShareCardConfig();
    }
    co_return config;
}

void saveShareCardConfig(const ShareCardConfig &config, PreferenceStore *store)
{
    try {
        storeOr(store).setString(userKey(kShareCardConfigKey), config.toStored());
    } catch (const std::exception &) { }
}

Task<bool> loadShareCardIncludeImage(PreferenceStore *store)
{
    const bool value = readFlag(store, kShareCardImageKey);
    co_return value;
}

void saveShareCardIncludeImage(bool value, PreferenceStore *store)
{
    writeFlag(store, kShareCardImageKey, value);
}

Task<bool> loadShareCardIncludeLink(PreferenceStore *store)
{
    const bool value = readFlag(store, kShareCardLinkKey);
    co_return value;
}

void saveShareCardIncludeLink(bool value, PreferenceStore *store)
{
    writeFlag(store, kShareCardLinkKey, value);
}
