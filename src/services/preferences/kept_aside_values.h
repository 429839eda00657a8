#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class Clock;
class PreferenceStore;

// One copy of a stored value that could not be read, kept under a key of its own.
struct KeptAsideCopy
{
    // The key the value was stored under, namespace included.
    QString key;
    // `key`, "_damaged_v" and `number`.
    QString copyKey;
    int number = 0;
    // When it was kept; none for a copy whose time was not noted (an older build's).
    std::optional<qint64> keptAtMs;
    // Its stored bytes.
    qsizetype size = 0;
    // The kind number of its row as stored.
    int storedType = 0;
    // Why it could not be read, as the store that kept it said.
    QString problem;
    // Whether the user saved it to a file: it stays until discarded, but no longer asks to
    // be looked at.
    bool saved = false;

    bool operator==(const KeptAsideCopy &) const = default;
};

// The values stores could not read, each kept aside whole: the copy is the stored row
// itself (its bytes and its kind as stored, whatever it failed to read as), under
// "<key>_damaged_v<n>", numbered from 1 up, so that a second damage of the same key is
// kept beside the first and never over it. At most kMaxCopiesPerKey copies of one key are
// kept; a further one drops the oldest, which is logged. When and why each copy was made is
// noted under the device-wide kIndexKey.
//
// The process-wide instance counts the copies made during this run, so that the app can
// say once that something was kept aside.
class KeptAsideValues : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxCopiesPerKey = 5;
    static inline const QString kIndexKey = QStringLiteral("kept_aside_values_v1");
    // The rows whose copy the user discarded while the row itself was still stored
    // unchanged (device-wide): key -> the copy's key and a digest of the row.
    static inline const QString kDiscardedKey = QStringLiteral("kept_aside_discarded_v1");

    static QString copyKey(const QString &key, int number);
    // The key a copy keeps aside and the copy's number; none for any other key.
    static std::optional<std::pair<QString, int>> parseCopyKey(const QString &key);

    // Keeps the row stored under `key` aside, unless a copy of that very row is kept
    // already, and logs "[<tag>] <key> does not decode (<problem>); kept as <copy key>".
    // Answers the copy's key; none when nothing is stored under `key` or the copy could not
    // be written (logged too). A row the user discarded the copy of, still stored as it
    // was, is not kept again (nor told of): it answers the discarded copy's key, since the
    // user let it go. Call it before the store next writes `key`. Never throws.
    static std::optional<QString> keep(
        PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem, const Clock &clock);
    static std::optional<QString> keep(PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem);

    // Every copy in the store, by key and then number. A copy an older build kept, which
    // the index does not name, is listed without a time.
    static QList<KeptAsideCopy> copies(PreferenceStore &prefs);
    // The copies of the keys of one preference namespace ("user_1", ...) and of the
    // device-wide keys: what the user of that namespace may see.
    static QList<KeptAsideCopy> copiesFor(PreferenceStore &prefs, const QString &userNamespace);
    // The copies of `copiesFor` that the user has neither saved to a file nor discarded:
    // each start tells of them until then.
    static QList<KeptAsideCopy> unsavedCopiesFor(PreferenceStore &prefs, const QString &userNamespace);
    // Notes in the index that the copy was saved to a file; nothing for a copy that is gone.
    static void markSaved(PreferenceStore &prefs, const QString &copyKey);
    // Removes the copy and its note in the index. While the row it copied is still stored
    // unchanged, that row is remembered as let go (kDiscardedKey), so that the next read
    // does not keep it aside and tell of it again.
    static void discard(PreferenceStore &prefs, const QString &copyKey);

    // What the value of `key` held, in the user's words ("Verse notes", "Highlights", ...);
    // the key without its namespace for a key the app does not name.
    static QString describe(const QString &key);

    static KeptAsideValues &instance();
    // Copies made during this run that the user has not been told about.
    int unannounced() const { return m_unannounced; }
    void markAnnounced();

Q_SIGNALS:
    // A copy was made during this run.
    void keptAside(const QString &copyKey);

private:
    void noteKept(const QString &copyKey);

    int m_unannounced = 0;
};
