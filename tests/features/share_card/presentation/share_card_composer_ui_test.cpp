/*
 * Runs the share composer page in a real navigator window, with the share sheet and the image
 * capture replaced by fakes. A capture stays open until the test completes its promise, so the
 * busy state, a second request and a closed page can each be checked in between. Two clocks drive
 * the tests: window.frames moves the page transitions, and the fake scheduler times the snack bar.
 * Choices go through the preference store, under keys for the current user.
 */
#include "features/share_card/application/share_card_prefs.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/share_card/presentation/share_card_controls.h"
#include "features/share_card/presentation/share_card_share_sheet.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Records what would have been handed to the system and finishes at once, so a test can inspect it
// right after the call.
struct FakeShareSheet final : ShareSheet
{
    struct FileShare
    {
        ShareCardFile file;
        QString subject;
        std::optional<QString> text;
    };
    QList<FileShare> files;
    QStringList texts;

    Task<> shareFile(QWidget *, ShareCardFile file, QString subject, std::optional<QRect>, std::optional<QString> text) override
    {
        // The arguments arrive by value and belong to the coroutine, so they can be moved into the
        // record.
        files << FileShare{std::move(file), std::move(subject), std::move(text)};
        co_return;
    }
    Task<> shareText(QWidget *, QString text, QString, std::optional<QRect>) override
    {
        texts << text;
        co_return;
    }
};

// A capture the test finishes by hand.
struct ManualCapture
{
    int started = 0;
    // Completing this resumes the waiting coroutine directly. The tests rely on that and check the
    // outcome on the next line, without pumping events.
    Promise<std::optional<QByteArray>> pending;

    std::function<Task<std::optional<QByteArray>>(ShareCardCaptureKey)> function()
    {
        // A plain lambda that only forwards to run(). The coroutine's frame therefore refers to
        // this ManualCapture and not to the lambda, which may be gone before the capture ends.
        return [this](ShareCardCaptureKey) -> Task<std::optional<QByteArray>> { return run(); };
    }
    Task<std::optional<QByteArray>> run()
    {
        // Counted before the first suspension, so a test sees that a capture has begun as soon as
        // share() returns.
        ++started;
        // Each run needs a new promise, since the old one has already been completed. Only the
        // latest run can be finished through pending.
        pending = Promise<std::optional<QByteArray>>();
        SharedFuture<std::optional<QByteArray>> future = pending.future();
        co_return co_await future;
    }
};

// An empty link gives content that has no link at all, which hides the link row.
ShareCardContent john316(QString link = QStringLiteral("https://vellumar.app/open?to=bible&book=john&chapter=3&verse=16&translation=kjv"))
{
    ShareCardContent content;
    content.text = QStringLiteral(
        "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have "
        "everlasting life.");
    content.reference = QStringLiteral("John 3:16");
    content.translation = QStringLiteral("KJV");
    content.link = std::move(link);
    return content;
}

class ShareCardComposerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::loadReadingFonts();
        // The signed-out user owns the keys ending in "_user_1" that the tests spell out.
        UserSession::setFromSupabaseUserId(std::nullopt);
        // Without this the snack bar would run on real time, and its two seconds couldn't be
        // stepped through.
        SnackHost::of(&window.navigator).setScheduler(&scheduler);
    }

    // Opens the page and lets its entrance finish. The result is null when the top route isn't a
    // composer page, so each test asserts on it before going on.
    ShareCardComposer *openComposer(ShareCardContent content = john316(), std::optional<QString> notice = std::nullopt)
    {
        ShareCardComposerDeps deps;
        deps.prefs = &prefs;
        deps.shareSheet = &sheet;
        deps.capture = capture.function();
        // Not awaited, because the test has to go on working with the page while it is open.
        fireAndForget(ShareCardComposer::open(window.page, std::move(content), std::move(notice), deps));
        window.frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
        auto *route = qobject_cast<PageRoute *>(window.top());
        return route ? qobject_cast<ShareCardComposer *>(route->page()) : nullptr;
    }

    // Gives an empty text when nothing is showing, so that an old message can't pass for a current
    // one.
    QString snack() { return SnackHost::of(&window.navigator).isShowing() ? SnackHost::of(&window.navigator).currentText() : QString(); }

    // The window goes first: its snack bar and pages use everything above it.
    ScopedMotionPolicy motion{false};
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    FakeShareSheet sheet;
    ManualCapture capture;
    FakeScheduler scheduler;
    NavigatorWindow window{QSize(480, 900)};
};

TEST_F(ShareCardComposerTest, CarouselWrapsBothWays)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    ShareCardStyleCarousel *carousel = composer->designer()->carousel();
    EXPECT_EQ(carousel->positionText(), QStringLiteral("STYLE 1 / 6"));
    // Going back from the first of six styles must land on the last, and the next step forward
    // must return to the first.
    carousel->previousButton()->click();
    EXPECT_EQ(composer->config().style, ShareCardStyle::minimal);
    EXPECT_EQ(carousel->positionText(), QStringLiteral("STYLE 6 / 6"));
    EXPECT_EQ(carousel->labelText(), QStringLiteral("Minimal"));
    carousel->nextButton()->click();
    EXPECT_EQ(composer->config().style, ShareCardStyle::studio);
    EXPECT_EQ(carousel->positionText(), QStringLiteral("STYLE 1 / 6"));
    // The design is saved for this user.
    EXPECT_EQ(prefs.getString(QStringLiteral("share_card_config_user_1")), QStringLiteral("studio|navy|EB Garamond|0"));
}

TEST_F(ShareCardComposerTest, VariantRowFollowsTheStyleAndKeepsTheVariant)
{
    // Stored before the page opens, since that is when the saved design is read.
    prefs.setString(UserSession::key(QStringLiteral("share_card_config")), QStringLiteral("stained|moss|Lora|3"));
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    ShareCardDesigner *designer = composer->designer();
    EXPECT_FALSE(designer->variantRow()->isHidden());
    EXPECT_EQ(designer->variantRow()->titleText(), QStringLiteral("PATTERN"));
    EXPECT_EQ(designer->variantRow()->valueText(), QStringLiteral("Chevron"));
    EXPECT_EQ(designer->variantRow()->selectedIndex(), 3);

    // Only the style changes; the variant in the design stays 3 throughout. Studio has no options
    // and hides the row, and minimal has two and shows 3 mod 2 = 1, "Centre". Back in stained the
    // 3 means "Chevron" again, which would be lost if a style wrote its reduced number back.
    composer->update(composer->config().copyWith(std::nullopt, ShareCardStyle::studio));
    EXPECT_TRUE(designer->variantRow()->isHidden());
    composer->update(composer->config().copyWith(std::nullopt, ShareCardStyle::minimal));
    EXPECT_EQ(designer->variantRow()->titleText(), QStringLiteral("ALIGN"));
    EXPECT_EQ(designer->variantRow()->valueText(), QStringLiteral("Centre"));
    composer->update(composer->config().copyWith(std::nullopt, ShareCardStyle::stained));
    EXPECT_FALSE(designer->variantRow()->isHidden());
    EXPECT_EQ(designer->variantRow()->valueText(), QStringLiteral("Chevron"));
    EXPECT_TRUE(designer->variantRow()->tile(3)->isChecked());

    // A tile reports a whole new design.
    designer->colorRow()->tile(8)->click();
    EXPECT_EQ(composer->config().swatchId, QStringLiteral("plum"));
    EXPECT_EQ(designer->colorRow()->valueText(), QStringLiteral("Plum"));
    // The row shows the label "1611", but the font's id is what gets stored. The variant is still
    // 3 after both clicks.
    designer->fontRow()->tile(3)->click();
    EXPECT_EQ(designer->fontRow()->valueText(), QStringLiteral("1611"));
    EXPECT_EQ(prefs.getString(QStringLiteral("share_card_config_user_1")), QStringLiteral("stained|plum|UnifrakturMaguntia|3"));
}

TEST_F(ShareCardComposerTest, UnknownSavedSwatchShowsNavy)
{
    prefs.setString(UserSession::key(QStringLiteral("share_card_config")), QStringLiteral("margin|teal|Lora|0"));
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    // The design keeps the unknown id as it was stored; only the lookup for display falls back to
    // the first swatch. Opening the page therefore doesn't rewrite the user's choice.
    EXPECT_EQ(composer->config().swatchId, QStringLiteral("teal"));
    EXPECT_EQ(composer->designer()->colorRow()->valueText(), QStringLiteral("Navy"));
    EXPECT_EQ(composer->designer()->colorRow()->selectedIndex(), 0);
    EXPECT_TRUE(composer->designer()->colorRow()->tile(0)->isChecked());
    EXPECT_EQ(composer->designer()->colorRow()->titleText(), QStringLiteral("COLOR"));
}

TEST_F(ShareCardComposerTest, ASecondCaptureWhileOneRunsGetsNone)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    // Stops inside the capture, so everything up to setValue() below is checked while the first
    // share is still waiting.
    fireAndForget(composer->share());
    EXPECT_EQ(capture.started, 1);
    EXPECT_TRUE(composer->busy());
    EXPECT_FALSE(composer->actions()->shareButton()->isEnabled());
    EXPECT_FALSE(composer->actions()->copyButton()->isEnabled());
    EXPECT_TRUE(composer->actions()->shareButton()->isBusy());

    // Called directly because the disabled button would swallow a click. The second request gets
    // no image and reports it like a failed capture, without starting another one or disturbing
    // the first.
    fireAndForget(composer->share());
    EXPECT_EQ(capture.started, 1);
    EXPECT_EQ(snack(), QStringLiteral("Couldn't build the image"));

    // The whole rest of the first share runs inside this call: the file is written, the sheet is
    // called and the buttons are released.
    capture.pending.setValue(QByteArray("png"));
    EXPECT_FALSE(composer->busy());
    EXPECT_TRUE(composer->actions()->shareButton()->isEnabled());
    ASSERT_EQ(sheet.files.size(), 1);
    const FakeShareSheet::FileShare &shared = sheet.files.first();
    EXPECT_EQ(shared.subject, QStringLiteral("John 3:16"));
    // The link goes along as the text beside the picture, not the words of the verse.
    EXPECT_EQ(shared.text, john316().link);
    EXPECT_EQ(QFileInfo(shared.file.path).fileName(), QStringLiteral("vellumar-john-3-16.png"));
    EXPECT_TRUE(shared.file.path.startsWith(paths.root()));
    struct stat info
    { };
    ASSERT_EQ(::stat(QFile::encodeName(shared.file.path).constData(), &info), 0);
    // The mask drops the file type bits, so only the permissions are compared: 0600 for the file
    // here and 0700 for its folder below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(shared.file.path).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A failed capture is a toast, and nothing is shared.
    scheduler.advance(2s);
    fireAndForget(composer->share());
    // This completes the new promise of the second run. An empty result must leave the list at the
    // one file shared before.
    capture.pending.setValue(std::nullopt);
    EXPECT_EQ(snack(), QStringLiteral("Couldn't build the image"));
    EXPECT_EQ(sheet.files.size(), 1);
}

TEST_F(ShareCardComposerTest, ClosingDuringACaptureShowsNothingAfterwards)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    QPointer<ShareCardComposer> held(composer);
    fireAndForget(composer->share());
    ASSERT_EQ(capture.started, 1);
    composer->closeButton()->click();
    // Lets the closing transition finish, so the page has left the navigator before the capture
    // delivers its picture.
    window.frames.advanceInFrames(400ms);
    TestSupport::pumpFrame();
    // The capture succeeds, but too late. The resumed share() has to notice that its page is gone
    // and stop before it shares or shows anything.
    capture.pending.setValue(QByteArray("png"));
    TestSupport::pumpFrame();
    EXPECT_TRUE(snack().isEmpty());
    EXPECT_TRUE(sheet.files.isEmpty());
    EXPECT_EQ(window.navigator.routes().size(), 1);
}

TEST_F(ShareCardComposerTest, CopyConfirmsForTwoSeconds)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    composer->actions()->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), john316().plainText());
    EXPECT_EQ(snack(), QStringLiteral("Copied John 3:16"));
    // 1.9 seconds and then 2.1 seconds in total bracket the two-second message from both sides.
    scheduler.advance(1900ms);
    EXPECT_EQ(snack(), QStringLiteral("Copied John 3:16"));
    scheduler.advance(200ms);
    EXPECT_TRUE(snack().isEmpty());
}

TEST_F(ShareCardComposerTest, SwitchRowsAndTextSharing)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->mainArea(), composer->designer());
    EXPECT_EQ(composer->imageToggle()->detailText(), QStringLiteral("Sends the card as a picture"));
    EXPECT_EQ(composer->linkToggle()->detailText(), QStringLiteral("Opens the verse in Vellumar, or on the web"));

    // Clicks the real switch, so the path from the control through the composer to the stored
    // choice is covered as well.
    composer->linkToggle()->switchButton()->click();
    EXPECT_FALSE(composer->includeLink());
    EXPECT_EQ(composer->linkToggle()->detailText(), QStringLiteral("Picture only"));
    composer->imageToggle()->switchButton()->click();
    EXPECT_FALSE(composer->includeImage());
    EXPECT_EQ(composer->mainArea(), composer->textPreview());
    EXPECT_EQ(composer->imageToggle()->detailText(), QStringLiteral("Sends the words as text"));
    // The link row's wording depends on both switches: without a link it says "Picture only" while
    // the image is on and "Words only" once it is off.
    EXPECT_EQ(composer->linkToggle()->detailText(), QStringLiteral("Words only"));
    EXPECT_FALSE(composer->textPreview()->showsLink());
    EXPECT_EQ(prefs.getBool(QStringLiteral("share_card_image_user_1")), false);
    EXPECT_EQ(prefs.getBool(QStringLiteral("share_card_link_user_1")), false);

    // "SHARE" now shares words, without a capture.
    composer->actions()->shareButton()->click();
    ASSERT_EQ(sheet.texts.size(), 1);
    EXPECT_EQ(sheet.texts.first(), john316().plainText());
    // Sharing words must not wait for a picture that nobody will see.
    EXPECT_EQ(capture.started, 0);

    // The image stays off, so the preview is still the main area and picks up the link at once.
    composer->linkToggle()->switchButton()->click();
    EXPECT_TRUE(composer->textPreview()->showsLink());
    composer->shareTextButton()->click();
    EXPECT_EQ(sheet.texts.last(), john316().shareText(true));
}

TEST_F(ShareCardComposerTest, NoLinkNoLinkRow)
{
    ShareCardComposer *composer = openComposer(john316(QString()));
    ASSERT_TRUE(composer);
    EXPECT_TRUE(composer->linkToggle()->isHidden());
    fireAndForget(composer->share());
    capture.pending.setValue(QByteArray("png"));
    ASSERT_EQ(sheet.files.size(), 1);
    // Checks that the optional is empty. A present but empty text would fail here, and would be
    // passed on to the share sheet as a message.
    EXPECT_FALSE(sheet.files.first().text);
    composer->shareTextButton()->click();
    EXPECT_EQ(sheet.texts.last(), john316().plainText());
}

TEST_F(ShareCardComposerTest, SavingToPhotosSaysTheDesktopHasNone)
{
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    fireAndForget(composer->saveImage());
    // The picture is built first and the gallery is tried afterwards, so the capture has to
    // succeed before this message can appear.
    capture.pending.setValue(QByteArray("png"));
    EXPECT_EQ(snack(), QStringLiteral("This device can't save to a photo library"));
    EXPECT_TRUE(sheet.files.isEmpty());
}

TEST_F(ShareCardComposerTest, SavedChoicesComeBack)
{
    // Saved through the same functions the page loads with, and before it opens.
    saveShareCardIncludeImage(false, &prefs);
    saveShareCardConfig(ShareCardConfig{ShareCardStyle::illuminated, QStringLiteral("vellum"), QStringLiteral("Lora"), 4}, &prefs);
    ShareCardComposer *composer = openComposer();
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->includeImage());
    EXPECT_EQ(composer->config().style, ShareCardStyle::illuminated);
    // Variant 4 is the fifth option of the illuminated style, so the row is filled from the saved
    // design and not from the first option.
    EXPECT_EQ(composer->designer()->variantRow()->valueText(), QStringLiteral("Chi-Rho"));
}

TEST_F(ShareCardComposerTest, GrabsWithImageOnAndOff)
{
    ShareCardComposer *composer
        = openComposer(john316(), QStringLiteral("Trimmed to fit the card: John 3:16\u201317. The last verse didn't fit."));
    ASSERT_TRUE(composer);
    composer->update(ShareCardConfig{ShareCardStyle::stained, QStringLiteral("navy"), QStringLiteral("EB Garamond"), 0});
    TestSupport::pumpFrame();
    const QImage on = TestSupport::renderWidget(&window.navigator);
    TestSupport::saveGrab(on, QStringLiteral("share_card_composer_image_on"));
    composer->setIncludeImage(false);
    TestSupport::pumpFrame();
    const QImage off = TestSupport::renderWidget(&window.navigator);
    TestSupport::saveGrab(off, QStringLiteral("share_card_composer_image_off"));
    // The grabs are saved for looking at. The only thing checked is that the two states differ, so
    // a change in the drawing alone won't fail the test.
    EXPECT_NE(on, off);
}

} // namespace
