/*
 * Checks what a tap on each card of the feedback sheet leads to. The fixture swaps in a link
 * opener that records each URL and answers with a flag, so no real mail program is started. A test
 * sets the flag before it taps: true stands for a link that was taken, false leads to the snack
 * and the copied address.
 */
#include "features/settings/presentation/widgets/feedback_support_sheet.h"

#include "config/build_config.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using TestSupport::pumpFrame;

class FeedbackSupportSheetTest : public ::testing::Test
{
protected:
    // Call it once per test: a QWidget takes only one layout.
    FeedbackSupportSheet *open()
    {
        auto *sheet = new FeedbackSupportSheet();
        auto *layout = new QVBoxLayout(root.page);
        layout->addWidget(sheet);
        pumpFrame();
        return sheet;
    }

    QList<QUrl> handed;
    // The second callback reads the flag when a link is handed over, not when the opener is built,
    // so a test may still set it after the fixture exists.
    ScopedExternalLinkOpener opener{ExternalLinkOpener{[](const QUrl &) { return true; },
        [this](const QUrl &url) {
            handed << url;
            return accept;
        }}};
    bool accept = false;
    NavigatorWindow root{QSize(800, 900)};
};

TEST_F(FeedbackSupportSheetTest, TheThreeCardsInTheirOrder)
{
    FeedbackSupportSheet *sheet = open();
    QStringList eyebrows;
    QStringList icons;
    for (FeedbackSupportCard *card : sheet->cards()) {
        eyebrows << card->eyebrow();
        icons << card->icon();
    }
    EXPECT_EQ(eyebrows, (QStringList{"REPORT A BUG", "REQUEST A FEATURE", "CONTACT SUPPORT"}));
    EXPECT_EQ(sheet->cards().at(0)->title(), QStringLiteral("Something is broken"));
    EXPECT_EQ(sheet->cards().at(1)->title(), QStringLiteral("Suggest an improvement"));
    EXPECT_EQ(sheet->cards().at(2)->title(), BuildConfig::supportEmail());
}

TEST_F(FeedbackSupportSheetTest, ACardHandsTheMailLinkOverOnceEncoded)
{
    accept = true;
    FeedbackSupportSheet *sheet = open();
    TestSupport::tapCentre(sheet->cards().at(0));
    ASSERT_TRUE(TestSupport::waitFor([&] { return handed.size() == 1; }));
    const QUrl link = handed.first();
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(link.path(), BuildConfig::supportEmail());
    const QUrlQuery query(link);
    // One decoding must give plain text. A link encoded twice would still hold %20 where the
    // spaces belong.
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).startsWith(QStringLiteral("Bug report · Vellumar ")));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).startsWith(QStringLiteral("What happened:\n\n\n")));
    // Taken: no snack.
    EXPECT_FALSE(SnackHost::of(sheet).isShowing());
}

TEST_F(FeedbackSupportSheetTest, WithoutAMailProgramEachTapTellsAndCopiesTheAddress)
{
    FeedbackSupportSheet *sheet = open();
    const QString address = BuildConfig::supportEmail();
    const QString message = QStringLiteral("No mail app found. ") + address + QStringLiteral(" copied to clipboard.");
    for (int card = 0; card < 3; ++card) {
        for (int round = 0; round < 2; ++round) {
            // Other text goes in first, so each round proves a fresh copy and not one left by the
            // round before.
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            TestSupport::tapCentre(sheet->cards().at(card));
            ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(sheet).isShowing(); })) << card << round;
            EXPECT_EQ(SnackHost::of(sheet).currentText(), message);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
            // Without this the next wait would pass at once on the old snack.
            SnackHost::of(sheet).hideCurrent();
            pumpFrame();
        }
    }
    // Three cards tapped twice: the opener is asked on each tap, even after a refusal.
    EXPECT_EQ(handed.size(), 6);
}

} // namespace
