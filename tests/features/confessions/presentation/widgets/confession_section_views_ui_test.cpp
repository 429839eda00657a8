// The painted section views of the confession reader: the section card, the lined body,
// the full text with its headings and drop capital, the proof-text sheet and the related
// strip, over small fixtures and the generated documents.

#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "features/confessions/presentation/widgets/confession_related.h"
#include "features/confessions/presentation/widgets/confession_rows_view.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"

#include "features/confessions/domain/confession_proof_preview.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"

#include "shared/widgets/font_px.h"

#include "offline_confession_library.h"
#include "scripted_bible_text.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The label is the id in capitals, so "wcf-1-1" is labelled "WCF-1-1" and "a" is labelled "A". The
// chapter is fixed at 1.
ConfessionSection viewSection(const QString &id, const QString &text, const QString &title = {})
{
    ConfessionSection section;
    section.id = id;
    section.chapter = 1;
    section.label = id.toUpper();
    section.title = title;
    section.text = text;
    return section;
}

// Refers to Romans 1 at the given verse. The citation is free text that is not derived from the
// verse, so callers keep the two in step, or pass something else on purpose, as the plain text
// test does.
ConfessionProofText viewProof(const QString &citation, int verse)
{
    ConfessionProofText proof;
    proof.book = QStringLiteral("Romans");
    proof.bookId = QStringLiteral("romans");
    proof.chapterStart = 1;
    proof.verseStart = verse;
    proof.citation = citation;
    return proof;
}

// Tallies what a card reports. The callbacks made by cardSpec hold references to it, so it must be
// declared before the card and outlive it.
struct CardCalls
{
    int taps = 0;
    int shares = 0;
    int copies = 0;
    int bookmarks = 0;
    QStringList proofs;
};

// Takes a pointer because a coroutine copies its parameters into its own frame: the pointer stays
// good even if the lambda that started the task is gone. The counter itself must still exist when
// the body runs.
Task<> countBookmark(int *count)
{
    ++*count;
    co_return;
}

// Wires the card's callbacks to the tallies. The bookmark callback returns a task, unlike the
// others, so tests wait for its count instead of reading it straight after the click.
ConfessionSectionCardSpec cardSpec(ConfessionSection section, CardCalls &calls)
{
    ConfessionSectionCardSpec spec;
    spec.section = std::move(section);
    spec.fontSize = 17;
    spec.onTap = [&calls] { ++calls.taps; };
    spec.onShare = [&calls] { ++calls.shares; };
    spec.onCopy = [&calls] { ++calls.copies; };
    spec.onToggleBookmark = [&calls] { return countBookmark(&calls.bookmarks); };
    spec.onProofText = [&calls](const ConfessionProofText &proof) { calls.proofs << proof.citation; };
    return spec;
}

// A rows view of one row, shown at a width.
struct ShownRows
{
    explicit ShownRows(std::unique_ptr<ReaderRow> row, int width = 700)
    {
        // The list holds unique pointers, so it is filled with push_back and moved into the view,
        // which owns the row from then on.
        PaintedRowList::Rows rows;
        rows.push_back(std::move(row));
        view.setRows(std::move(rows));
        // The height is asked for after the rows are set, since it depends on them. Tests read
        // rectangles and click only after this sizing.
        view.resize(width, view.heightForWidth(width));
        view.show();
    }
    template<typename Row>
    Row *first() const
    {
        // Unchecked cast: the caller must name the type it passed to the constructor. The pointer
        // is borrowed from the view.
        return static_cast<Row *>(view.row(0));
    }
    // Takes view coordinates. Tests pass the row's own rectangles unchanged, which works because
    // the single row starts at the view's origin.
    void click(QPointF at) { QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at.toPoint()); }

    ConfessionRowsView view;
};

TEST(ConfessionSectionViews, CardActionsAndChipsAnswerOnceEach)
{
    ConfessionSection section = viewSection("wcf-1-1", "Although the light of nature, and the works of creation.", "Of the Holy Scripture");
    // Three proofs but two distinct citations: the third repeats the first, so chip 1 is Rom.
    // 1:20.
    section.proofTexts = {viewProof("Rom. 1:19", 19), viewProof("Rom. 1:20", 20), viewProof("Rom. 1:19", 19)};
    CardCalls calls;
    ShownRows shown(std::make_unique<ConfessionSectionCard>(cardSpec(section, calls)));
    auto *card = shown.first<ConfessionSectionCard>();

    // Duplicate citations show once, the first kept.
    ASSERT_EQ(card->chipRects().size(), 2);
    const QRectF actions = card->actionsRect();
    // Share, copy and bookmark split the strip evenly from left to right. The clicks land at a
    // half, one and a half and two and a half thirds: for a strip 300 wide that is 50, 150 and 250
    // from its left edge.
    const double third = actions.width() / 3;
    shown.click(QPointF(actions.left() + third / 2, actions.center().y()));
    shown.click(QPointF(actions.left() + third * 1.5, actions.center().y()));
    shown.click(QPointF(actions.left() + third * 2.5, actions.center().y()));
    // The bookmark runs as a task, so its count may lag behind the click.
    TestSupport::waitFor([&] { return calls.bookmarks == 1; });
    EXPECT_EQ(calls.shares, 1);
    EXPECT_EQ(calls.copies, 1);
    EXPECT_EQ(calls.bookmarks, 1);
    // A click on an action must not count as a tap on the card as well.
    EXPECT_EQ(calls.taps, 0);

    shown.click(card->chipRects().at(1).center());
    EXPECT_EQ(calls.proofs, QStringList{"Rom. 1:20"});
    // Aims just right of and above the body text, which is still inside the card but outside the
    // text, chips and actions, so the card itself gets the tap.
    shown.click(QPointF(card->bodyRect().right() + 6, card->bodyRect().top() - 4));
    EXPECT_EQ(calls.taps, 1);
}

TEST(ConfessionSectionViews, AChipTapOpensTheProofTextSheetOverTheReader)
{
    NavigatorWindow root;
    ConfessionSection section = viewSection("wcf-1-1", "Although the light of nature.");
    section.proofTexts = {viewProof("Rom. 1:19", 19)};
    ConfessionSectionCardSpec spec;
    spec.section = section;
    // Zero stands for a size not chosen yet. The defaults step must replace it, and must also
    // supply the proof-text action, which this spec leaves unset.
    spec.fontSize = 0;
    spec = withConfessionReaderDefaults(spec, root.page);
    EXPECT_GE(spec.fontSize, 12);
    auto *view = new ConfessionRowsView(root.page);
    PaintedRowList::Rows rows;
    rows.push_back(std::make_unique<ConfessionSectionCard>(spec));
    view->setRows(std::move(rows));
    view->resize(600, view->heightForWidth(600));
    view->show();
    auto *card = static_cast<ConfessionSectionCard *>(view->row(0));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, card->chipRects().first().center().toPoint());
    TestSupport::pumpFrame();
    // Both checks are needed: the first says that some sheet is open over the page, the second
    // that it is the proof-text sheet. The sheet is searched for under the navigator, not under
    // the page.
    EXPECT_TRUE(SheetHost::isSheetOpen(root.page));
    EXPECT_NE(root.navigator.findChild<ConfessionProofTextPreviewSheet *>(), nullptr);
}

TEST(ConfessionSectionViews, DocumentTextsAreShownAsPlainText)
{
    // Installed and fetched documents come from outside: markup in them is text.
    const QString marked = QStringLiteral("<b>Bold</b> &amp; <a href='x'>link</a>");
    // The body must keep the markup character for character, with no tags removed and no &amp;
    // decoded.
    const ConfessionSectionBody body = ConfessionSectionBody::forSection(viewSection("a", marked), false, 17, QString());
    EXPECT_EQ(body.text(), marked);
    ScriptedBibleText bible;
    // The marked string is passed as the citation, so it reaches the sheet's labels without any
    // Bible text being loaded.
    ConfessionProofTextPreviewSheet sheet(viewProof(marked, 19), "kjv", bible, {});
    bool found = false;
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->text() == marked) {
            found = true;
            // A QLabel left on its default format guesses and would render this string as rich
            // text, so the format has to be set explicitly.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    // Without this the loop could pass by finding no matching label at all.
    EXPECT_TRUE(found);
}

TEST(ConfessionSectionViews, DraggingOverTheBodySelectsAndCtrlCCopies)
{
    CardCalls calls;
    const QString text = QStringLiteral("Although the light of nature, and the works of creation and providence.");
    ShownRows shown(std::make_unique<ConfessionSectionCard>(cardSpec(viewSection("wcf-1-1", text), calls)));
    auto *card = shown.first<ConfessionSectionCard>();
    const QRectF body = card->bodyRect();
    // Both points are 8 pixels below the top of the body, within its first line, and the drag runs
    // from the left edge to a third of the width. The selection is thus a beginning of the text,
    // whose exact length depends on the font.
    const QPoint from = (body.topLeft() + QPointF(1, 8)).toPoint();
    const QPoint to = (body.topLeft() + QPointF(body.width() / 3, 8)).toPoint();
    QTest::mousePress(&shown.view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&shown.view, to);
    QTest::mouseRelease(&shown.view, Qt::LeftButton, Qt::NoModifier, to);
    const QString selected = shown.view.selectedText();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_TRUE(text.startsWith(selected)) << selected.toStdString();
    // Press and release on the body would look like a tap; having dragged in between must stop it
    // from being reported as one.
    EXPECT_EQ(calls.taps, 0);

    // Emptied first so that text left from earlier cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(&shown.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), selected);
}

TEST(ConfessionSectionViews, TheCardFrameHoldsItsStateAndTheHeaderDropsARepeatedTitle)
{
    CardCalls calls;
    // The section title and the first chapter title below are both "Of God", which is the repeat
    // the header should drop.
    ConfessionSectionCardSpec spec = cardSpec(viewSection("a", "Text.", "Of God"), calls);
    spec.chapterLabel = QStringLiteral("Chapter 2");
    spec.chapterTitle = QStringLiteral("Of God");
    // The three cards are built from one spec that is changed between them, so the height checks
    // also depend on a card keeping the spec as it was when built.
    ConfessionSectionCard repeated(spec);
    spec.chapterTitle = QStringLiteral("Of God, and of the Holy Trinity");
    ConfessionSectionCard different(spec);
    spec.hideTitle = true;
    ConfessionSectionCard hidden(spec);
    // The repeated chapter title and the hidden section title each take a line less.
    EXPECT_LT(repeated.layout(600), different.layout(600));
    // Compared with the card that differs by hideTitle alone; both have the long chapter title.
    EXPECT_LT(hidden.layout(600), different.layout(600));
    EXPECT_TRUE(repeated.chipRects().isEmpty());

    QStringList texts;
    for (const RowAccessibleNode &node : different.accessibleNodes())
        texts << node.text;
    // The reading order: chapter label, section label, section title, text, then the three
    // actions. The longer chapter title is drawn but is not among these nodes.
    EXPECT_EQ(texts, (QStringList{"Chapter 2", "A", "Of God", "Text.", "Share", "Copy", "Save"}));
    // Changes the card in place; the nodes are read again afterwards because the earlier list is a
    // snapshot.
    different.setBookmarked(true);
    EXPECT_EQ(different.accessibleNodes().last().text, QStringLiteral("Saved"));
}

TEST(ConfessionSectionViews, ALinedBodyStylesItsRolesAndPartsLinesByHalfALine)
{
    ConfessionSection section = viewSection("collect", "Let us pray.\nAnswer. Almighty God\nAmen.");
    // One letter per line of the text, in order.
    section.lineRoles = QStringLiteral("rtn");
    const ConfessionSectionBody lined = ConfessionSectionBody::forSection(section, false, 20, QString());
    ASSERT_TRUE(lined.isLined());
    // Line breaks are doubled, which puts an empty line between the parts. That shifts positions:
    // "Let us pray." fills 0 to 11, the breaks are 12 and 13, "Answer. " starts at 14 and
    // "Almighty" at 22.
    EXPECT_EQ(lined.text(), QStringLiteral("Let us pray.\n\nAnswer. Almighty God\n\nAmen."));
    // Finds the format that applies at a character position. Ranges include their start and
    // exclude their end, and a position outside all of them gets a default format.
    const auto formatAt = [&](int position) {
        for (const QTextLayout::FormatRange &range : lined.formats()) {
            if (position >= range.start && position < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    EXPECT_TRUE(formatAt(0).font().italic());
    // 18.8 is 0.94 of the body size of 20; the tolerance allows for rounding in the font size.
    EXPECT_NEAR(fontPxOf(formatAt(0).font()), 18.8, 0.6);
    EXPECT_NEAR(fontPxOf(formatAt(13).font()), 10, 0.6); // the gap
    EXPECT_TRUE(formatAt(14).font().italic()); // "Answer. " in the rubric style
    EXPECT_FALSE(formatAt(23).font().italic()); // "Almighty"

    // A separate body is made because lined is const and layout needs one it can change. The
    // expected height is 3 * 30 + 2 * 10 = 110. The width of 1000 is ample for these short lines,
    // so none of them wraps.
    ConfessionSectionBody body = ConfessionSectionBody::forSection(section, false, 20, QString());
    // Three lines of 1.5 × 20 and two half-line gaps of 0.5 × 20.
    EXPECT_NEAR(body.layout(1000), 3 * 30 + 2 * 10, 3);

    // Two roles for three lines do not match up, so the body falls back to plain text instead of
    // guessing which line lacks a role.
    section.lineRoles = QStringLiteral("rt");
    EXPECT_FALSE(ConfessionSectionBody::forSection(section, false, 20, QString()).isLined());
}

// One chapter with three short sections, s1 to s3. The kind is left to the caller because the
// creed test depends on it for the drop capital.
ConfessionDocument fullTextDocument(const QString &kind)
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("doc");
    document.meta.kind = kind;
    ConfessionChapter chapter;
    chapter.number = 1;
    chapter.label = QStringLiteral("Chapter 1");
    chapter.title = QStringLiteral("Of God");
    chapter.sections
        = {viewSection("s1", "We believe in one God."), viewSection("s2", "And in one Lord."), viewSection("s3", "And in the Holy Ghost.")};
    document.chapters = {chapter};
    return document;
}

TEST(ConfessionSectionViews, TheFullTextMovesOnlyTheTwoPillsWhenTheNarrationMoves)
{
    ConfessionFullTextInputs inputs;
    inputs.document = fullTextDocument("confession");
    inputs.sections = inputs.document.sections();
    inputs.activeAudioSectionId = QStringLiteral("s1");
    QStringList tapped;
    inputs.onHeadingTap = [&](const ConfessionSection &section) { tapped << section.id; };
    // full goes on updating the rows after handing them to the view, as the pill checks below
    // show. It is declared first, so the view and its rows are destroyed before it.
    ConfessionFullTextView full(inputs);
    ConfessionRowsView view;
    view.setRows(full.buildRows());
    view.resize(800, view.heightForWidth(800));
    view.show();

    // layoutPasses is a count shared by all section bodies, so nothing else may lay out text
    // between taking it and comparing it. It is read after the first layout, which is bound to add
    // to it.
    const int passes = ConfessionSectionBody::layoutPasses();
    const int rowLayouts = view.rowLayouts();
    full.setActiveAudioSectionId(QStringLiteral("s2"));
    // Asks for the height at the same width again, which would lay out the rows afresh if the pill
    // change had marked them as stale.
    view.resize(800, view.heightForWidth(800));
    EXPECT_EQ(ConfessionSectionBody::layoutPasses(), passes);
    EXPECT_EQ(view.rowLayouts(), rowLayouts);
    const auto active = [&](int index) { return static_cast<ConfessionFullTextBlockRow *>(view.row(index))->audioPill()->isAudioActive(); };
    EXPECT_FALSE(active(0));
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(2));

    auto *second = static_cast<ConfessionFullTextBlockRow *>(view.row(1));
    // headingRect is relative to its row, so the row's position in the view is added. This matters
    // here because row 1 does not start at the top.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, (view.rowRect(1).topLeft() + second->headingRect().center()).toPoint());
    EXPECT_EQ(tapped, QStringList{"s2"});
    const QRectF actions = second->actionsRect();
    // toolTipAt takes row coordinates, unlike the mouse click above. Four pixels in from the left
    // lies on the first action.
    EXPECT_EQ(second->toolTipAt(QPointF(actions.left() + 4, actions.center().y()))->text, QStringLiteral("Share"));
    EXPECT_TRUE(second->actions().isCompact());

    // Cards move their pill alone as well.
    CardCalls calls;
    ConfessionSectionCard card(cardSpec(viewSection("a", "Text."), calls));
    // The first layout has to happen before the count is taken, so that the second one, at the
    // same width, should have nothing left to do.
    card.layout(600);
    const int cardPasses = ConfessionSectionBody::layoutPasses();
    card.setAudioActive(true);
    card.layout(600);
    EXPECT_EQ(ConfessionSectionBody::layoutPasses(), cardPasses);
}

TEST(ConfessionSectionViews, ACreedOpensWithADropCapitalOnTheFirstLine)
{
    ConfessionFullTextInputs inputs;
    inputs.document = fullTextDocument("creed");
    // Drops s1, so the list starts with "And in one Lord." The capital must go to the first
    // section shown, not the first of the document.
    inputs.sections = inputs.document.sections().mid(1);
    ConfessionFullTextView full(inputs);
    ASSERT_EQ(full.blocks().size(), 2);
    // buildRow hands over ownership, so first must stay alive as long as block is used.
    auto first = full.buildRow(0);
    auto *block = static_cast<ConfessionFullTextBlockRow *>(first.get());
    ASSERT_TRUE(block->body().hasDropCapital());
    const QTextCharFormat capital = block->body().formats().first().format;
    // The range covers a single letter, the "A" of "And".
    EXPECT_EQ(block->body().formats().first().length, 1);
    // The inputs set no font size, so the default of 17 applies: 3.4 * 17 = 57.8.
    EXPECT_NEAR(fontPxOf(capital.font()), 3.4 * 17, 1);
    EXPECT_EQ(capital.foreground().color(), QColor(0xE7, 0xB8, 0x4B));
    EXPECT_EQ(capital.font().weight(), QFont::DemiBold);
    // The first line is as tall as the capital.
    ConfessionSectionBody plain = ConfessionSectionBody::forSection(inputs.sections.first(), false, 17, QString());
    EXPECT_GT(block->layout(800), plain.layout(800) + 17);
    EXPECT_FALSE(static_cast<ConfessionFullTextBlockRow *>(full.buildRow(1).get())->body().hasDropCapital());
}

TEST(ConfessionSectionViews, TheProofSheetShowsTheVerseOrItsMessageAndAlwaysOpensTheBible)
{
    ScriptedBibleText bible;
    // The key is translation, book id and chapter joined by colons, matching the "kjv" passed
    // below and the romans, 1 of viewProof. The value maps verse numbers to text.
    bible.chapters.insert("kjv:romans:1", {{19, "Because that which may be known of God is manifest in them"}});
    int opened = 0;
    ConfessionProofTextPreviewSheet sheet(viewProof("Rom. 1:19", 19), "kjv", bible, [&] { ++opened; });
    // The verse is loaded asynchronously, so the preview is read once loading has ended.
    TestSupport::waitFor([&] { return !sheet.isLoading(); });
    EXPECT_EQ(sheet.previewText(), QStringLiteral("Because that which may be known of God is manifest in them"));
    // No numbering line appears when the translation numbers the passage as the citation does.
    EXPECT_EQ(sheet.numberingLine(), nullptr);

    // Nothing is scripted for this translation, so the load fails and the sheet shows its message
    // in place of the verse.
    ConfessionProofTextPreviewSheet failing(viewProof("Rom. 1:20", 20), "nosuch", bible, [&] { ++opened; });
    TestSupport::waitFor([&] { return !failing.isLoading(); });
    EXPECT_EQ(failing.previewText(), ConfessionProofPreview::kLoadFailed);
    static_cast<QAbstractButton *>(failing.openButton())->click();
    // The first sheet's button was not clicked, so the one count comes from the failed sheet: the
    // way to the Bible stays open without a preview.
    EXPECT_EQ(opened, 1);

    ConfessionProofText psalm = viewProof("Psalm 23:1", 1);
    // viewProof fills in Romans 1, so the book id and chapter are replaced. The book name stays
    // "Romans", yet the expected line speaks of a Psalm, so it cannot come from that name.
    psalm.bookId = QStringLiteral("psalms");
    psalm.chapterStart = 23;
    // The numbering line is checked without waiting for the load: it does not depend on the verse
    // text.
    ConfessionProofTextPreviewSheet mapped(psalm, "vulgate", bible, {});
    ASSERT_NE(mapped.numberingLine(), nullptr);
    EXPECT_EQ(mapped.numberingLine()->text(), QStringLiteral("Latin Vulgate (Clementine) numbers this Psalm 22:1"));
}

TEST(ConfessionSectionViews, TheRelatedStripOpensOrComparesOnlyFromItsButtons)
{
    QList<ConfessionDocument> documents;
    for (const char *id : {"heidelberg-catechism", "belgic-confession", "canons-of-dort"}) {
        ConfessionDocument document;
        document.meta.id = QString::fromUtf8(id);
        document.meta.title = QString::fromUtf8(id);
        documents.append(document);
    }
    QStringList calls;
    ConfessionRelatedConfessions strip(
        documents, [&](const ConfessionDocument &d) { calls << "open " + d.meta.id; },
        [&](const ConfessionDocument &d) { calls << "compare " + d.meta.id; });
    ASSERT_EQ(strip.compareButtons().size(), 3);
    // The buttons follow the order of the documents: compare button 1 is the Belgic Confession and
    // open button 2 the Canons of Dort. Different indexes show that each button carries its own
    // document.
    strip.compareButtons()[1]->click();
    strip.openButtons()[2]->click();
    EXPECT_EQ(calls, (QStringList{"compare belgic-confession", "open canons-of-dort"}));

    ConfessionRelatedConfessions empty({}, {}, {});
    // An empty strip takes up no height, so it leaves no gap in a layout.
    EXPECT_EQ(empty.sizeHint().height(), 0);
    // The builder returns null during a search, and in the next line when no section is given. The
    // third call has a section and no query, and gets a widget that the test must own.
    EXPECT_EQ(buildConfessionReaderRelated({}, {}, QStringLiteral("grace"), documents, viewSection("a", "x")), nullptr);
    EXPECT_EQ(buildConfessionReaderRelated({}, {}, QString(), documents, std::nullopt), nullptr);
    std::unique_ptr<QWidget> related(buildConfessionReaderRelated({}, {}, QString(), documents, viewSection("a", "x")));
    EXPECT_NE(related, nullptr);
}

TEST(ConfessionSectionViews, TheGeneratedDocumentsShowTheirProofsLinesAndCreedOpening)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);
    const ConfessionDocument wcf = runTask(offline.library.loadDocument("westminster-confession"));
    const ConfessionDocument bcp = runTask(offline.library.loadDocument("bcp-1662-collects"));
    const ConfessionDocument nicene = runTask(offline.library.loadDocument("nicene-creed"));

    CardCalls calls;
    ConfessionSectionCard card(cardSpec(wcf.sections().first(), calls));
    // Layout comes before the chip rectangles are read, because they are placed for a given width.
    card.layout(700);
    EXPECT_FALSE(card.chipRects().isEmpty());
    int lined = 0;
    // Counts the sections whose roles match their lines. The test asks for at least one, so it
    // does not depend on how many collects the generated file marks up.
    for (const ConfessionSection &collect : bcp.sections())
        lined += ConfessionSectionBody::forSection(collect, false, 17, QString()).isLined() ? 1 : 0;
    EXPECT_GT(lined, 0);

    ConfessionFullTextInputs inputs;
    inputs.document = nicene;
    inputs.sections = nicene.sections();
    ConfessionFullTextView full(inputs);
    ASSERT_FALSE(full.blocks().isEmpty());
    EXPECT_TRUE(full.blocks().first().dropCapital);
}

// Grabs of the views over the generated documents at the desktop and phone widths, for
// looking at them (grabs/confession-*.png beside the test program).
TEST(ConfessionSectionViews, GrabsOfTheGeneratedDocuments)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);
    const ConfessionDocument wcf = runTask(offline.library.loadDocument("westminster-confession"));
    const ConfessionDocument bcp = runTask(offline.library.loadDocument("bcp-1662-collects"));
    const ConfessionDocument nicene = runTask(offline.library.loadDocument("nicene-creed"));
    // Lays the rows out at the given width and saves the picture. The view is local, so the rows
    // moved into it are gone after the call and each grab needs newly built ones.
    const auto grab = [](PaintedRowList::Rows rows, int width, const QString &name) {
        ConfessionRowsView view;
        view.setSpacing(16);
        view.setRows(std::move(rows));
        view.resize(width, view.heightForWidth(width));
        const QImage image = TestSupport::renderWidget(&view);
        TestSupport::saveGrab(image, name);
        return image;
    };
    // The page widths less their side margins: 1352 for the desktop and 358 for the phone. These
    // results also end the file names.
    for (const int width : {1400 - 48, 390 - 32}) {
        const QString suffix = QStringLiteral("-%1").arg(width);
        ConfessionSectionCardSpec spec;
        spec.section = wcf.sections().at(1);
        spec.chapterLabel = wcf.chapters.first().label;
        spec.chapterTitle = wcf.chapters.first().title;
        // Sets all three states at once, so a single picture shows them combined.
        spec.isSelected = spec.isHighlighted = spec.isBookmarked = true;
        spec.onTap = [] {};
        PaintedRowList::Rows card;
        card.push_back(std::make_unique<ConfessionSectionCard>(spec));
        EXPECT_FALSE(grab(std::move(card), width, "confession-wcf-card" + suffix).isNull());

        // Takes the first collect that has lines. If there is none, the section stays default and
        // the grab shows an empty card.
        ConfessionSectionCardSpec collect;
        for (const ConfessionSection &section : bcp.sections()) {
            if (!section.lines(false).isEmpty()) {
                collect.section = section;
                break;
            }
        }
        PaintedRowList::Rows collectRows;
        collectRows.push_back(std::make_unique<ConfessionSectionCard>(collect));
        grab(std::move(collectRows), width, "confession-bcp-collect" + suffix);

        ConfessionFullTextInputs creed;
        creed.document = nicene;
        creed.sections = nicene.sections();
        // The temporary view lives until the end of the statement, so it is still there while its
        // rows are laid out and drawn.
        grab(ConfessionFullTextView(creed).buildRows(), width, "confession-nicene-full-text" + suffix);

        ConfessionFullTextInputs chapter;
        chapter.document = wcf;
        chapter.sections = wcf.chapters.first().sections;
        grab(ConfessionFullTextView(chapter).buildRows(), width, "confession-wcf-1-full-text" + suffix);
    }
}

} // namespace
