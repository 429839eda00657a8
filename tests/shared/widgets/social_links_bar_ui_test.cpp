/*
 * Checks the social links bar: the names and sizes of its buttons, what a tap opens and how the
 * row fits different widths. Every test puts a RecordingOpener in place of the external link
 * opener for its own scope, so addresses are collected as strings for comparison and no browser
 * starts. One test calls openExternalLink without a bar, to see which addresses get as far as the
 * opener.
 */
#include "shared/widgets/social_links_bar.h"

#include "config/build_config.h"
#include "shared/platform/external_link.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::tapCentre;

namespace {

// The opener it hands out holds two lambdas that capture `this`, so the recorder must stay in
// place and outlive the scoped opener; the tests declare it first for that reason.
struct RecordingOpener
{
    ExternalLinkOpener opener()
    {
        ExternalLinkOpener value;
        value.canOpen = [this](const QUrl &url) {
            // Noted before the answer is given, so a refused address appears in `asked` but not in
            // `opened`.
            asked << url.toString();
            return canOpen;
        };
        value.open = [this](const QUrl &url) {
            opened << url.toString();
            return true;
        };
        return value;
    }
    bool canOpen = true;
    QStringList asked;
    QStringList opened;
};

} // namespace

TEST(SocialLinksBar, ButtonsNameTheirServiceAndOpenItsPageOutside)
{
    RecordingOpener recorder;
    ScopedExternalLinkOpener scoped(recorder.opener());
    SocialLinksBar bar(false, false);
    bar.resize(320, bar.heightForWidth(320));
    bar.show();
    ASSERT_EQ(bar.buttons().size(), 3);
    QStringList names;
    for (SocialIconButton *button : bar.buttons()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(node->role(), QAccessible::Button);
        names << node->text(QAccessible::Name);
        EXPECT_EQ(button->toolTip(), button->link().name);
        EXPECT_EQ(button->size(), QSize(38, 38));
    }
    EXPECT_EQ(names, QStringList({"Vellumar on Instagram", "Vellumar on Facebook", "Vellumar on YouTube"}));
    tapCentre(bar.buttons().at(2));
    pumpFrame();
    // The configured address goes through QUrl as the recorded one did, so both strings have the
    // same form. Comparing the whole list also shows that one tap opens one page.
    EXPECT_EQ(recorder.opened, QStringList({QUrl(BuildConfig::youTubeUrl()).toString()}));
    EXPECT_EQ(bar.websiteLink()->label(), BuildConfig::webDomain());
    tapCentre(bar.websiteLink());
    pumpFrame();
    EXPECT_EQ(recorder.opened.last(), QUrl(BuildConfig::webSiteUrl()).toString());
}

TEST(SocialLinksBar, AddressesThatDoNotParseOrCannotOpenDoNothing)
{
    RecordingOpener recorder;
    ScopedExternalLinkOpener scoped(recorder.opener());
    // A tolerant QUrl takes "not a link" as a relative path, so being parseable is not enough to
    // pass; the last address never closes its IPv6 bracket and is invalid. None of the four may
    // reach canOpen.
    for (const char *address : {"", "   ", "not a link", "http://[::1"}) {
        TestSupport::runTask(openExternalLink(QString::fromLatin1(address)));
    }
    EXPECT_TRUE(recorder.asked.isEmpty());
    // The lambda reads this field at each call, so changing it takes effect without installing the
    // opener again.
    recorder.canOpen = false;
    TestSupport::runTask(openExternalLink(QStringLiteral("https://example.org/page")));
    EXPECT_EQ(recorder.asked.size(), 1);
    EXPECT_TRUE(recorder.opened.isEmpty());
    recorder.canOpen = true;
    TestSupport::runTask(openExternalLink(QStringLiteral("https://example.org/page")));
    EXPECT_EQ(recorder.opened, QStringList({"https://example.org/page"}));
}

TEST(SocialLinksBar, TheCompactBarShrinksOnOneLineAndTheOrdinaryOneWraps)
{
    RecordingOpener recorder;
    ScopedExternalLinkOpener scoped(recorder.opener());
    SocialLinksBar compact(true, true);
    compact.show();
    // The natural width is the one at which the scale is 1; half of it should give 0.5.
    const int natural = compact.sizeHint().width();
    compact.resize(natural, compact.heightForWidth(natural));
    EXPECT_DOUBLE_EQ(compact.scale(), 1.0);
    compact.resize(natural / 2, compact.heightForWidth(natural / 2));
    EXPECT_NEAR(compact.scale(), 0.5, 0.01);
    const int row = compact.buttons().first()->y();
    for (SocialIconButton *button : compact.buttons()) {
        EXPECT_EQ(button->y(), row);
        EXPECT_LE(button->geometry().right(), compact.width());
        // Half of the ordinary 38 px is 19, with 1 px left for rounding.
        EXPECT_NEAR(button->width(), 19, 1);
    }
    EXPECT_LE(compact.websiteLink()->geometry().right(), compact.buttons().first()->x());

    SocialLinksBar ordinary(false, false);
    ordinary.show();
    ordinary.resize(300, ordinary.heightForWidth(300));
    EXPECT_EQ(ordinary.buttons().at(0)->y(), ordinary.buttons().at(2)->y());
    // 90 px hold two buttons on a line; the third goes to the next.
    ordinary.resize(90, ordinary.heightForWidth(90));
    // Two buttons take 76 px plus their gap, while three need at least 114 px, more than the 90
    // given.
    EXPECT_EQ(ordinary.buttons().at(0)->y(), ordinary.buttons().at(1)->y());
    // The second line starts a button's height, 38, and a gap of 10 below the first.
    EXPECT_EQ(ordinary.buttons().at(2)->y(), ordinary.buttons().at(0)->y() + 38 + 10);
    EXPECT_EQ(ordinary.buttons().at(2)->size(), QSize(38, 38));
}
