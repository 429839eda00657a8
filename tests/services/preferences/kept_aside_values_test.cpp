#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/sqlite_preference_store.h"

#include "damaged_preference_row.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kNotesKey = QStringLiteral("bible_verse_notes_user_1");
const QString kNotesText = QStringLiteral(R"([{"id":"vnote-1","title":"","content":"Grace","topicIds":[],"createdAt":1}])");

} // namespace

// A row whose kind was changed under its text, or whose kind this build does not know,
// reads as no value, yet it is there; the copy kept of it is the row itself, kind and
// bytes, with when and why it was kept.
TEST(KeptAsideValuesTest, TheCopyIsTheStoredRowWhateverItFailedToReadAs)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    for (const int kind : {int(PreferenceType::Bool), int(PreferenceType::Int), int(PreferenceType::StringList), 99}) {
        SCOPED_TRACE(kind);
        SqlitePreferenceStore prefs(path);
        prefs.clear();
        prefs.setString(kNotesKey, kNotesText);
        TestSupport::setPreferenceRowType(path, kNotesKey, kind);
        EXPECT_EQ(prefs.value(kNotesKey), std::nullopt);
        EXPECT_TRUE(prefs.contains(kNotesKey));
        const StoredRow row{kind, kNotesText.toUtf8()};
        EXPECT_EQ(prefs.storedRow(kNotesKey), std::optional<StoredRow>(row));

        FakeClock clock;
        const std::optional<QString> copy
            = KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("no text"), clock);
        ASSERT_EQ(copy, std::optional<QString>(kNotesKey + QStringLiteral("_damaged_v1")));
        EXPECT_EQ(prefs.storedRow(*copy), std::optional<StoredRow>(row));
        EXPECT_EQ(SqlitePreferenceStore(path).storedRow(*copy), std::optional<StoredRow>(row)) << "the copy is on disk";

        const QList<KeptAsideCopy> copies = KeptAsideValues::copies(prefs);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(
            copies[0], (KeptAsideCopy{kNotesKey, *copy, 1, clock.nowMs(), kNotesText.toUtf8().size(), kind, QStringLiteral("no text")}));
    }
    // A number row and a text row of the kinds they were written as read as before.
    SqlitePreferenceStore prefs(path);
    prefs.setInt(QStringLiteral("count"), 7);
    prefs.setBool(QStringLiteral("flag"), true);
    prefs.setDouble(QStringLiteral("ratio"), 0.5);
    EXPECT_EQ(prefs.getInt(QStringLiteral("count")), 7);
    EXPECT_EQ(prefs.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(prefs.getDouble(QStringLiteral("ratio")), 0.5);
}

// Every damage is kept beside the earlier ones, up to five per key, the oldest going first
// (and said so); the same damaged row read again is kept once.
TEST(KeptAsideValuesTest, EachDamageGetsItsOwnCopyUpToFivePerKey)
{
    MemoryPreferenceStore prefs;
    FakeClock clock;
    const auto damage = [&](int n) {
        prefs.setString(kNotesKey, QStringLiteral("[{\"id\":%1").arg(n));
        clock.advance(1min);
        return KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("cut short"), clock);
    };
    EXPECT_EQ(damage(1), kNotesKey + QStringLiteral("_damaged_v1"));
    EXPECT_EQ(KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("cut short"), clock),
        kNotesKey + QStringLiteral("_damaged_v1"))
        << "the same row again";
    LogCapture log;
    for (int n = 2; n <= 7; ++n) {
        EXPECT_EQ(damage(n), kNotesKey + QStringLiteral("_damaged_v%1").arg(n));
    }
    QStringList kept;
    for (const KeptAsideCopy &copy : KeptAsideValues::copies(prefs)) {
        kept.append(prefs.getString(copy.copyKey).value_or(QString()));
    }
    EXPECT_EQ(kept, (QStringList{"[{\"id\":3", "[{\"id\":4", "[{\"id\":5", "[{\"id\":6", "[{\"id\":7"}));
    EXPECT_TRUE(log.contains(QStringLiteral("[Test] dropped ") + kNotesKey + QStringLiteral("_damaged_v1, the oldest copy of ") + kNotesKey
        + QStringLiteral(": at most 5 are kept")))
        << log.lines().join(u'|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[Test] dropped ") + kNotesKey + QStringLiteral("_damaged_v2")));

    // Nothing stored: nothing to keep.
    EXPECT_EQ(KeptAsideValues::keep(prefs, QStringLiteral("absent"), QStringLiteral("Test"), QStringLiteral("x"), clock), std::nullopt);
}

// The user of one namespace sees the copies of that namespace's keys and of device-wide
// keys; a copy from before the index (an older build's) is listed without a time, and a
// discarded copy goes with its note.
TEST(KeptAsideValuesTest, CopiesAreListedPerNamespaceAndDiscardedOneByOne)
{
    MemoryPreferenceStore prefs;
    FakeClock clock;
    for (const QString &key : {kNotesKey, QStringLiteral("bible_markups_user_abc"), QStringLiteral("commentary_manifest")}) {
        prefs.setString(key, QStringLiteral("{"));
        KeptAsideValues::keep(prefs, key, QStringLiteral("Test"), QStringLiteral("not JSON"), clock);
    }
    prefs.setString(QStringLiteral("bible_passages_user_1_damaged_v1"), QStringLiteral("[1"));

    const auto keys = [&prefs](const QString &userNamespace) {
        QStringList found;
        for (const KeptAsideCopy &copy : KeptAsideValues::copiesFor(prefs, userNamespace)) {
            found.append(copy.copyKey + (copy.keptAtMs ? QString() : QStringLiteral(" (no time)")));
        }
        return found;
    };
    EXPECT_EQ(keys(QStringLiteral("user_1")),
        (QStringList{
            "bible_passages_user_1_damaged_v1 (no time)", "bible_verse_notes_user_1_damaged_v1", "commentary_manifest_damaged_v1"}));
    EXPECT_EQ(keys(QStringLiteral("user_abc")), (QStringList{"bible_markups_user_abc_damaged_v1", "commentary_manifest_damaged_v1"}));

    KeptAsideValues::discard(prefs, kNotesKey + QStringLiteral("_damaged_v1"));
    // Not a copy: left alone.
    KeptAsideValues::discard(prefs, kNotesKey);
    EXPECT_EQ(
        keys(QStringLiteral("user_1")), (QStringList{"bible_passages_user_1_damaged_v1 (no time)", "commentary_manifest_damaged_v1"}));
    EXPECT_TRUE(prefs.contains(kNotesKey));
    EXPECT_FALSE(prefs.getString(KeptAsideValues::kIndexKey).value_or(QString()).contains(QStringLiteral("bible_verse_notes")));

    EXPECT_EQ(KeptAsideValues::describe(kNotesKey), QStringLiteral("Verse notes"));
    EXPECT_EQ(KeptAsideValues::describe(QStringLiteral("bible_markups_user_abc")), QStringLiteral("Highlights"));
    EXPECT_EQ(KeptAsideValues::describe(QStringLiteral("bible_passages_user_1")), QStringLiteral("Studies"));
    EXPECT_EQ(KeptAsideValues::describe(QStringLiteral("something_else_v3")), QStringLiteral("something_else_v3"));
}

// A copy the user discarded is not made again from the same row, which the store may still
// hold until it next writes, nor told of; once the row changed, a new damage is kept.
TEST(KeptAsideValuesTest, ARowWhoseCopyWasDiscardedIsLetGoUntilItChanges)
{
    MemoryPreferenceStore prefs;
    FakeClock clock;
    const StoredRow damaged{int(PreferenceType::Int), QByteArrayLiteral("[{\"id\":\"vnote-1\"")};
    prefs.setStoredRow(kNotesKey, damaged);
    const QString first = KeptAsideValues::copyKey(kNotesKey, 1);
    ASSERT_EQ(KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("wrong kind"), clock), first);
    KeptAsideValues::discard(prefs, first);
    EXPECT_FALSE(prefs.contains(first));

    QSignalSpy kept(&KeptAsideValues::instance(), &KeptAsideValues::keptAside);
    LogCapture log;
    EXPECT_EQ(KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("wrong kind"), clock), first)
        << "the row is accounted for: the store may write over it";
    EXPECT_TRUE(KeptAsideValues::copies(prefs).isEmpty());
    EXPECT_EQ(kept.count(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("its copy ") + first + QStringLiteral(" was discarded")))
        << log.lines().join(u'|').toStdString();

    // Another damage of the key is a new copy, told of as usual.
    prefs.setString(kNotesKey, QStringLiteral("[{"));
    EXPECT_EQ(KeptAsideValues::keep(prefs, kNotesKey, QStringLiteral("Test"), QStringLiteral("cut short"), clock), first);
    EXPECT_EQ(prefs.getString(first), QStringLiteral("[{"));
    EXPECT_EQ(kept.count(), 1);
    EXPECT_FALSE(prefs.contains(KeptAsideValues::kDiscardedKey));

    // A copy discarded after its row was written over leaves nothing to let go.
    prefs.setString(kNotesKey, kNotesText);
    KeptAsideValues::discard(prefs, first);
    EXPECT_FALSE(prefs.contains(KeptAsideValues::kDiscardedKey));
}
