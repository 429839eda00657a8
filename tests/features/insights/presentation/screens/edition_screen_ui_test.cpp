// The edition page: what a profile shows, the source card of a text the app carries and
// its link, the note of an unknown id, and where back leads inside the app's router.

#include "features/insights/presentation/screens/edition_screen.h"

#include "features/insights/presentation/widgets/edition_profile_views.h"
#include "routes/app_shell_fixture.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/insights_card.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Titles come in page order, so comparing the list also checks which cards are absent.
QStringList editionCardTitles(const EditionScreen &screen)
{
    QStringList titles;
    for (const InsightsCard *card : screen.cards()) {
        titles << card->title();
    }
    return titles;
}

// Follows one edition through the whole page, then opens three others for what differs in their
// captions and source.
TEST(EditionScreen, ShowsAnEditionsFactsHistoryPanelNoteAndSource)
{
    QList<QUrl> opened;
    // Replaces the app's link opening while it is in scope, so the click below records the URL and
    // starts no browser. The first function accepts every URL, the second stores it. The list is
    // declared before the opener because the lambda holds a reference to it.
    ScopedExternalLinkOpener opener(ExternalLinkOpener{[](const QUrl &) { return true; },
        [&opened](const QUrl &url) {
            opened.append(url);
            return true;
        }});
    EditionScreen sblgnt(QStringLiteral("sblgnt"));
    sblgnt.resize(900, 1200);
    sblgnt.show();
    EXPECT_EQ(sblgnt.headerText(), QStringLiteral("EDITION · SBLGNT"));
    EXPECT_EQ(sblgnt.titleText(), QStringLiteral("The Greek New Testament: SBL Edition"));
    EXPECT_EQ(sblgnt.metaText(), QStringLiteral("Michael W. Holmes · 2010"));
    EXPECT_EQ(editionCardTitles(sblgnt), (QStringList{"What it is", "Its history", "Reading the panel", "Where this text comes from"}));
    EXPECT_EQ(sblgnt.cards()[0]->texts().caption, QStringLiteral("Eclectic / critical"));
    EXPECT_EQ(sblgnt.cards()[2]->texts().footnote, QStringLiteral("How this row behaves in the Editions matrix"));
    EXPECT_EQ(sblgnt.findChild<EditionProfileFacts *>()->values().first(), QStringLiteral("New Testament"));
    auto *source = sblgnt.findChild<EditionProfileSource *>();
    // A source view can exist without a card, as with byz below, so the card is checked before its
    // texts are read.
    ASSERT_NE(source->card(), nullptr);
    EXPECT_EQ(source->card()->texts().caption, QStringLiteral("CC BY 4.0"));
    EXPECT_EQ(source->card()->texts().hint, QStringLiteral("Opens in your browser"));
    source->viewSourceButton()->click();
    // Opening may finish after the click returns, so the test waits, and it must stop here if
    // nothing arrived because the first entry is read next.
    ASSERT_TRUE(TestSupport::waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://sblgnt.com/")));
    TestSupport::saveGrab(sblgnt.grab().toImage(), QStringLiteral("edition-sblgnt"));

    // The scrolls and the Qere are described; the scrolls' text is not shipped.
    EditionScreen dss(QStringLiteral("dss"));
    EXPECT_EQ(dss.headerText(), QStringLiteral("EDITION · DSS"));
    EXPECT_EQ(dss.cards()[0]->texts().caption, QStringLiteral("Pre-Masoretic"));
    EXPECT_EQ(dss.cards().size(), 3);
    EditionScreen qere(QStringLiteral("qere"));
    EXPECT_EQ(qere.findChild<EditionProfileSource *>()->card()->texts().caption, QStringLiteral("CC BY 4.0"));
    EditionScreen byz(QStringLiteral("byz"));
    EXPECT_EQ(byz.findChild<EditionProfileSource *>()->card(), nullptr);
}

// Ids are matched exactly: the capitals of “SBLGNT” make it unknown although “sblgnt” has a
// profile, and an empty id is treated the same way. The header falls back to a general word, while
// the note quotes the id as given.
TEST(EditionScreen, AnUnknownIdShowsOnlyTheNoHistoryNote)
{
    for (const char *id : {"nope", "SBLGNT", ""}) {
        EditionScreen screen(QString::fromLatin1(id));
        EXPECT_EQ(screen.headerText(), QStringLiteral("EDITION · EDITION"));
        EXPECT_EQ(screen.noteText(), QStringLiteral("No history is recorded for the edition \"%1\".").arg(QString::fromLatin1(id)));
        EXPECT_TRUE(screen.cards().isEmpty());
        EXPECT_TRUE(screen.titleText().isEmpty());
    }
}

// Covers both ways out: a page reached by go has nothing beneath it and leads to the reader, a
// pushed one returns to where it was pushed from.
TEST(EditionScreen, BackPopsToThePageBeneathOrGoesToTheReader)
{
    TestShellStores shell;
    AppShell app(shell, QSize(1400, 900));
    // Must precede the first navigation, so that the router's edition routes can build the real
    // screen.
    registerEditionScreen(app.screens);
    // Several edition screens may exist in the window after navigating, so the visible one is
    // picked and its first tool button clicked. The null check after EXPECT_NE keeps a missing
    // screen a reported failure and not a crash. Settling lets the route change finish before the
    // location is read.
    auto back = [&app] {
        EditionScreen *shown = nullptr;
        for (EditionScreen *screen : app.window.findChildren<EditionScreen *>()) {
            if (screen->isVisible()) {
                shown = screen;
            }
        }
        EXPECT_NE(shown, nullptr);
        if (shown) {
            shown->findChild<QToolButton *>()->click();
        }
        app.settle();
    };

    app.router->go(QStringLiteral("/edition/wlc"));
    app.settle();
    back();
    EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));

    app.router->go(QStringLiteral("/insights/ruth"));
    app.settle();
    // Push keeps the insights page below, unlike go, and that is what back returns to.
    app.router->push(QStringLiteral("/edition/tr"));
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/edition/tr"));
    back();
    EXPECT_EQ(app.router->location(), QStringLiteral("/insights/ruth"));
}

} // namespace
