/*
 * Checks how a tap on the translation tips link finds a verse's page and hands it to the browser.
 * A stub site on the local machine answers the lookup, and a scoped opener replaces the real
 * browser, recording each address and accepting or refusing it. The lookup is asynchronous, so a
 * test clicks, waits until the link is no longer busy, and only then reads the addresses and the
 * snack.
 */
#include "features/bible/presentation/widgets/translation/translation_tips_link.h"

#include "features/bible/application/translation/stub_tips_site.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QNetworkAccessManager>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The counts of John's 21 chapters as in the King James text.
Task<QList<int>> johnCounts(QString)
{
    // Answers for John whatever book is asked. The number of entries matters: 21 chapters rule out
    // reading "316" as 31:6.
    co_return QList<int>{51, 25, 36, 54, 47, 71, 53, 59, 41, 42, 57, 50, 38, 31, 27, 33, 26, 40, 42, 31, 25};
}

class TranslationTipsLinkTest : public ::testing::Test
{
protected:
    TranslationTipsLinkTest()
        : opener(ExternalLinkOpener{[](const QUrl &url) { return url.scheme().startsWith(QLatin1String("http")); },
            [this](const QUrl &url) {
                opened.append(url);
                return browserTakesIt;
            }})
    {
        window.resize(420, 200);
        auto *column = new QVBoxLayout(&window);
        TranslationTipsLinkDeps deps;
        deps.kjvVerseCounts = [](QString bookId) { return johnCounts(std::move(bookId)); };
        deps.network = &network;
        link = new TranslationTipsLink(
            TranslationTipsLink::Inputs{QStringLiteral("john"), QStringLiteral("John"), 3, 16, stub.site()}, deps);
        column->addWidget(link, 0, Qt::AlignLeft);
        window.show();
    }

    StubTipsSite stub;
    QNetworkAccessManager network;
    QList<QUrl> opened;
    // Read at the moment of opening, so a test can change it after the fixture is built.
    bool browserTakesIt = true;
    ScopedExternalLinkOpener opener;
    QWidget window;
    TranslationTipsLink *link = nullptr;
};

} // namespace

TEST_F(TranslationTipsLinkTest, ATapOpensTheVersePageOnceInTheBrowser)
{
    EXPECT_EQ(link->accessibleName(), QStringLiteral("Open Translation Insights & Perspectives for John 3:16 on 127.0.0.1"));
    stub.pages = {"/tip_verse/john-316/"};

    link->click();
    EXPECT_TRUE(link->busy());
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "translation_tips_link_busy");
    link->click(); // ignored while the address is being found
    ASSERT_TRUE(TestSupport::waitFor([&] { return !link->busy(); }));
    // 31:6 shares the plain slug, but John has no chapter 31: the plain page is asked alone.
    EXPECT_EQ(stub.asked, QList<QByteArray>({"/tip_verse/john-316/"}));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(stub.site().toString() + QStringLiteral("/tip_verse/john-316/")));
    EXPECT_FALSE(SnackHost::of(&window).isShowing());
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "translation_tips_link");
}

TEST_F(TranslationTipsLinkTest, AnAddressTheBrowserRefusesIsToldInASnack)
{
    // No page is published on the stub either, so the lookup ends at the site's root, and that is
    // the address refused.
    browserTakesIt = false;
    link->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !link->busy(); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), QStringLiteral("/")) << "no page: the search";
    EXPECT_EQ(SnackHost::of(&window).currentText(), QStringLiteral("Couldn't open 127.0.0.1."));
}
