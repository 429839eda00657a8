// The drawer's "About" page: its blocks in order, the credits of the data the app ships,
// links that open only web addresses, the legal row and the social links without the site.

#include "features/letters/presentation/screens/drawer_about_screen.h"

#include "bootstrap/feature_views.h"
#include "features/councils/application/council_index.h"
#include "services/assets/asset_source.h"
#include "services/downloads/library_citations.h"
#include "shared/platform/external_link.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/social_links_bar.h"

#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Gives the page citations assembled from an empty argument, so that the test does not depend on a
// stored library.
Task<LibraryCitations> aboutPageRecord()
{
    co_return assembleLibraryCitations({});
}

class DrawerAboutScreenTest : public ::testing::Test
{
protected:
    // The opener is built by a lambda run at once, because its two callbacks must be set before it
    // is handed over. Its open callback captures this and writes to opened.
    DrawerAboutScreenTest()
        : opener([this] {
            ExternalLinkOpener fake;
            // Says yes to any address, so that a refused link can only be the work of the page's
            // own check and not of the opener.
            fake.canOpen = [](const QUrl &) { return true; };
            fake.open = [this](const QUrl &url) {
                opened << url.toString();
                return true;
            };
            return fake;
        }())
    {
        installFeatureViews();
    }

    // The layout takes the screen over as a child of root.page, which then owns it. Call this once
    // per test: a widget can hold only one layout. The events and the frame are run before
    // returning, so that callers read a page that is already laid out.
    DrawerAboutScreen *open()
    {
        auto *screen = new DrawerAboutScreen(&citations);
        auto *layout = new QVBoxLayout(root.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        TestSupport::pumpEvents();
        TestSupport::pumpFrame();
        return screen;
    }

    // Must stay declared before opener, whose callback appends to it. Members are built in this
    // order and destroyed in reverse, so the list outlives the callback.
    QStringList opened;
    ScopedExternalLinkOpener opener;
    ScopedMotionPolicy motion{false};
    LibraryCitationsProvider citations{[] { return aboutPageRecord(); }};
    // Declared last so that it goes first: the window owns the screen, and the screen was given a
    // pointer to citations.
    NavigatorWindow root{QSize(420, 860)};
};

} // namespace

TEST_F(DrawerAboutScreenTest, TheBlocksStandInOrderWithTheirCreditsLegalRowAndSocialLinks)
{
    DrawerAboutScreen *screen = open();
    EXPECT_EQ(screen->scaffold()->title(), "About");
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("drawer_about"));
    QStringList sections;
    // findChildren() searches all levels, so a section nested inside another block is dropped by
    // comparing its parent with the scaffold's body.
    for (DrawerUtilitySection *section : screen->findChildren<DrawerUtilitySection *>()) {
        if (section->parentWidget() == screen->scaffold()->body()) {
            sections << section->titleLabel()->text();
        }
    }
    // Only the first four titles and the last are fixed. The minimum of seven leaves the number of
    // sections between them open.
    ASSERT_GE(sections.size(), 7);
    EXPECT_EQ(sections.mid(0, 4), (QStringList{"Vellumar", "Current Runtime", "Data Sources", "Word Study Sources"}));
    EXPECT_EQ(sections.last(), "Translation Copyrights");

    auto *modules = screen->findChild<_AboutMetaRow *>();
    ASSERT_TRUE(modules);
    EXPECT_EQ(modules->label() + " = " + modules->value(), "Primary Modules = Bible, Maps, Topics, Analytics, Library");

    const QList<_DataSourceLink *> links = screen->dataSourceLinks();
    // The link count must equal both credit lists together, so a credit that the page leaves out
    // or shows twice fails here.
    ASSERT_EQ(links.size(), aboutDataSourceCredits().size() + aboutWordStudyCredits().size());
    EXPECT_EQ(links.first()->title(), "Strong's lexicons \u00b7 OpenScriptures");
    EXPECT_EQ(links.first()->licence(), "CC BY-SA 3.0");
    for (const AboutDataCredit &credit : aboutWordStudyCredits()) {
        EXPECT_EQ(credit.licence, "Public Domain") << qPrintable(credit.title);
    }
    EXPECT_TRUE(screen->findChild<QWidget *>(QStringLiteral("Legal"))) << "the legal row";

    ASSERT_TRUE(screen->socialLinks());
    EXPECT_FALSE(screen->socialLinks()->websiteShown());
    EXPECT_FALSE(screen->socialLinks()->buttons().isEmpty());
}

TEST_F(DrawerAboutScreenTest, ALinkOpensOnlyAWebAddress)
{
    DrawerAboutScreen *screen = open();
    _DataSourceLink *first = screen->dataSourceLinks().first();
    // Calls the handler directly, with no mouse event, so the test does not depend on where the
    // row stands.
    first->_open();
    TestSupport::pumpEvents();
    EXPECT_EQ(opened, QStringList{first->url()});

    // The accepted address above must be forgotten, or the final check for an empty list would
    // fail because of it.
    opened.clear();
    // Four ways to be no web address: a local file, a script scheme, plain text without a scheme,
    // and the right scheme with no host.
    for (const QString &address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"), QStringLiteral("not a url"),
             QStringLiteral("https://")}) {
        _DataSourceLink link(QStringLiteral("Row"), QStringLiteral("CC0"), address);
        link._open();
    }
    // Runs waiting events first, so that an opening which was only queued would still be seen.
    TestSupport::pumpEvents();
    EXPECT_TRUE(opened.isEmpty()) << qPrintable(opened.join(", "));
}

TEST(AboutDataSourceCreditsTest, TheCouncilsAreCreditedOnlyWhereTheBuildShipsThemAndTheLettersNotesAlways)
{
    const auto titles = [](const QList<AboutDataCredit> &credits) {
        QStringList out;
        for (const AboutDataCredit &credit : credits) {
            out << credit.title;
        }
        return out;
    };
    // Matches part of a title, so the test holds when the rest of its wording changes.
    const auto mentions = [](const QStringList &titles, const QString &word) {
        return std::any_of(titles.begin(), titles.end(), [&](const QString &title) { return title.contains(word); });
    };
    FakeAssetSource without;
    // An asset source with nothing added stands for a build without the councils' data. This list
    // is the baseline for the size comparison below.
    const QStringList bare = titles(aboutDataSourceCredits(&without));
    EXPECT_FALSE(mentions(bare, QStringLiteral("ecumenical councils")));
    EXPECT_TRUE(mentions(bare, QStringLiteral("Letters' scripture references")));
    EXPECT_TRUE(mentions(bare, QStringLiteral("Chronology")));

    FakeAssetSource with;
    // An empty JSON object is enough, so the credit depends on the asset being there and not on
    // what it holds.
    with.add(CouncilIndex::kAssetPath, QByteArray("{}"));
    const QList<AboutDataCredit> credits = aboutDataSourceCredits(&with);
    // Exactly one more credit: the councils' asset must not add or remove another one.
    EXPECT_EQ(credits.size(), bare.size() + 1);
    EXPECT_TRUE(mentions(titles(credits), QStringLiteral("ecumenical councils")));
    for (const AboutDataCredit &credit : credits) {
        EXPECT_FALSE(credit.licence.isEmpty()) << qPrintable(credit.title);
        EXPECT_TRUE(credit.url.startsWith(QStringLiteral("https://")) || credit.url.startsWith(QStringLiteral("http://")))
            << qPrintable(credit.title);
    }
}
