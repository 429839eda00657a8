/*
 * Renames preference keys in two stages: data stored without a user suffix goes under the current
 * namespace, and data stored signed out goes to an account. The first stage has to run before the
 * second, because the "_user_1" keys it produces are among those the second collects.
 */
#include "services/session/namespace_migrations.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"

namespace NamespaceMigrations {

const QStringList &legacyKeys()
{
    // "bible_passages" was never stored unsuffixed by the single-user builds, so it is
    // deliberately absent: an unsuffixed "bible_passages" belongs to someone else.
    static const QStringList keys = {
        QStringLiteral("bible_topics"),
        QStringLiteral("bible_references"),
        QStringLiteral("bible_notes"),
        QStringLiteral("bible_markups"),
        QStringLiteral("bible_passage_topics"),
        QStringLiteral("bible_verse_notes"),
        QStringLiteral("bible_verse_note_appearances"),
        QStringLiteral("bible_topics_deleted"),
        QStringLiteral("personal_letter_refs_v1"),
        QStringLiteral("personal_hymn_refs_v1"),
        QStringLiteral("reading_progress"),
        QStringLiteral("confession_reader.bookmarks"),
        QStringLiteral("confession_reader.recent"),
    };
    return keys;
}

void moveValue(PreferenceStore &prefs, const QString &from, const QString &to)
{
    const auto value = prefs.value(from);
    if (value && !prefs.contains(to)) {
        prefs.setValue(to, *value);
    }
    // Comes after the write, so that a write that throws leaves the value under its old key for
    // the next run.
    prefs.remove(from);
}

} // namespace NamespaceMigrations

void migrateLegacyDataToAdminUser(PreferenceStore &prefs)
{
    using namespace NamespaceMigrations;
    if (prefs.getBool(kLegacyMarker).value_or(false)) {
        return;
    }
    for (const QString &key : legacyKeys()) {
        // After an interrupted run the keys already moved are absent here, and the loop goes on to
        // the rest.
        if (!prefs.contains(key)) {
            continue;
        }
        moveValue(prefs, key, UserSession::key(key));
    }
    prefs.setBool(kLegacyMarker, true);
}

void migrateLegacyDataToAdminUser()
{
    migrateLegacyDataToAdminUser(PreferenceStore::instance());
}

void migrateAdminNamespaceTo(const QString &targetNamespace, PreferenceStore &prefs)
{
    using namespace NamespaceMigrations;
    // For "user_1" the target key would equal the source: moveValue would find it present, skip
    // the write and then remove it, losing the value.
    if (targetNamespace == UserSession::kSignedOutNamespace) {
        return;
    }
    // The marker carries the namespace, so data stored signed out after one account's migration
    // can still go to a different account, but not to the same one again.
    const QString marker = kAccountMarkerPrefix + targetNamespace;
    if (prefs.getBool(marker).value_or(false)) {
        return;
    }
    static const QString suffix = QStringLiteral("_user_1");
    // A snapshot: the keys written below must not be walked again.
    const QStringList keys = prefs.keys();
    for (const QString &key : keys) {
        if (!key.endsWith(suffix)) {
            continue;
        }
        // With the target "user_abc", "reading_progress_user_1" is cut to "reading_progress" and
        // becomes "reading_progress_user_abc".
        const QString target = key.left(key.size() - suffix.size()) + QLatin1Char('_') + targetNamespace;
        moveValue(prefs, key, target);
    }
    prefs.setBool(marker, true);
}

void migrateAdminNamespaceTo(const QString &targetNamespace)
{
    migrateAdminNamespaceTo(targetNamespace, PreferenceStore::instance());
}
