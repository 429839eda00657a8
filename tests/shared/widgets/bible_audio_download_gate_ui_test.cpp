/*
 * Runs the question a Bible audio download must pass before it starts, with a fake network state,
 * an in-memory preference store and a real navigator window. Each test sets the network, starts
 * the asynchronous confirmation, answers a dialog through the fixture's press helper if one is
 * due, and then reads the yes or no from the task. Licensed audio goes through its agreement first
 * and the connection second. Agreements live in the store, so they carry over between calls within
 * a test, but not between tests, since the fixture is built anew for each.
 */
#include "shared/widgets/bible_audio_download_gate.h"

#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

class BibleAudioDownloadGateTest : public ::testing::Test
{
protected:
    // The network is read through a callback when the gate asks for it, not copied here, so a test
    // can change the field between calls.
    BibleAudioDownloadGateDeps deps()
    {
        return BibleAudioDownloadGateDeps{&prefs, [this] { return network; }};
    }

    static BibleAudioCatalogEntry entry(const QString &translation, bool licensed)
    {
        BibleAudioCatalogEntry entry;
        entry.id = translation + "-audio";
        entry.translation = translation;
        entry.name = translation.toUpper() + " — Audio";
        entry.isLicensed = licensed;
        return entry;
    }

    // Clicks `button` of the dialog on top, after the frame that shows it.
    bool press(const QString &button)
    {
        // The first frame lets the dialog come up and the 400 ms let its route settle, so that the
        // button is there to be found.
        pumpFrame();
        root.frames.advance(std::chrono::milliseconds(400));
        // The text is matched against the object name of the buttons, and hidden ones are passed
        // over. The loop ends right after the click, because the click can close the dialog and
        // take the remaining buttons in the list with it.
        for (QPushButton *candidate : root.navigator.findChildren<QPushButton *>(button)) {
            if (candidate->isVisible()) {
                candidate->click();
                pumpFrame();
                return true;
            }
        }
        return false;
    }

    // Declared before the window, so animations stay off until the window has been destroyed.
    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(700, 700)};
    MemoryPreferenceStore prefs;
    NetworkType network = NetworkType::wifi;
};

} // namespace

TEST_F(BibleAudioDownloadGateTest, TheConnectionDecidesAndMobileDataAsksFirst)
{
    // A dialog would be a new route on top, so finding the same pointer later means that none was
    // left open.
    Route *const top = root.top();
    EXPECT_TRUE(TestSupport::runTask(confirmBibleAudioDownload(root.page, entry("web", false), deps())));
    // Neither Wi-Fi, mobile data nor offline (also a failed check): no question.
    network = NetworkType::other;
    EXPECT_TRUE(TestSupport::runTask(confirmBibleAudioDownload(root.page, entry("web", false), deps())));
    EXPECT_EQ(root.top(), top);

    network = NetworkType::offline;
    EXPECT_FALSE(TestSupport::runTask(confirmBibleAudioDownload(root.page, entry("web", false), deps())));
    EXPECT_EQ(SnackHost::of(root.page).currentText(), "You're offline — connect to the internet to download Bible audio.");
    // Offline shows no dialog.
    EXPECT_EQ(root.top(), top);

    network = NetworkType::cellular;
    auto asking = TestSupport::start(confirmBibleAudioDownload(root.page, entry("web", false), deps()));
    ASSERT_TRUE(press("Download anyway"));
    // The answer must have finished the task within the frame that press pumps after its click;
    // only then is the result read.
    ASSERT_TRUE(asking.isReady());
    EXPECT_TRUE(TestSupport::resultOf(asking));
    // The answer is not remembered: the next download asks again.
    auto again = TestSupport::start(confirmBibleAudioDownload(root.page, entry("web", false), deps()));
    ASSERT_TRUE(press("Download anyway"));
    EXPECT_TRUE(TestSupport::resultOf(again));
    auto refused = TestSupport::start(confirmBibleAudioDownload(root.page, entry("web", false), deps()));
    ASSERT_TRUE(press("Cancel"));
    EXPECT_FALSE(TestSupport::resultOf(refused));
}

TEST_F(BibleAudioDownloadGateTest, TheAgreementStaysUntilAnsweredAndComesBeforeTheConnection)
{
    // Being offline from the start shows the order of the two checks: the agreement is still
    // asked, and the refusal for the connection comes after it.
    network = NetworkType::offline;
    auto asking = TestSupport::start(confirmBibleAudioDownload(root.page, entry("esv", true), deps()));
    pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    // A tap outside the dialog does not answer it.
    QTest::mouseClick(root.navigator.windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
    pumpFrame();
    root.frames.advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(asking.isReady());
    // No snack yet, since the connection is not reported on while the agreement is open.
    EXPECT_EQ(SnackHost::of(root.page).currentText(), "");
    ASSERT_TRUE(press("Agree and download"));
    // Agreed, then refused for the connection.
    EXPECT_FALSE(TestSupport::resultOf(asking));
    EXPECT_EQ(SnackHost::of(root.page).currentText(), "You're offline — connect to the internet to download Bible audio.");
    // The agreement is kept even though this download was refused, so a later try need not ask for
    // it again.
    EXPECT_EQ(prefs.getBool(licensedAudioAgreementKey("esv")), true);
}

TEST_F(BibleAudioDownloadGateTest, TheLicensedAgreementIsAskedOnceAndRemembered)
{
    auto declined = TestSupport::start(confirmBibleAudioDownload(root.page, entry("esv", true), deps()));
    ASSERT_TRUE(press("Cancel"));
    EXPECT_FALSE(TestSupport::resultOf(declined));
    // Declining stores no agreement, which is why the next call shows the dialog again.
    EXPECT_FALSE(prefs.getBool("licensed_audio_agreement_v1_esv"));

    auto agreed = TestSupport::start(confirmBibleAudioDownload(root.page, entry("esv", true), deps()));
    ASSERT_TRUE(press("Agree and download"));
    ASSERT_TRUE(agreed.isReady());
    EXPECT_TRUE(TestSupport::resultOf(agreed));
    // Agreed to as "esv" and looked up as "ESV": the key does not depend on the case of the
    // translation.
    EXPECT_EQ(prefs.getBool(licensedAudioAgreementKey("ESV")), true);

    // Agreed once: no dialog again.
    EXPECT_TRUE(TestSupport::runTask(confirmBibleAudioDownload(root.page, entry("esv", true), deps())));
    // A translation without a publisher's notice cannot be agreed to, and nothing shows.
    Route *const top = root.top();
    // The network is still Wi-Fi here, so the refusal comes from the translation and not from the
    // connection.
    EXPECT_FALSE(TestSupport::runTask(confirmBibleAudioDownload(root.page, entry("kjv", true), deps())));
    EXPECT_EQ(root.top(), top);
    EXPECT_FALSE(prefs.getBool(licensedAudioAgreementKey("kjv")));
}
