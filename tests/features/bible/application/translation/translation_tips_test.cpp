/*
 * Checks how a verse is turned into a web address, first as plain text building and then by asking
 * a loopback server. The short slug runs chapter and verse together, so gen-111 can stand for 1:11
 * or 11:1. To settle that, resolve first asks for the dashed page of the colliding verse, then for
 * the verse's own plain or dashed page, and falls back to the search address. Waiting is measured
 * on a fake clock, so the timeout test takes no real seconds.
 */
#include "features/bible/application/translation/translation_tips.h"

#include "services/preferences/preference_store.h"
#include "stub_tips_site.h"
#include "test_support.h"
#include "utils/clock.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TranslationTipsTest : public ::testing::Test
{
protected:
    // Runs the task to its end, so stub.asked is complete on return. The stub goes on adding to
    // that list from call to call, which is why a test clears it before the next one.
    QUrl resolve(const QString &book, int chapter, int verse, const QList<int> &counts)
    {
        return TestSupport::runTask(
            TranslationTips::resolve(TranslationTips::Deps{&network, &scheduler}, stub.site(), book, chapter, verse, counts));
    }

    StubTipsSite stub;
    QNetworkAccessManager network;
    // Declared before the scheduler, which is given its address: members are built in this order
    // and destroyed in reverse.
    FakeClock clock;
    FakeScheduler scheduler{&clock};
};

} // namespace

TEST(TranslationTipsAddressTest, SlugsSearchesAndColliders)
{
    const QUrl site(QStringLiteral("https://tips.test"));
    EXPECT_EQ(TranslationTips::slug(QStringLiteral("Genesis"), 1, 11, false), QStringLiteral("gen-111"));
    // The last argument chooses the dashed form, where 1-11 and 11-1 differ. Spaces around the
    // book name do not reach the slug.
    EXPECT_EQ(TranslationTips::slug(QStringLiteral(" Genesis "), 1, 11, true), QStringLiteral("gen-1-11"));
    EXPECT_EQ(TranslationTips::slug(QStringLiteral("Song of Songs"), 2, 1, false), QStringLiteral("song-21"));
    // A name without a slug gives nullopt, so no verse page can be asked for. The search below
    // still works for that book, and there "Song of Songs" is itself written as "Song of Solomon".
    EXPECT_EQ(TranslationTips::slug(QStringLiteral("Song of Solomon"), 2, 1, false), std::nullopt);
    EXPECT_EQ(TranslationTips::verseUri(site, QStringLiteral("1 John"), 3, 16)->toString(),
        QStringLiteral("https://tips.test/tip_verse/1john-316/"));
    EXPECT_EQ(TranslationTips::searchUri(site, QStringLiteral("Song of Songs"), 2, 1).toString(QUrl::FullyEncoded),
        QStringLiteral("https://tips.test/?s=Song+of+Solomon+2%3A1"));
    EXPECT_EQ(TranslationTips::searchUri(site, QStringLiteral("Psalms"), 23, 1).toString(QUrl::FullyEncoded),
        QStringLiteral("https://tips.test/?s=Psalm+23%3A1"));

    using Refs = QList<QPair<int, int>>;
    EXPECT_EQ(TranslationTips::colliders(1, 11, {}), (Refs{{11, 1}}));
    // The digits 101 can be cut as 1|01 or 10|1. No verse number starts with 0, and the second cut
    // is the verse itself.
    EXPECT_EQ(TranslationTips::colliders(10, 1, {}), Refs{}) << "a cut before a 0 is skipped, the other is 10:1 itself";
    // The digits 119176 have five cuts. 119|176 is the verse asked about, and the other four all
    // stay, because without verse counts none of them can be ruled out.
    EXPECT_EQ(TranslationTips::colliders(119, 176, {}), (Refs{{1, 19176}, {11, 9176}, {1191, 76}, {11917, 6}}));
    QList<int> psalms(150, 20);
    // Index 118 is Psalm 119. The other psalms have 20 verses here, so 1:19176 and 11:9176 do not
    // exist, and chapters 1191 and 11917 lie beyond the 150 in the list.
    psalms[118] = 176;
    EXPECT_EQ(TranslationTips::colliders(119, 176, psalms), Refs{});
    EXPECT_EQ(TranslationTips::colliders(1, 11, QList<int>(10, 30)), Refs{}) << "the book has no chapter 11";
}

TEST(TranslationTipsAddressTest, TheSiteIsASettingAndMustBeSecureOffLoopback)
{
    MemoryPreferenceStore prefs;
    EXPECT_EQ(TranslationTips::site(prefs), std::nullopt);
    // A plain http address off loopback reads the same as no setting at all.
    prefs.setString(TranslationTips::kSiteKey, QStringLiteral("http://tips.test"));
    EXPECT_EQ(TranslationTips::site(prefs), std::nullopt);
    prefs.setString(TranslationTips::kSiteKey, QStringLiteral("https://tips.test"));
    EXPECT_EQ(TranslationTips::site(prefs), QUrl(QStringLiteral("https://tips.test")));
    prefs.setString(TranslationTips::kSiteKey, QStringLiteral("http://127.0.0.1:8123"));
    EXPECT_TRUE(TranslationTips::site(prefs));
}

TEST_F(TranslationTipsTest, AVersePageIsTrustedOnlyWhenItsCollidersHaveTheirOwn)
{
    // Fifty chapters of 40 verses make 11:1 a real verse, so it collides with 1:11.
    QList<int> genesis(50, 40);
    // 11:1 has its dashed page, so gen-111 is 1:11's.
    stub.pages = {"/tip_verse/gen-11-1/", "/tip_verse/gen-111/"};
    EXPECT_EQ(resolve(QStringLiteral("Genesis"), 1, 11, genesis).path(), QStringLiteral("/tip_verse/gen-111/"));
    EXPECT_EQ(stub.asked, (QList<QByteArray>{"/tip_verse/gen-11-1/", "/tip_verse/gen-111/"})) << "the collider first";

    // 11:1 has none: the plain page may be 11:1's, so 1:11's dashed page is asked for.
    stub.asked.clear();
    stub.pages = {"/tip_verse/gen-111/", "/tip_verse/gen-1-11/"};
    EXPECT_EQ(resolve(QStringLiteral("Genesis"), 1, 11, genesis).path(), QStringLiteral("/tip_verse/gen-1-11/"));
    EXPECT_EQ(stub.asked, (QList<QByteArray>{"/tip_verse/gen-11-1/", "/tip_verse/gen-1-11/"}));

    // Genesis 10:1 has no colliders; with no page the search is the answer.
    stub.asked.clear();
    stub.pages = {};
    // The plain page gen-101 can be asked for at once, as there is no collider to check first.
    // Both forms answer 404 before the search is used.
    const QUrl search = resolve(QStringLiteral("Genesis"), 10, 1, genesis);
    EXPECT_EQ(stub.asked, (QList<QByteArray>{"/tip_verse/gen-101/", "/tip_verse/gen-10-1/"}));
    EXPECT_EQ(search, TranslationTips::searchUri(stub.site(), QStringLiteral("Genesis"), 10, 1));

    // No slug: straight to the search, nothing asked.
    stub.asked.clear();
    EXPECT_EQ(resolve(QStringLiteral("Song of Solomon"), 1, 1, {}),
        TranslationTips::searchUri(stub.site(), QStringLiteral("Song of Solomon"), 1, 1));
    EXPECT_TRUE(stub.asked.isEmpty());
}

TEST_F(TranslationTipsTest, ASiteThatDoesNotAnswerGivesTheSearchAfterFourSeconds)
{
    // The stub still records the request while silent, so the wait below ends only once the
    // request has reached it, and the fake time moves after that.
    stub.silent = true;
    std::optional<QUrl> answer;
    // All that the coroutine uses comes in as parameters, which live in its own frame. Captures
    // would be gone with the temporary lambda as soon as this statement ends.
    auto task = [](TranslationTips::Deps deps, QUrl site, std::optional<QUrl> *answer) -> Task<> {
        *answer = co_await TranslationTips::resolve(deps, site, QStringLiteral("John"), 3, 16, {});
    }(TranslationTips::Deps{&network, &scheduler}, stub.site(), &answer);
    fireAndForget(std::move(task));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stub.asked.isEmpty(); }));
    // The fake time stops at 3.9 seconds, where there must be no answer yet, and then goes on to
    // 4.1, past the limit of four.
    scheduler.advance(3900ms);
    EXPECT_FALSE(answer);
    scheduler.advance(200ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, TranslationTips::searchUri(stub.site(), QStringLiteral("John"), 3, 16));
    EXPECT_EQ(stub.asked.size(), 1) << "the first silence ends the search for a page";
}
