/*
 * Checks the notice shown for a licensed recording, the button that plays its opening credits, and
 * the publisher link. The fixture puts each widget into one window and supplies its collaborators
 * through `deps()`, whose callbacks read fixture fields that a test can change between steps.
 * Service replies are prepared before the widget is added, and the tests then wait for the visible
 * result. Playback goes through fake backends that record their sources and plays, and a shared
 * audio focus decides which owner may sound.
 */
#include "features/bible/presentation/widgets/audio/licensed_audio_notice_view.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "fake_media_backend.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/snack_host.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

using TestSupport::pumpFrame;
using TestSupport::waitFor;

namespace {

// `window` is declared last and so destroyed first. The widgets inside it hold pointers to
// `licensed` and `focus`, which must still exist while those widgets are torn down.
class LicensedAudioNoticeViewTest : public BibleAudioTest
{
protected:
    LicensedAudioNoticeViewTest()
    {
        window.resize(420, 560);
        // The layout belongs to the window from here on; `add()` relies on finding it there.
        new QVBoxLayout(&window);
        window.show();
    }

    LicensedAudioNoticeDeps deps()
    {
        // The lambdas capture the fixture and not its values. Changing `installed` or
        // `localCredits` after a widget was made therefore changes what that widget is told the
        // next time it asks.
        LicensedAudioNoticeDeps deps;
        deps.licensed = &licensed;
        deps.focus = &focus;
        deps.hasAnyInstalled = [this](const QString &) { return installed; };
        deps.creditsPath = [this](const QString &) { return localCredits; };
        // Ownership goes to the caller, while `players` keeps a plain pointer for the checks. Such
        // a pointer is usable only while the widget holding the backend is alive. `failing` is
        // copied at this moment, so later changes to the fixture's list do not reach a player that
        // already exists.
        deps.makePlayer = [this] {
            auto player = std::make_unique<FakeMediaBackend>();
            player->failing = failing;
            players.append(player.get());
            return std::unique_ptr<MediaBackend>(std::move(player));
        };
        return deps;
    }

    void answerSummary(Json recording)
    {
        // A null `recording` leaves the key out of the reply altogether, which is how a test gets
        // a summary without a recording name.
        Json reply = {{"id", "esv-audio"}, {"revision", 6}, {"books", Json{{"john", {{"chapters", {1}}}}}}};
        if (!recording.is_null()) {
            reply["recording"] = recording;
        }
        answerFunction(QStringLiteral("licensed-bible"), Json{{"translation", "esv"}}, reply);
    }

    void answerCredits(const char *url)
    {
        // The reply is matched on `part` being `credits`, which keeps it apart from the summary
        // reply of the same function, matched on the translation.
        answerFunction(QStringLiteral("licensed-bible"), Json{{"part", "credits"}},
            Json{{"credits", Json{{"url", url}, {"sha256", "ab"}, {"bytes", 10}}}, {"expiresIn", 1800}});
    }

    // Being a template, this returns the widget in its own type, so a test can create and keep it
    // in one line. The layout makes the window its parent, and one frame is pumped so that
    // visibility can be read at once.
    template<typename T>
    T *add(T *view)
    {
        window.layout()->addWidget(view);
        pumpFrame();
        return view;
    }

    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    HymnAudioFocus focus;
    bool installed = false;
    std::optional<QString> localCredits;
    QStringList failing;
    QList<FakeMediaBackend *> players;
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(LicensedAudioNoticeViewTest, ANoticeWaitsForTheSummaryThenNamesTheRecording)
{
    ASSERT_TRUE(licensedAudioNoticeText("esv"));
    answerSummary("ESV Audio Bible");
    auto *notice = add(new LicensedAudioNotice("esv", deps()));
    // The frame pumped by `add()` is not enough to bring the reply in, so the hidden state can be
    // seen before the wait.
    EXPECT_FALSE(notice->isVisible()) << "no summary yet and nothing installed";
    ASSERT_TRUE(waitFor([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->findChild<QLabel *>("LicensedAudioNoticeTitle")->text(), "ESV Audio Bible");
    EXPECT_EQ(notice->findChild<QLabel *>("LicensedAudioNoticeText")->text(), *licensedAudioNoticeText("esv"));
    EXPECT_EQ(notice->findChild<QLabel *>("LicensedAudioNoticeText")->textFormat(), Qt::PlainText);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "licensed_audio_notice");

    // A second notice finds the summary in memory and shows at once.
    auto *again = add(new LicensedAudioNotice("esv", deps()));
    // No wait here, on purpose: a notice that asked the service again would still be hidden at
    // this point, as the first one was.
    EXPECT_TRUE(again->isVisible());
}

TEST_F(LicensedAudioNoticeViewTest, WithoutARecordingNameItIsAnAudioRecordingAndOtherTranslationsShowNothing)
{
    answerSummary(Json());
    installed = true;
    auto *notice = add(new LicensedAudioNotice("esv", deps()));
    EXPECT_TRUE(notice->isVisible()) << "audio on the device offers it before the summary";
    EXPECT_EQ(notice->findChild<QLabel *>("LicensedAudioNoticeTitle")->text(), "Audio recording");
    // The title is checked again only once the summary is known to be loaded; checked earlier, it
    // would merely repeat the result from before the reply.
    ASSERT_TRUE(waitFor([&] { return licensed.loadedSummary("esv").has_value(); }));
    pumpFrame();
    EXPECT_EQ(notice->findChild<QLabel *>("LicensedAudioNoticeTitle")->text(), "Audio recording");

    // No notice text in the table: nothing, whatever is installed.
    auto *kjv = add(new LicensedAudioNotice("kjv", deps()));
    // `installed` is still true, so the missing notice text alone has to keep this one hidden.
    EXPECT_FALSE(kjv->isVisible());
}

TEST_F(LicensedAudioNoticeViewTest, TheCreditsPlayStopAndGiveWayToAnyOtherSound)
{
    answerCredits("https://files.example/credits.mp3");
    auto *button = add(new LicensedAudioCreditsButton("esv", deps()));
    EXPECT_TRUE(focus.isRegistered(button));
    EXPECT_EQ(button->accessibleName(), "Play the opening credits");
    // The integer has two uses: its address is the key of a second focus owner, and its value
    // counts how often that owner was told to stop.
    int otherStopped = 0;
    focus.registerOwner(&otherStopped, [&] { ++otherStopped; });

    button->click();
    EXPECT_TRUE(button->busy());
    // The player count and the play count of 1 below show that this click neither started a second
    // lookup nor cancelled the first.
    button->click(); // ignored while the source is looked up
    ASSERT_TRUE(waitFor([&] { return button->playing(); }));
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players[0]->sources, QStringList{"https://files.example/credits.mp3"});
    EXPECT_EQ(players[0]->plays, 1);
    EXPECT_EQ(otherStopped, 1) << "starting claims the focus";
    EXPECT_EQ(button->accessibleName(), "Stop the opening credits");
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "licensed_audio_credits_playing");

    button->click();
    EXPECT_FALSE(button->playing());

    // Chapter narration starting elsewhere stops the credits.
    button->click();
    ASSERT_TRUE(waitFor([&] { return button->playing(); }));
    EXPECT_EQ(players.size(), 1) << "the player is kept between plays";
    // A claim by the other owner makes the focus run the button's own stop callback, so
    // `playing()` is false without a click or a wait.
    focus.claim(&otherStopped);
    EXPECT_FALSE(button->playing());
    focus.unregisterOwner(&otherStopped);

    // Deleting the button must end its registration, or the focus would keep a callback into a
    // widget that is gone.
    delete button;
    EXPECT_FALSE(focus.isRegistered(button));
}

TEST_F(LicensedAudioNoticeViewTest, ALocalCreditsFileComesFirstAndNoSourceIsToldInASnack)
{
    // The path is set before the button exists, and the absence of any request to the function
    // shows that a local file makes the service lookup unnecessary.
    localCredits = placeFile("esv", "john", "credits.mp3");
    auto *button = add(new LicensedAudioCreditsButton("esv", deps()));
    button->click();
    ASSERT_TRUE(waitFor([&] { return button->playing(); }));
    EXPECT_EQ(players[0]->sources, QStringList{*localCredits});
    EXPECT_EQ(functionRequests(QStringLiteral("licensed-bible")).size(), 0);
    button->click();

    // A source that fails to play leaves the button at play.
    failing.append(*localCredits);
    // The button keeps its player between plays, and that player holds its own copy of the failing
    // list, so the new list has to be handed to it as well.
    players[0]->failing = failing;
    button->click();
    // The wait is for the end of `busy()` and not for `playing()`, which would never come true
    // when the source fails.
    ASSERT_TRUE(waitFor([&] { return !button->busy(); }));
    EXPECT_FALSE(button->playing());

    // No file and no answer from the service.
    localCredits = std::nullopt;
    // Every request to the function now gets status 503. With no local file either, both sources
    // are used up and the button has to fall back to the message.
    emulator.injectFault(Json{{"match", {{"path_re", "^/functions/v1/licensed-bible"}}}, {"action", {{"type", "status"}, {"status", 503}}}});
    auto *offline = add(new LicensedAudioCreditsButton("esv", deps()));
    offline->click();
    ASSERT_TRUE(waitFor([&] { return !offline->busy(); }));
    EXPECT_FALSE(offline->playing());
    EXPECT_EQ(SnackHost::of(&window).currentText(), "Connect to the internet to play the opening credits.");
}

TEST_F(LicensedAudioNoticeViewTest, APublisherLinkShowsItsShortFormAndOpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    // The scoped opener replaces the platform's for this test: the first function accepts every
    // address, so a refusal has to come from the link itself, and the second records what was to
    // be opened.
    ScopedExternalLinkOpener opener(ExternalLinkOpener{[](const QUrl &) { return true; }, [&](const QUrl &url) {
                                                           opened.append(url);
                                                           return true;
                                                       }});
    auto *link = add(new PublisherNoticeLink("https://lockman.org/permissions/?ref=app"));
    EXPECT_EQ(link->displayText(), "www.lockman.org/permissions");
    EXPECT_EQ(link->accessibleName(), "Open www.lockman.org/permissions");
    link->click();
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], QUrl("https://lockman.org/permissions/?ref=app"));

    auto *script = add(new PublisherNoticeLink("javascript:alert(1)"));
    script->click();
    pumpFrame();
    // The list still holds just the web address from before, so the script address never reached
    // the opener.
    EXPECT_EQ(opened.size(), 1);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "publisher_notice_link");
}
