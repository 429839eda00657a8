/*
 * Checks the legal pages at two levels: single widgets under a small recording router, and whole
 * pages inside the app shell with its real routes. The widget tests read back the order of blocks,
 * the headings, the notices and the links that a tap opens. The shell tests go to a location, let
 * the app settle, and then look for the screen in the window. They also cover the rule that a
 * legal document can be read before the introduction is finished while other settings pages
 * cannot.
 */
#include "../../routes/app_shell_fixture.h"

#include "bootstrap/feature_views.h"
#include "config/build_config.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "features/legal/presentation/screens/legal_document_screen.h"
#include "features/legal/presentation/screens/legal_notices_screen.h"
#include "features/legal/presentation/widgets/translation_copyrights_section.h"
#include "services/licensed_bible/licensed_audio_notice.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/router_scope.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The stack of a page shown alone, written down as "push …".
class LegalPagesRouter final : public AppRouter
{
public:
    QString location() const override { return m_stack.last(); }
    // Replaces the whole stack and writes nothing down, so the list of calls holds pushes alone.
    void go(const QString &location) override { m_stack = {location}; }
    void push(const QString &location, const QVariant & = QVariant()) override
    {
        calls.append(QStringLiteral("push ") + location);
        m_stack.append(location);
    }
    void pushReplacement(const QString &location, const QVariant & = QVariant()) override { m_stack.last() = location; }

    QStringList calls;

private:
    // Starts with one page, because location() and pushReplacement() both use the last element and
    // need the stack not to be empty.
    QStringList m_stack = {QStringLiteral("/settings/legal")};
};

// Whether the painted row draws its hairline along its bottom edge.
bool legalRowHasDivider(LegalLinkRow *row)
{
    // The image starts out transparent, so a pixel with some opacity must have been painted by the
    // row.
    QImage image(row->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and the children, which QWidget::render
    // draws by default. A painted background would make the bottom pixel opaque for every row.
    row->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.pixelColor(row->width() / 2, row->height() - 1).alpha() > 0;
}

// Reads a block's text whatever its widget is: a label gives its text, and other blocks give their
// accessible name.
QString legalBlockText(QWidget *block)
{
    if (auto *label = qobject_cast<ElidedTextLabel *>(block)) {
        return label->text();
    }
    return block->accessibleName();
}

class LegalPagesTest : public ::testing::Test
{
protected:
    LegalPagesTest() { installFeatureViews(); }
    // The colours are global state, so they are put back after each test and cannot leak into the
    // next.
    ~LegalPagesTest() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_F(LegalPagesTest, TheDocumentsCardHasTwoRowsAndOneDividerThatPushTheirDocuments)
{
    LegalPagesRouter router;
    AccountLegalSection section(QStringLiteral("Terms & Privacy"));
    // Must come before the taps, as the rows have no other router to push to.
    markRouterRoot(&section, &router);
    section.resize(420, 300);
    section.show();
    TestSupport::pumpFrame();
    const QList<LegalLinkRow *> rows = section.findChildren<LegalLinkRow *>();
    ASSERT_EQ(rows.size(), 2);
    // The section's own list has to name the same rows in the same order as its widget tree, since
    // the checks below go by index.
    EXPECT_EQ(section.rows(), rows);
    EXPECT_EQ(rows[0]->title(), QStringLiteral("Terms of Service"));
    EXPECT_EQ(rows[1]->title(), QStringLiteral("Privacy Policy"));
    EXPECT_TRUE(legalRowHasDivider(rows[0]));
    // The divider separates rows, so the last one has none.
    EXPECT_FALSE(legalRowHasDivider(rows[1]));
    TestSupport::tapCentre(rows[0]);
    TestSupport::tapCentre(rows[1]);
    EXPECT_EQ(router.calls, (QStringList{QStringLiteral("push /legal/terms"), QStringLiteral("push /legal/privacy")}));
}

TEST_F(LegalPagesTest, ASectionShowsItsParagraphsThenBulletsThenClosingParagraphs)
{
    // The fields go in by position: title, date, introduction, then sections made of a title,
    // paragraphs, bullets and closing paragraphs.
    LegalDocument document{QStringLiteral("Doc"), QStringLiteral("May 1, 2026"), QStringLiteral("Intro"),
        {{QStringLiteral("Heading"), {QStringLiteral("p1"), QStringLiteral("p2")}, {QStringLiteral("b1")}, {QStringLiteral("c1")}}}};
    LegalDocumentScreen screen(document);
    QStringList shown;
    for (QWidget *block : screen.blocks()) {
        // Object name and text are joined, so one comparison covers the kind of each block, its
        // wording and its place. Closing paragraphs carry the same name as ordinary ones and are
        // told apart by coming after the bullets.
        shown << block->objectName() + QStringLiteral(" ") + legalBlockText(block);
    }
    EXPECT_EQ(shown,
        (QStringList{"LegalUpdated Last updated: May 1, 2026", "LegalParagraph Intro", "LegalHeading Heading", "LegalParagraph p1",
            "LegalParagraph p2", "LegalBullet b1", "LegalParagraph c1"}));
    EXPECT_EQ(screen.scaffold()->title(), QStringLiteral("Doc"));
}

TEST_F(LegalPagesTest, TheEsvNoticeCarriesItsCopyLimitAndGuidelinesAndTheGroupsShowUpperCased)
{
    TranslationCopyrightsOptions options;
    // Only this one translation is said to have a recording, so an audio notice on another would
    // mean that the answer was ignored.
    options.hasRecording = [](const QString &id) { return id == QLatin1String("esv"); };
    TranslationCopyrights copyrights(options);
    QStringList headings;
    for (_NoticeGroup *group : copyrights.groups()) {
        headings << group->heading();
    }
    EXPECT_EQ(headings,
        (QStringList{"Licensed from Crossway", "Licensed from The Lockman Foundation", "Streamed via API.Bible",
            "Public domain & openly licensed"}));
    EXPECT_NE(copyrights.groups()[0]->findChild<QLabel *>()->text(), QString());
    // heading() keeps the original case while the label shows capitals, so the upper-casing
    // belongs to display only.
    EXPECT_EQ(copyrights.groups()[0]->findChild<QLabel *>()->text(), QStringLiteral("LICENSED FROM CROSSWAY"));
    ASSERT_NE(copyrights.serviceCredit(), nullptr);

    // Counts the matching notices, because the checks inside the loop would pass unnoticed if the
    // translation were not listed at all.
    int esvBlocks = 0;
    for (_TranslationCopyright *notice : copyrights.notices()) {
        if (notice->translationId() != QLatin1String("esv")) {
            EXPECT_TRUE(notice->extraText().isEmpty()) << notice->translationId().toStdString();
            EXPECT_EQ(notice->audioNotice(), nullptr);
            continue;
        }
        ++esvBlocks;
        // The extra text joins its paragraphs with blank lines: the copy limit comes first and the
        // guidelines follow in their own order.
        const QStringList parts = notice->extraText().split(QStringLiteral("\n\n"));
        EXPECT_EQ(parts.first(),
            QStringLiteral("You may not copy or download more than 500 verses of the ESV, or more than one-half of any one book of the "
                           "Bible, from Vellumar."));
        EXPECT_EQ(parts.mid(1), esvStandardUseGuidelines());
        EXPECT_NE(notice->permissionsLink(), nullptr);
        EXPECT_NE(notice->audioNotice(), nullptr);
    }
    EXPECT_EQ(esvBlocks, 1);
}

TEST_F(LegalPagesTest, TheServiceCreditOpensOnlyAWebPage)
{
    QStringList opened;
    // Accepts each link and records it, so the tap opens no browser.
    ScopedExternalLinkOpener opener({[](const QUrl &) { return true; },
        [&](const QUrl &url) {
            opened << url.toString();
            return true;
        }});
    TranslationCopyrights copyrights;
    // Tall enough to lay out the long list of notices, since the tap needs the credit at a real
    // position.
    copyrights.resize(420, 2000);
    copyrights.show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(copyrights.serviceCredit());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{BuildConfig::scriptureServiceUrl()});
}

TEST_F(LegalPagesTest, ThePrivacyPolicyOpensFromTheWelcomeBeforeTheIntroIsFinished)
{
    TestShellStores shell;
    // With the introduction unfinished, the shell starts on the welcome page.
    AppShell app(shell, QSize(900, 800), /*introCompleted*/ false);
    EXPECT_EQ(app.router->location(), QStringLiteral("/welcome"));
    app.router->push(QStringLiteral("/legal/privacy"));
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/legal/privacy"));
    auto *shown = app.window.findChild<LegalDocumentScreen *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->document().title, QStringLiteral("Privacy Policy"));
    // Reading the policy must not count as finishing the introduction, or the redirect checked
    // below would no longer apply.
    EXPECT_FALSE(app.onboarding.introCompleted());

    // Elsewhere still goes back to the welcome.
    app.router->go(QStringLiteral("/settings/legal"));
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/welcome"));
}

TEST_F(LegalPagesTest, TheNoticesPageShowsTheDocumentsTheCopyrightsAndTheEditionsNote)
{
    TestShellStores shell;
    AppShell app(shell, QSize(1400, 900));
    app.router->go(QStringLiteral("/settings/legal"));
    app.settle();
    auto *page = app.window.findChild<LegalNoticesScreen *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scaffold()->title(), QStringLiteral("Legal"));
    ASSERT_NE(page->documentsCard(), nullptr);
    EXPECT_EQ(page->documentsCard()->findChildren<LegalLinkRow *>().size(), 2);
    const QList<LegalLinkRow *> editionRows = page->editionsCard()->findChildren<LegalLinkRow *>();
    ASSERT_EQ(editionRows.size(), 1);
    EXPECT_EQ(editionRows[0]->title(), QStringLiteral("Sources & Editions"));
    EXPECT_EQ(editionRows[0]->route(), QStringLiteral("/about"));
    // A row standing alone is also the last of its card.
    EXPECT_TRUE(editionRows[0]->isLast());
    // The first row leads to the terms. After settling, the new screen is looked up in the window,
    // which shows that the route really built a page and did not only change the location.
    TestSupport::tapCentre(page->documentsCard()->findChildren<LegalLinkRow *>()[0]);
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/legal/terms"));
    EXPECT_EQ(app.window.findChild<LegalDocumentScreen *>()->document().title, QStringLiteral("Terms of Service"));
}
