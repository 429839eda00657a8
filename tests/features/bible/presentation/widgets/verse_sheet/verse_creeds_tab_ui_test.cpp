/*
 * Feeds the creeds tab futures of confession matches and checks the state, message, document lines
 * and chips that result. Small builders make the proofs, sections and matches by hand, so the
 * tests need no confession catalogue. Each tab receives its future through one helper, and the
 * tests settle the promise and pump events before they read the outcome. The last test puts the
 * tab in a persistent sheet with hand-driven frames and follows a chip tap to the router's
 * location.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_creeds_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/persistent_sheet.h"
#include "utils/errors.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The id doubles as the label, so a chip's label shows which section it came from.
ConfessionSection creedsSection(const QString &id, QList<ConfessionProofText> proofs)
{
    ConfessionSection section;
    section.id = id;
    section.label = id;
    section.proofTexts = std::move(proofs);
    return section;
}

// A proof without a last verse cites its first verse alone: one for 8:28 does not reach 8:29,
// while one for 28 to 30 does.
ConfessionProofText creedsProof(
    const QString &book, int chapter, std::optional<int> verse, std::optional<int> verseEnd, const QString &citation)
{
    ConfessionProofText proof;
    proof.bookId = book;
    proof.chapterStart = chapter;
    proof.verseStart = verse;
    proof.verseEnd = verseEnd;
    proof.citation = citation;
    return proof;
}

ConfessionDocumentMatch creedsMatch(const QString &id, const QString &abbreviation, const QString &title, QList<ConfessionSection> sections)
{
    ConfessionDocumentMatch match;
    match.document.meta.id = id;
    match.document.meta.abbreviation = abbreviation;
    match.document.meta.title = title;
    match.sections = std::move(sections);
    return match;
}

// The tab is asked about Romans 8 in both tests and only the verse varies. The router is passed as
// a plain pointer, so it must outlive the tab.
VerseCreedsTabInputs creedsInputs(SharedFuture<QList<ConfessionDocumentMatch>> matches, AppRouter *router, int verse = 28)
{
    return VerseCreedsTabInputs{QStringLiteral("romans"), 8, verse, std::move(matches), false, [] {}, router, nullptr};
}

} // namespace

TEST(VerseCreedsTabTest, ShowsItsStatesInOrder)
{
    StackRouter router(QStringLiteral("/bible"));
    Promise<QList<ConfessionDocumentMatch>> pending;
    VerseCreedsTab waiting(creedsInputs(pending.future(), &router));
    EXPECT_EQ(waiting.header()->title(), QStringLiteral("Creeds"));
    // No events have been pumped and the promise is still open, so loading is the state a tab
    // starts in.
    EXPECT_EQ(waiting.state(), VerseCreedsTab::State::loading);

    pending.setException(std::make_exception_ptr(StateError(QStringLiteral("no catalogue"))));
    TestSupport::pumpEvents();
    EXPECT_EQ(waiting.state(), VerseCreedsTab::State::failed);
    // The message is fixed; the text of the error, "no catalogue", is not shown.
    EXPECT_EQ(waiting.message(), QStringLiteral("Unable to load confession links for this verse."));

    Promise<QList<ConfessionDocumentMatch>> none;
    none.setValue({});
    VerseCreedsTab empty(creedsInputs(none.future(), &router));
    TestSupport::pumpEvents();
    EXPECT_EQ(empty.state(), VerseCreedsTab::State::empty);
    EXPECT_EQ(empty.message(), QStringLiteral("No confessional proof-text links found for this verse."));

    // Two proofs carry the same citation "A" and one spans verses 28 to 30. For verse 28 all three
    // apply, and the repeated "A" is listed once, giving "A; B".
    const ConfessionSection q1 = creedsSection(QStringLiteral("Q1"),
        {creedsProof(QStringLiteral("romans"), 8, 28, std::nullopt, QStringLiteral("A")),
            creedsProof(QStringLiteral("romans"), 8, 28, 30, QStringLiteral("B")),
            creedsProof(QStringLiteral("romans"), 8, 28, std::nullopt, QStringLiteral("A"))});
    // The proof index named it, but none of its proofs cites the verse here.
    const ConfessionSection art
        = creedsSection(QStringLiteral("Art. 3"), {creedsProof(QStringLiteral("Romans"), 8, 28, std::nullopt, QStringLiteral("C"))});
    Promise<QList<ConfessionDocumentMatch>> found;
    found.setValue({creedsMatch(QStringLiteral("doc-1"), QStringLiteral("WSC"), QStringLiteral("Westminster Shorter Catechism"), {q1, art}),
        creedsMatch(QStringLiteral("doc-2"), QString(), QStringLiteral("Scots Confession"), {q1})});
    VerseCreedsTab listed(creedsInputs(found.future(), &router));
    TestSupport::pumpEvents();
    EXPECT_EQ(listed.state(), VerseCreedsTab::State::matches);
    // The second document has no abbreviation, yet its line keeps the separator and so begins with
    // a space and a dot.
    EXPECT_EQ(listed.documentLines(), (QStringList{"WSC · Westminster Shorter Catechism", " · Scots Confession"}));
    QStringList chips;
    for (ConfessionSectionChip *chip : listed.chips()) {
        chips.append(chip->label() + QStringLiteral("|") + chip->citations());
    }
    // "Art. 3" keeps its chip with nothing after the bar: its proof names the book "Romans", which
    // does not equal the id "romans". Chips run through the documents in order, so Q1 appears once
    // for each.
    EXPECT_EQ(chips, (QStringList{"Q1|A; B", "Art. 3|", "Q1|A; B"}));

    // Reads the same shared future for verse 29. Only "B", which spans 28 to 30, still applies, so
    // "A" disappears from the first chip.
    VerseCreedsTab later(creedsInputs(found.future(), &router, 29));
    TestSupport::pumpEvents();
    EXPECT_EQ(later.chips().first()->citations(), QStringLiteral("B"));
}

TEST(VerseCreedsTabTest, ASectionChipOnTheBottomSheetClosesItAndOpensTheReader)
{
    TestSupport::loadReadingFonts();
    QWidget host;
    host.resize(420, 800);
    host.show();
    ManualTickerProvider frames;
    StackRouter router(QStringLiteral("/bible"));
    Promise<QList<ConfessionDocumentMatch>> found;
    found.setValue({creedsMatch(QStringLiteral("doc-1"), QStringLiteral("WSC"), QStringLiteral("Westminster Shorter Catechism"),
        {creedsSection(QStringLiteral("Q1"), {creedsProof(QStringLiteral("romans"), 8, 28, std::nullopt, QStringLiteral("Rom. 8:28"))})})});
    auto *tab = new VerseCreedsTab(creedsInputs(found.future(), &router));
    PersistentSheetController *sheet = PersistentSheetController::show(&host, tab, {}, &frames);
    // The controller may be deleted while the sheet closes. The QPointer then turns null instead
    // of dangling, so the check after the tap can still read it.
    QPointer<PersistentSheetController> watch(sheet);
    // The sheet's animation moves only when this ticker is advanced, so the opening is played
    // through before a chip is tapped.
    frames.advanceInFrames(400ms);
    TestSupport::pumpEvents();
    ASSERT_EQ(tab->chips().size(), 1);

    TestSupport::tapCentre(tab->chips().first());
    TestSupport::pumpEvents();
    // Either outcome counts as closed, because no frames are advanced after the tap to finish a
    // closing animation.
    EXPECT_TRUE(!watch || watch->isClosing());
    // The path carries the document's id and the query the section's id.
    EXPECT_EQ(router.location(), QStringLiteral("/confessions/doc-1?section=Q1"));
}
