/*
 * Builds catalog cards from hand-made view data and checks which controls appear, which callbacks
 * they run and which picture addresses are accepted. A fixture supplies the plain row; a test
 * changes a copy of it to reach the state it needs. The cards report into a struct of counters, so
 * a click is observed as a number that went up, and cards that share one struct add to the same
 * totals. A fake clock fixes the day against which relative dates are worded.
 */
#include "features/commentaries/presentation/widgets/catalog_card.h"

#include "features/commentaries/presentation/widgets/catalog_updated_note.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/press_bounce.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

CommentaryCatalogCard catalogCardFixture()
{
    // Fields not set here keep the defaults of CommentaryCatalogCard. Unmodified, the row gives a
    // card with a Download button, no delete button and no updated note.
    CommentaryCatalogCard card;
    card.entry.id = QStringLiteral("tdavid");
    card.entry.author = QStringLiteral("C. H. Spurgeon");
    card.entry.category = QStringLiteral("Western Theology");
    card.entry.period = QStringLiteral("1869\u20131885");
    card.entry.description = QStringLiteral("<b>The Treasury of David</b>, verse by verse");
    card.entry.fileSizeBytes = 14 * 1024 * 1024;
    card.entry.version = 2;
    return card;
}

// Counts what the card asked for.
struct CatalogCardTaps
{
    int downloads = 0;
    int removals = 0;
    int opens = 0;
    CatalogCard::Actions actions()
    {
        // The callbacks are matched by position: download, remove, open. They capture this, so the
        // struct has to outlive each card built from it; the tests declare it before the cards,
        // which are then destroyed first.
        return {[this] { ++downloads; }, [this] { ++removals; }, [this] { ++opens; }};
    }
};

} // namespace

TEST(CatalogCardUiTest, TheActionThatFitsRunsItsCallback)
{
    TestSupport::loadReadingFonts();
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));

    // Installed at an older version: Update and the delete icon.
    CommentaryCatalogCard update = catalogCardFixture();
    update.installed = true;
    update.updateAvailable = true;
    update.hasDownloadAction = true;
    update.hasRemoveAction = true;
    // 23.5 hours before the fake clock's 09:30 on the 10th. The expected word is still
    // "yesterday", so the note has to go by the calendar day and not by 24 elapsed hours.
    update.patchedAt = QDateTime(QDate(2026, 3, 9), QTime(10, 0)).toMSecsSinceEpoch();
    update.patchedParagraphs = 3;
    CatalogCardTaps taps;
    CatalogCard card(update, taps.actions(), nullptr, &clock);
    card.resize(420, card.sizeHint().height());
    card.show();
    ASSERT_NE(card.downloadButton(), nullptr);
    EXPECT_EQ(card.downloadButton()->text(), QStringLiteral("Update"));
    ASSERT_NE(card.deleteButton(), nullptr);
    EXPECT_EQ(card.deleteButton()->toolTip(), QStringLiteral("Remove from device"));
    EXPECT_EQ(card.findChild<CatalogUpdatedNote *>()->text(), QStringLiteral("Updated yesterday \u00B7 3 corrections"));
    card.downloadButton()->click();
    TestSupport::tapCentre(card.deleteButton());
    // One click on each button raised its own counter once, which also shows that the two
    // callbacks are not swapped.
    EXPECT_EQ(taps.downloads, 1);
    EXPECT_EQ(taps.removals, 1);
    // Markup in a row is shown as text.
    EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("CatalogDescription"))->textFormat(), Qt::PlainText);
    // The fixture sets no picture address, so the picture falls back.
    EXPECT_TRUE(card.picture()->showsFallback());
    TestSupport::saveGrab(TestSupport::renderWidget(&card), QStringLiteral("catalog-card-update"));

    // Installed and current: the badge, whose Remove removes.
    CommentaryCatalogCard current = update;
    // The copy keeps installed and hasRemoveAction; only the update and its download action go,
    // which swaps the two buttons for the badge.
    current.updateAvailable = false;
    current.hasDownloadAction = false;
    CatalogCard installed(current, taps.actions(), nullptr, &clock);
    ASSERT_NE(installed.installedBadge(), nullptr);
    EXPECT_EQ(installed.downloadButton(), nullptr);
    EXPECT_EQ(installed.installedBadge()->removeButton()->toolTip(), QStringLiteral("Remove from device"));
    installed.installedBadge()->removeButton()->click();
    // The counter is shared with the first card: one removal from its delete icon and one from
    // this badge.
    EXPECT_EQ(taps.removals, 2);

    // Not installed: Download alone.
    CatalogCard fresh(catalogCardFixture(), taps.actions(), nullptr, &clock);
    ASSERT_NE(fresh.downloadButton(), nullptr);
    EXPECT_EQ(fresh.downloadButton()->text(), QStringLiteral("Download"));
    EXPECT_EQ(fresh.deleteButton(), nullptr);
    // The fixture has no patch time, so no note is created at all.
    EXPECT_EQ(fresh.findChild<CatalogUpdatedNote *>(), nullptr);

    // Downloading: the spinner, turning until a fraction is reported.
    for (const double progress : {0.0, 0.4}) {
        CommentaryCatalogCard downloading = catalogCardFixture();
        downloading.downloading = true;
        downloading.progress = progress;
        CatalogCard spinning(downloading, taps.actions(), nullptr, &clock);
        ASSERT_NE(spinning.spinner(), nullptr);
        // Progress 0.0 means that no fraction is known yet and gives nullopt; 0.4 is passed on as
        // 0.4.
        EXPECT_EQ(spinning.spinner()->fraction(), progress > 0 ? std::optional<double>(progress) : std::nullopt);
        EXPECT_EQ(spinning.downloadButton(), nullptr);
    }
}

TEST(CatalogCardUiTest, OnlyACommentatorWithAPageMakesTheCardPressable)
{
    CatalogCardTaps taps;
    CommentaryCatalogCard known = catalogCardFixture();
    // The path is the only difference between the two cards of this test, so it alone decides
    // whether a card can be pressed.
    known.openPath = QStringLiteral("/theologian/tdavid");
    CatalogCard withPage(known, taps.actions());
    withPage.resize(420, withPage.sizeHint().height());
    withPage.show();
    ASSERT_NE(withPage.pressable(), nullptr);
    ASSERT_NE(withPage.openAction(), nullptr);
    EXPECT_EQ(withPage.openAction()->accessibleName(), QStringLiteral("Browse commentary"));
    // The tap goes to the picture, a child of the card, and still has to open the page.
    TestSupport::tapCentre(withPage.picture());
    EXPECT_EQ(taps.opens, 1);

    CatalogCard withoutPage(catalogCardFixture(), taps.actions());
    withoutPage.resize(420, withoutPage.sizeHint().height());
    withoutPage.show();
    EXPECT_EQ(withoutPage.pressable(), nullptr);
    EXPECT_EQ(withoutPage.openAction(), nullptr);
    TestSupport::tapCentre(withoutPage.picture());
    // Still 1 from the first card: the same tap on a card without a path ran nothing.
    EXPECT_EQ(taps.opens, 1);
}

TEST(CatalogCardUiTest, PicturesComeFromTheWebOrTheAppOnly)
{
    struct Case
    {
        std::optional<QString> address;
        bool read;
    };
    // Accepted are http and https addresses with a host, and relative paths that stay below
    // assets/. The refused rows each miss one of these: a path that climbs out with "..", another
    // scheme, an absolute file path, an empty host, or no address at all.
    const QList<Case> cases{
        {QStringLiteral("https://example.org/spurgeon.png"), true},
        {QStringLiteral("http://example.org/spurgeon.png"), true},
        {QStringLiteral("assets/portraits/spurgeon.png"), true},
        {QStringLiteral("assets/../secrets.png"), false},
        {QStringLiteral("file:///etc/hostname"), false},
        {QStringLiteral("/home/user/spurgeon.png"), false},
        {QStringLiteral("ftp://example.org/spurgeon.png"), false},
        {QStringLiteral("https:///no-host.png"), false},
        {QStringLiteral("not a url"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        // value_or gives the row without an address a printable name in the failure message.
        EXPECT_EQ(CatalogPicture::readsFrom(c.address), c.read) << c.address.value_or(QStringLiteral("(none)")).toStdString();
    }
    // A missing asset shows the book icon.
    CatalogPicture missing(QStringLiteral("assets/portraits/nobody.png"));
    // The address has the accepted assets/ form, so the fallback comes from the file not being
    // found and not from a refused address.
    EXPECT_TRUE(missing.showsFallback());
}
