/*
 * Checks which translation ids, recent pairs and stored keys a TranslationStore ends up with, from
 * many starting states and after each setter. Fixture seeds an in-memory preference store, and the
 * setter tests call initialize() before they change anything. Results are seen through two
 * signals: the preference store's, which logs each written key, and the store's own, inside which
 * the tests read preferences back. That shows the order of writing and notifying, which differs
 * between the main translation and the second one.
 */
#include "services/bible/translation_store.h"

#include "services/preferences/preference_store.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Prefs = std::map<QString, PreferenceValue>;
using Pairs = QList<TranslationPair>;

// Decides what a missing or unknown main id falls back to: with this key true and the move already
// made it becomes kjv, while on a first run it becomes esv where that is served.
const QString kIntro = QStringLiteral("intro_completed_v1");
const QString kId = TranslationStore::kTranslationKey;
const QString kSecond = TranslationStore::kSecondKey;
const QString kParallel = TranslationStore::kParallelKey;
const QString kPairs = TranslationStore::kRecentPairsKey;
// Once this key is stored, an English main is no longer moved to esv: a stored kjv stays kjv.
const QString kMarker = TranslationStore::kEsvMoveKey;

struct Fixture
{
    // The store is built over empty preferences and the seeding follows, so the seeded state
    // reaches it only through reads made after construction.
    explicit Fixture(const Prefs &stored, bool esvServed = true)
        : store(prefs, nullptr, esvServed)
    {
        for (const auto &[key, value] : stored) {
            prefs.setValue(key, value);
        }
        // Connected after the seeding loop, so the seeded keys never show up in the written list.
        QObject::connect(&prefs, &PreferenceStore::changed, [this](const QString &key) { written.append(key); });
    }

    // Must stay declared before the store, which is constructed from it and destroyed first.
    MemoryPreferenceStore prefs;
    TranslationStore store;
    // Keys in the order they were written, repeats kept, so two writes of one key count as two.
    QStringList written;
};

} // namespace

// Each row runs on its own fixture, so no state carries over from one case to the next.
TEST(TranslationStoreTest, InitializeSettlesEveryStoredState)
{
    const struct
    {
        const char *name;
        Prefs stored;
        QString main;
        // A missing or unknown stored second reads as the default for the main: bsb, or kjv when
        // the main is bsb. The default is not written back, as the row with "nope" shows by
        // expecting no writes.
        QString second;
        bool parallel;
        // In the cleaning row, "kjvweb" has no separator, "KJV|kjv" pairs a text with itself,
        // "kjv|web|bsb" has three parts, "kjv|xyz" names an unknown id and "KJV|WEB" repeats the
        // first pair in other case. Six valid pairs fill the list, so "geneva|kjv" falls off the
        // end. The stored list itself is not rewritten.
        Pairs pairs;
        // For a device before the move, {kId, kMarker, kId} reads as the fallback id stored, the
        // move marked, then esv stored over the fallback.
        QStringList written;
        bool esvServed = true;
    } cases[] = {
        {"first run", {}, "esv", "bsb", false, {}, {kId, kMarker}},
        {"after onboarding, missing id", {{kIntro, true}, {kMarker, true}}, "kjv", "bsb", false, {}, {kId}},
        {"after onboarding, unknown id", {{kIntro, true}, {kMarker, true}, {kId, QString("xyz")}}, "kjv", "bsb", false, {}, {kId}},
        // The fallback is English, so a device that never had the move gets it at once.
        {"after onboarding, missing id, before the move", {{kIntro, true}}, "esv", "bsb", false, {}, {kId, kMarker, kId}},
        {"english main moves", {{kId, QString("KJV")}, {kSecond, QString("web")}}, "esv", "web", false, {}, {kMarker, kId}},
        {"stored second esv takes the old main", {{kId, QString("nkjv")}, {kSecond, QString("ESV")}}, "esv", "nkjv", false, {},
            {kMarker, kId, kSecond}},
        {"non-english main stays", {{kId, QString("vulgate")}}, "vulgate", "bsb", false, {}, {kMarker}},
        {"moved once only", {{kId, QString("kjv")}, {kMarker, true}, {kSecond, QString("nope")}}, "kjv", "bsb", false, {}, {}},
        {"second of bsb", {{kId, QString("bsb")}, {kMarker, true}}, "bsb", "kjv", false, {}, {}},
        {"pairs are cleaned",
            {{kId, QString("kjv")}, {kMarker, true}, {kParallel, true},
                {kPairs,
                    QStringList{"kjv|web", "kjvweb", "KJV|kjv", "kjv|web|bsb", "kjv|xyz", "KJV|WEB", "kjv|bsb", "web|kjv", "bsb|web",
                        "asv|kjv", "rv|kjv", "geneva|kjv"}}},
            "kjv", "bsb", true, {{"kjv", "web"}, {"kjv", "bsb"}, {"web", "kjv"}, {"bsb", "web"}, {"asv", "kjv"}, {"rv", "kjv"}}, {}},
        // Where "esv" can never load (no licensed pack here, a backend that does not serve
        // it, or none): a new reader starts on a built-in text, and nobody is moved (nor
        // marked as moved, for a later run that has it).
        {"first run, esv not served", {}, "kjv", "bsb", false, {}, {kId}, false},
        {"english main stays, esv not served", {{kId, QString("web")}}, "web", "bsb", false, {}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.stored, c.esvServed);
        int notified = 0;
        // Connected before initialize(), since its notification is the one being counted.
        QObject::connect(&f.store, &TranslationStore::changed, [&] { ++notified; });
        f.store.initialize();
        EXPECT_EQ(f.store.translationId(), c.main);
        EXPECT_EQ(f.store.secondTranslationId(), c.second);
        EXPECT_EQ(f.store.isParallel(), c.parallel);
        EXPECT_EQ(f.store.recentPairs(), c.pairs);
        EXPECT_EQ(f.written, c.written);
        // One notification per start, whether three keys were written or none.
        EXPECT_EQ(notified, 1);
    }
}

// Only a choice still to make waits for whether the ESV is served.
TEST(TranslationStoreTest, TheChoiceDependsOnTheEsvOnlyWhileOneIsLeftToMake)
{
    const struct
    {
        const char *name;
        Prefs stored;
        // True while the marker is absent, or while a first run still lacks a usable id. After
        // onboarding with the marker set, a missing id becomes kjv either way, so nothing hangs on
        // the ESV.
        bool depends;
    } cases[] = {
        {"first run", {}, true},
        {"before the move", {{kIntro, true}, {kId, QString("kjv")}}, true},
        {"moved, stored id", {{kIntro, true}, {kMarker, true}, {kId, QString("kjv")}}, false},
        {"moved, after onboarding, missing id", {{kIntro, true}, {kMarker, true}}, false},
        {"moved, first run, unknown id", {{kMarker, true}, {kId, QString("xyz")}}, true},
    };
    for (const auto &c : cases) {
        // The seeded state is asked directly, without initialize(). The ESV is given as not
        // served, yet rows with an open choice still expect true.
        Fixture f(c.stored, false);
        EXPECT_EQ(f.store.choiceDependsOnEsv(), c.depends) << c.name;
    }
}

TEST(TranslationStoreTest, SettingTheMainTranslationSwapsWithTheSecondAndWritesBeforeNotifying)
{
    Fixture f({{kId, QString("kjv")}, {kMarker, true}, {kSecond, QString("web")}, {kParallel, true}});
    f.store.initialize();
    std::optional<QString> storedWhenNotified;
    // Reads the preference from inside the signal, so it captures what was already stored when
    // listeners ran.
    QObject::connect(&f.store, &TranslationStore::changed, [&] { storedWhenNotified = f.prefs.getString(kId); });

    // The new main is the current second, so the two trade places: kjv with web becomes web with
    // kjv. Ids are taken in any case and kept in lower case.
    f.store.setTranslationId(QStringLiteral("WEB"));
    EXPECT_EQ(f.store.translationId(), "web");
    EXPECT_EQ(f.store.secondTranslationId(), "kjv");
    EXPECT_EQ(storedWhenNotified, "web");
    EXPECT_EQ(f.prefs.getString(kSecond), "kjv");
    // The parallel row is on, so the swapped pair is recorded; the pair held before the swap is
    // not.
    EXPECT_EQ(f.store.recentPairs(), (Pairs{{"web", "kjv"}}));
    EXPECT_EQ(f.prefs.getStringList(kPairs), (QStringList{"web|kjv"}));

    // Unchecked, and never an early return: the boot's fallback relies on both.
    f.written.clear();
    f.store.setTranslationId(QStringLiteral("Unknown"));
    EXPECT_EQ(f.store.translationId(), "unknown");
    EXPECT_EQ(f.store.secondTranslationId(), "kjv");
    // Cleared so that the repeated id below has to notify again to fill it.
    storedWhenNotified.reset();
    f.store.setTranslationId(QStringLiteral("unknown"));
    EXPECT_EQ(storedWhenNotified, "unknown");
}

// Listeners here run while preferences still hold the old second, the reverse of the order for the
// main translation.
TEST(TranslationStoreTest, OtherSettersIgnoreWhatTheyCannotTakeAndNotifyBeforeWriting)
{
    Fixture f({{kId, QString("kjv")}, {kMarker, true}, {kSecond, QString("web")}});
    f.store.initialize();
    int notified = 0;
    std::optional<QString> secondWhenNotified;
    QObject::connect(&f.store, &TranslationStore::changed, [&] {
        ++notified;
        secondWhenNotified = f.prefs.getString(kSecond);
    });

    f.written.clear();
    // In turn the current main, the second already set, and an unknown id: none of them may notify
    // or write.
    for (const char *id : {"KJV", "web", "xyz"}) {
        f.store.setSecondTranslationId(QString::fromLatin1(id));
    }
    f.store.setPair(QStringLiteral("kjv"), QStringLiteral("KJV"));
    f.store.setPair(QStringLiteral("kjv"), QStringLiteral("xyz"));
    f.store.setParallel(false);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(f.written.isEmpty());

    // With the parallel row off nothing is recorded.
    f.store.setSecondTranslationId(QStringLiteral("ASV"));
    EXPECT_EQ(f.store.secondTranslationId(), "asv");
    // "web" is still stored during the notification, though the store already answers "asv" once
    // the call returns.
    EXPECT_EQ(secondWhenNotified, "web");
    EXPECT_EQ(f.prefs.getString(kSecond), "asv");
    EXPECT_TRUE(f.store.recentPairs().isEmpty());
    // The answer comes from the recorded pairs, so with none recorded there is no second even for
    // the current main.
    EXPECT_FALSE(f.store.secondFor(QStringLiteral("kjv")));

    // Turning the row on records the current pair; the newest pair comes first once.
    f.store.setParallel(true);
    EXPECT_EQ(f.store.recentPairs(), (Pairs{{"kjv", "asv"}}));
    EXPECT_EQ(f.prefs.getBool(kParallel), true);
    f.store.setPair(QStringLiteral("BSB"), QStringLiteral("kjv"));
    // A pair already in the list moves to the front instead of appearing twice.
    f.store.setPair(QStringLiteral("kjv"), QStringLiteral("asv"));
    EXPECT_EQ(f.store.recentPairs(), (Pairs{{"kjv", "asv"}, {"bsb", "kjv"}}));
    EXPECT_EQ(f.prefs.getStringList(kPairs), (QStringList{"kjv|asv", "bsb|kjv"}));
    // Six new pairs push out both older ones, leaving the kjv pairs from "nkjv" at the front to
    // "web" at the back.
    for (const char *second : {"web", "rv", "geneva", "drc", "bsb", "nkjv"}) {
        f.store.setSecondTranslationId(QString::fromLatin1(second));
    }
    EXPECT_EQ(f.store.recentPairs().size(), TranslationStore::kMaxRecentPairs);
    EXPECT_EQ(f.store.recentPairs().front(), (TranslationPair{"kjv", "nkjv"}));
    EXPECT_EQ(f.store.recentPairs().back(), (TranslationPair{"kjv", "web"}));

    EXPECT_EQ(f.store.secondFor(QStringLiteral("KJV")), "nkjv");
    // Only the first id of a pair is looked up; nkjv occurs just as a second.
    EXPECT_FALSE(f.store.secondFor(QStringLiteral("NKJV")));
}

TEST(TranslationStoreTest, DefaultSecondTranslation)
{
    EXPECT_EQ(TranslationStore::defaultSecondTranslationFor(QStringLiteral("BSB")), "kjv");
    EXPECT_EQ(TranslationStore::defaultSecondTranslationFor(QStringLiteral("kjv")), "bsb");
    EXPECT_EQ(TranslationStore::defaultSecondTranslationFor(QStringLiteral("xyz")), "bsb");
}
