/*
 * Checks how the answer to "can this translation be listened to?" is put together from installed
 * books, the catalogue of downloadable editions and the online audio service. The emulator's
 * request counts show which answers are remembered and which are asked for again. Answers from a
 * catalogue that was read are kept, those given during a failure are not, and both a return to the
 * network and a newly installed book drop what was kept and emit changed().
 */
#include "features/bible/application/audio/bible_audio_availability.h"

#include "bible_audio_fixture.h"

#include "services/bible_audio/api_bible_audio_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

#include <QSignalSpy>

using TestSupport::runTask;

namespace {

class BibleAudioAvailabilityTest : public BibleAudioTest
{
protected:
    std::unique_ptr<BibleAudioAvailability> makeAvailability()
    {
        // The dependencies are plain pointers to members of the fixture, so the object made here
        // must not outlive the test.
        BibleAudioAvailability::Deps deps;
        deps.catalog = &catalog;
        deps.online = &online;
        deps.connectivity = &connectivity;
        return std::make_unique<BibleAudioAvailability>(deps);
    }

    int catalogueReads() const { return emulator.requestCount("GET", "/rest/v1/bible_audio_catalog"); }

    // Declaration order matters from here on: members are constructed from top to bottom, and
    // catalog, connectivityService and connectivity each take a pointer to one declared above
    // them.
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    BibleAudioCatalogService catalog{&licensed};
    ApiBibleAudioService online;
    FakeConnectivitySource *source = new FakeConnectivitySource();
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};
};

} // namespace

TEST_F(BibleAudioAvailabilityTest, AnInstalledBookIsListenableWhileTheCatalogueIsDown)
{
    makeCatalogUnreachable();
    installBook("web", "john");
    auto availability = makeAvailability();
    EXPECT_TRUE(runTask(availability->translationHasAudio("web")));
    // With neither an installed book nor a readable catalogue the answer is a plain false, not an
    // error.
    EXPECT_FALSE(runTask(availability->translationHasAudio("asv")));
}

TEST_F(BibleAudioAvailabilityTest, OnlyAnswersFromAReadCatalogueAreKept)
{
    auto availability = makeAvailability();
    // The edition exists on the backend before the reads fail, so the false below comes from the
    // failure and not from missing data.
    seedEdition("web-public", "web");
    makeCatalogUnreachable();
    EXPECT_FALSE(runTask(availability->translationHasAudio("web")));
    EXPECT_EQ(runTask(availability->catalog()).size(), 0);
    // Kept as a baseline, so the test doesn't depend on how many requests the failed calls took.
    const int failedReads = catalogueReads();

    // After a failure the next read asks again; a good answer is then kept.
    emulator.clearFaults();
    EXPECT_TRUE(runTask(availability->translationHasAudio("web")));
    EXPECT_EQ(runTask(availability->downloadableFor("web"))->id, "web-public");
    EXPECT_FALSE(runTask(availability->translationHasAudio("asv")));
    // The three calls above share a single read: the list is fetched once and then serves "web",
    // its download entry and "asv".
    EXPECT_EQ(catalogueReads(), failedReads + 1);
    EXPECT_TRUE(runTask(availability->translationHasAudio("web")));
    EXPECT_FALSE(runTask(availability->translationHasAudio("asv")));
    // Repeating both questions adds no request, so a negative answer is kept just like a positive
    // one.
    EXPECT_EQ(catalogueReads(), failedReads + 1);
}

TEST_F(BibleAudioAvailabilityTest, ComingBackOnlineOrInstallingABookForgetsTheAnswers)
{
    auto availability = makeAvailability();
    QSignalSpy cleared(availability.get(), &BibleAudioAvailability::changed);
    EXPECT_FALSE(runTask(availability->translationHasAudio("web")));

    source->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // Losing the network clears nothing; only the change back to a working connection does.
    EXPECT_EQ(cleared.size(), 0);
    // Seeded while offline: the remembered false for "web" would hide this edition if the answers
    // were not forgotten on reconnecting.
    seedEdition("web-public", "web");
    source->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    EXPECT_EQ(cleared.size(), 1);
    EXPECT_TRUE(runTask(availability->translationHasAudio("web")));

    // Puts a false for "asv" into the kept answers, so the true after the install can only come
    // from having dropped it.
    EXPECT_FALSE(runTask(availability->translationHasAudio("asv")));
    installBook("asv", "john");
    EXPECT_EQ(cleared.size(), 2);
    EXPECT_TRUE(runTask(availability->translationHasAudio("asv")));
}

TEST_F(BibleAudioAvailabilityTest, TranslationsWithoutAnEditionAskTheOnlineAudioService)
{
    // The scripted reply matches only this action with this Bible id, so a true for "kjv" also
    // shows that the request named the right one.
    emulator.scriptFunction("bible-audio",
        Json{{"match", {{"body", {{"action", "audio-bibles"}, {"bibleId", "de4e12af7f28f599-02"}}}}}, {"times", 0},
            {"reply", {{"mode", "json"}, {"body", {{"audioBibles", Json::array({Json{{"id", "ENGKJV"}}})}}}}}});
    auto availability = makeAvailability();
    EXPECT_TRUE(runTask(availability->translationHasAudio("kjv")));
    // No audio Bible id at all, or never narrated online: no request, not listenable.
    emulator.clearRequestLog();
    EXPECT_FALSE(runTask(availability->translationHasAudio("web")));
    EXPECT_FALSE(runTask(availability->translationHasAudio("nasb")));
    EXPECT_EQ(emulator.requestCount("POST", "/functions/v1/bible-audio"), 0);
}
