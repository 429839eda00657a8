// The reading places of pinned creed tabs: the 400 ms throttle of their write, flush, the
// places a stored text gives, and a text that does not parse.

#include "features/confessions/application/confession_reading_places.h"

#include "recording_preference_store.h"
#include "services/preferences/kept_aside_values.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives the reading places with a fake scheduler, so a delayed write happens only when a test
// advances the time. load() ties the object to a store and a key, remember() changes a place in
// memory and leaves a write pending, and flush() writes it at once. The tests then read the stored
// JSON back, or count the recorded writes, to see what reached the store and when. Loading must
// come first, since a place remembered before it is dropped.
const QString kPlacesTestKey = QStringLiteral("confession_reader.places_user_1");

// Only the pixel offset varies, so the offset in the stored JSON tells which remembered place was
// the one written.
ConfessionReadingPlace placeAt(double pixels)
{
    return ConfessionReadingPlace{true, std::nullopt, false, QStringLiteral("s1"), QStringLiteral("s1"), 0.5, 0, pixels};
}

int placeWrites(const RecordingPreferenceStore &prefs)
{
    // filter() keeps every line that contains this text, so a write to a longer key beginning with
    // the same name would count as well.
    return int(prefs.writes.filter(QStringLiteral("set ") + kPlacesTestKey).size());
}

} // namespace

TEST(ConfessionReadingPlacesTest, ChangesAreWrittenOnce400MsAfterTheFirstOrAtOnceByFlush)
{
    FakeClock clock;
    FakeScheduler scheduler(&clock);
    RecordingPreferenceStore prefs;
    ConfessionReadingPlaces places(&scheduler);
    places.remember(QStringLiteral("ignored"), placeAt(1));
    EXPECT_FALSE(places.hasPendingWrite()) << "nothing is kept before a load";

    places.load(prefs, kPlacesTestKey);
    // The changes fall at 0, 45, ... 315 ms and the loop ends at 360 ms. A timer restarted by each
    // change would not be due before 715 ms, so the next steps tell a throttle from a debounce.
    for (int step = 0; step < 8; ++step) {
        places.remember(QStringLiteral("nicene-creed"), placeAt(step * 10));
        scheduler.advance(45ms);
    }
    EXPECT_EQ(placeWrites(prefs), 0);
    // 360 + 40 = 400 ms, exactly the deadline set by the first change.
    scheduler.advance(40ms);
    EXPECT_EQ(placeWrites(prefs), 1) << "400 ms after the first change, however many followed";
    // The last step remembered 7 * 10 = 70 pixels. Earlier places of the same document are
    // replaced, not queued.
    EXPECT_EQ(parseJson(*prefs.getString(kPlacesTestKey)), (Json{{"nicene-creed", placeAt(70).toJson()}}));
    scheduler.advance(1s);
    EXPECT_EQ(placeWrites(prefs), 1);

    places.flush();
    EXPECT_EQ(placeWrites(prefs), 1) << "nothing pending, nothing written";
    places.remember(QStringLiteral("apostles-creed"), placeAt(5));
    places.flush();
    EXPECT_EQ(placeWrites(prefs), 2);
    EXPECT_FALSE(places.hasPendingWrite());
    // This passes the 400 ms deadline of the flushed change, which must not be written a second
    // time.
    scheduler.advance(1s);
    EXPECT_EQ(placeWrites(prefs), 2);
    // Ids come in the order they were first remembered; alphabetical order would put
    // "apostles-creed" first.
    EXPECT_EQ(places.documentIds(), QList<QString>({"nicene-creed", "apostles-creed"}));
}

TEST(ConfessionReadingPlacesTest, LoadingKeepsThePlacesThatQualifyAndSetsAsideATextThatDoesNotParse)
{
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    ConfessionReadingPlaces places(&scheduler);
    // Each entry tests one rule: "a" lacks the fraction, "b" lacks "full", "c" is not an object
    // and "d" has what it needs. A bad entry is skipped without losing its neighbours.
    prefs.setString(kPlacesTestKey,
        QStringLiteral(R"({"a":{"past":0,"pixels":10},"b":{"fraction":0.2,"past":0,"pixels":30},"c":7,)"
                       R"("d":{"full":false,"fraction":1,"past":0,"pixels":2}})"));
    places.load(prefs, kPlacesTestKey);
    EXPECT_EQ(places.documentIds(), QList<QString>({"b", "d"})) << "a place without \"fraction\" is ignored";
    EXPECT_TRUE(places.placeFor(QStringLiteral("b"))->full) << "without \"full\" the full text comes back";
    EXPECT_FALSE(places.placeFor(QStringLiteral("d"))->full);
    EXPECT_FALSE(places.placeFor(QStringLiteral("a")));

    LogCapture log;
    // The text breaks off inside a key, so the parser rejects it as a whole, even though the part
    // about "b" could be read.
    const QString broken = QStringLiteral(R"({"b":{"fraction":0.2,"past":0,"pix)");
    prefs.setString(kPlacesTestKey, broken);
    places.load(prefs, kPlacesTestKey);
    // The places of the earlier load are gone too; a failed load does not leave "b" and "d"
    // behind.
    EXPECT_TRUE(places.documentIds().isEmpty());
    const QString copy = KeptAsideValues::copyKey(kPlacesTestKey, 1);
    EXPECT_EQ(prefs.getString(copy), broken);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[ConfessionReadingPlaces]")).size(), 1);

    // Writing goes on under the main key after a failed load and replaces the broken text there.
    // The numbered copy is then the one place that still holds it.
    places.remember(QStringLiteral("e"), placeAt(3));
    places.flush();
    EXPECT_EQ(parseJson(*prefs.getString(kPlacesTestKey)), (Json{{"e", placeAt(3).toJson()}}));
    EXPECT_EQ(prefs.getString(copy), broken);
    EXPECT_FALSE(prefs.contains(KeptAsideValues::copyKey(kPlacesTestKey, 2)));

    // This parses, but an array is not a map of places, so it is treated like broken text. Copy 1
    // is taken, so it goes to copy 2.
    prefs.setString(kPlacesTestKey, QStringLiteral("[1,2]"));
    places.load(prefs, kPlacesTestKey);
    EXPECT_TRUE(places.documentIds().isEmpty());
    EXPECT_EQ(prefs.getString(KeptAsideValues::copyKey(kPlacesTestKey, 2)), QStringLiteral("[1,2]"));
}

TEST(ConfessionReadingPlacesTest, LoadingAnotherKeyFirstWritesThePendingChangeUnderThePreviousOne)
{
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    ConfessionReadingPlaces places(&scheduler);
    places.load(prefs, QStringLiteral("confession_reader.places_user_a"));
    places.remember(QStringLiteral("nicene-creed"), placeAt(40));
    // The change is still pending at this point. load() has to write it before it switches keys,
    // or one user's place would be lost or end up under the other user's key.
    places.load(prefs, QStringLiteral("confession_reader.places_user_b"));
    EXPECT_EQ(
        parseJson(*prefs.getString(QStringLiteral("confession_reader.places_user_a"))), (Json{{"nicene-creed", placeAt(40).toJson()}}));
    EXPECT_FALSE(prefs.contains(QStringLiteral("confession_reader.places_user_b")));
    EXPECT_FALSE(places.hasPendingWrite());
    // The timer is gone as well, so nothing can fire later against the new key.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}
