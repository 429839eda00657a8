/*
 * Follows commentary text from string to formatted document to the sheet that explains a clicked
 * term. Helpers read a finished document back as blocks with a note flag, or as the format of one
 * character, so that the tests check what was built. Marked terms are anchors named "gloss:" plus
 * a number, and the prose or its marks turn such a name back into the term. The click test uses a
 * passage from the generated commentary pack and is skipped where the pack gives no text. Several
 * tests also save images of the rendered widgets.
 */
#include "features/commentaries/presentation/widgets/commentary_prose.h"

#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"
#include "models/commentary_compact_index.h"
#include "services/commentary/commentary_text.h"
#include "services/downloads/gunzip.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/sheet_host.h"

#include "../../../../shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The brackets come on top of `inside`, so proseNote(130) is 132 characters long. That is long
// enough for the note to get a block of its own in the tests below.
QString proseNote(qsizetype inside)
{
    return QLatin1Char('[') + QString(inside, QLatin1Char('n')) + QLatin1Char(']');
}

struct ProseBlockView
{
    QString text;
    bool note;
};

// Copies the text and the flag out of each block, so the list can be indexed after its size is
// checked. Whether a block is a note is read from the block itself, not guessed from its brackets.
QList<ProseBlockView> proseBlocks(const QTextDocument &document)
{
    QList<ProseBlockView> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        blocks.append({block.text(), CommentaryNoteBlock::isNote(block)});
    }
    return blocks;
}

// The format of the character at `position` of the document.
QTextCharFormat proseFormatAt(const QTextDocument &document, int position)
{
    // QTextCursor takes a non-const document; the cursor only reads here, so the cast changes
    // nothing. charFormat() describes the character before the cursor, hence the step of one: for
    // position 4 the cursor stands at 5.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Returns an empty string when the pack cannot be opened or has no passage for the verse. The
// caller takes that as a reason to skip, not to fail.
QString tdavidPsalm18Verse1()
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/commentaries/tdavid/index.compact.json.gz"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(parseJsonObject(gunzip(file.readAll())));
    const QList<CommentaryCompactEntry> passages = index.passages(QStringLiteral("Psalms"), 18, 1);
    return passages.isEmpty() ? QString() : sanitizeCommentaryText(passages.first().text);
}

// Presses and releases on the viewport of `prose` over the first occurrence of `word`.
bool clickProseWord(CommentaryProse &prose, const QString &word)
{
    // find() ignores case by default and returns a null cursor when the word does not occur.
    const QTextCursor found = prose.document()->find(word);
    if (found.isNull()) {
        return false;
    }
    QTextCursor middle = found;
    // One character into the word, for "LXX" between the L and the first X, so that the click
    // falls inside the anchor and not on its edge.
    middle.setPosition(found.selectionStart() + 1);
    prose.setTextCursor(middle);
    prose.ensureCursorVisible();
    // cursorRect() is in viewport coordinates and moves with scrolling, so it is measured after
    // ensureCursorVisible(), and the mouse events go to the viewport and not to the widget.
    const QPointF at = prose.cursorRect(middle).center();
    TestSupport::sendMouse(prose.viewport(), QEvent::MouseButtonPress, at);
    TestSupport::sendMouse(prose.viewport(), QEvent::MouseButtonRelease, at);
    return true;
}

} // namespace

TEST(CommentaryProseUiTest, SpansPutNotesInBlocksOfTheirOwn)
{
    const QString note = proseNote(130);
    QTextDocument document;
    QTextCursor cursor(&document);
    CommentaryGlossMarks marks;
    QTextCharFormat base;
    commentaryProseSpans(cursor, QStringLiteral("The LXX reads. ") + note + QStringLiteral(" So the LXX."), marks, base, 15.0);
    const QList<ProseBlockView> blocks = proseBlocks(document);
    ASSERT_EQ(blocks.size(), 3);
    // The spaces on both sides of the note are gone: the block break replaces them.
    EXPECT_EQ(blocks[0].text, QStringLiteral("The LXX reads."));
    EXPECT_FALSE(blocks[0].note);
    EXPECT_EQ(blocks[1].text, note);
    EXPECT_TRUE(blocks[1].note);
    EXPECT_EQ(blocks[2].text, QStringLiteral("So the LXX."));
    EXPECT_FALSE(blocks[2].note);
    const QTextBlock noteBlock = document.begin().next();
    EXPECT_EQ(noteBlock.blockFormat().leftMargin(), CommentaryNoteBlock::kIndent);
    EXPECT_EQ(noteBlock.blockFormat().topMargin(), 6.0);
    // Half a pixel below the note size passed in: 15.0 - 0.5 = 14.5.
    EXPECT_NEAR(fontPxOf(proseFormatAt(document, noteBlock.position()).font()), 14.5, 0.01);
    EXPECT_EQ(proseFormatAt(document, noteBlock.position()).foreground().color(), toQColor(AppColors::textSecondary()));
    // The first LXX is the gloss; the one after the note is plain.
    const QTextCharFormat first = proseFormatAt(document, 4);
    // Position 4 is the L of "LXX", right after "The ".
    EXPECT_TRUE(first.isAnchor());
    EXPECT_EQ(first.anchorHref(), QStringLiteral("gloss:0"));
    EXPECT_EQ(first.underlineStyle(), QTextCharFormat::DotLine);
    // In "So the LXX." the L stands at offset 7. It has no anchor because the term was already
    // marked before the note: a repeated term is marked once, even across blocks.
    EXPECT_FALSE(proseFormatAt(document, document.lastBlock().position() + 7).isAnchor());
    EXPECT_EQ(marks.termForAnchor(QStringLiteral("gloss:0")), QStringLiteral("LXX"));

    // A single long note: the block alone, with no breaks around it; 14 less 0.5 without
    // a note style.
    QTextDocument alone;
    QTextCursor aloneCursor(&alone);
    CommentaryGlossMarks aloneMarks;
    // The blanks before the note and the newline after it must not leave empty blocks behind.
    commentaryProseSpans(aloneCursor, QStringLiteral("  ") + note + QStringLiteral("\n"), aloneMarks, base);
    ASSERT_EQ(proseBlocks(alone).size(), 1);
    EXPECT_TRUE(proseBlocks(alone)[0].note);
    EXPECT_NEAR(fontPxOf(proseFormatAt(alone, 0).font()), 13.5, 0.01);
}

TEST(CommentaryProseUiTest, MarkupShowsAsText)
{
    CommentaryProse prose(QStringLiteral("<img src='file:///etc/hostname'> viz. <a href=\"x\">link</a>"));
    EXPECT_EQ(prose.document()->toPlainText(), QStringLiteral("<img src='file:///etc/hostname'> viz. <a href=\"x\">link</a>"));
    // The prose is a single block of plain text, so an index into the string is also a position in
    // the document.
    const int viz = int(prose.document()->toPlainText().indexOf(QStringLiteral("viz.")));
    EXPECT_TRUE(proseFormatAt(*prose.document(), viz).isAnchor());
    EXPECT_EQ(proseFormatAt(*prose.document(), viz).underlineStyle(), QTextCharFormat::DotLine);
    // Position 1 is the "i" of "<img": the tag is ordinary text, while the term between the two
    // tags is still marked.
    EXPECT_FALSE(proseFormatAt(*prose.document(), 1).isAnchor());
    // With no image format in the document, the src of the tag is never something to load.
    for (const QTextFormat &format : prose.document()->allFormats()) {
        EXPECT_FALSE(format.isImageFormat());
    }
}

TEST(CommentaryProseUiTest, ABuildForgetsTheAnchorsOfTheLast)
{
    CommentaryProse prose(QStringLiteral("the LXX and viz."));
    // Numbers follow the order in the text: LXX is gloss:0 and viz. is gloss:1.
    EXPECT_EQ(prose.termForAnchor(QStringLiteral("gloss:1")), QStringLiteral("viz."));
    prose.setText(QStringLiteral("only LXX here"));
    EXPECT_EQ(prose.termForAnchor(QStringLiteral("gloss:0")), QStringLiteral("LXX"));
    // The new text marks one term, so numbering started again at 0 and the old gloss:1 has no
    // entry. A name without a number, or of another kind, also gives nullopt and not some term.
    EXPECT_EQ(prose.termForAnchor(QStringLiteral("gloss:1")), std::nullopt);
    EXPECT_EQ(prose.termForAnchor(QStringLiteral("gloss:x")), std::nullopt);
    EXPECT_EQ(prose.termForAnchor(QStringLiteral("https://example.org")), std::nullopt);
}

TEST(CommentaryProseUiTest, ClickingATermOpensItsSheet)
{
    const QString text = tdavidPsalm18Verse1();
    if (text.isEmpty()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    TestSupport::loadReadingFonts();
    NavigatorWindow root(QSize(480, 720));
    // The page becomes the parent and deletes the prose, so the raw pointer is not deleted here.
    auto *prose = new CommentaryProse(text, {}, root.page);
    prose->setGeometry(0, 0, 480, 720);
    prose->show();
    TestSupport::pumpFrame();
    ASSERT_TRUE(prose->document()->toPlainText().contains(QStringLiteral("LXX")));
    // The entry's marked terms, each once (it has no "viz.").
    QStringList marked;
    // An unknown number gives nullopt, which ends the loop. This relies on the numbers running
    // from 0 without gaps.
    for (int i = 0; prose->termForAnchor(QStringLiteral("gloss:%1").arg(i)); ++i) {
        marked.append(*prose->termForAnchor(QStringLiteral("gloss:%1").arg(i)));
    }
    EXPECT_EQ(marked, (QStringList{QStringLiteral("Heb."), QStringLiteral("in loc."), QStringLiteral("LXX"), QStringLiteral("q.d.")}));
    // Grab the page where the two marked terms are.
    QTextCursor lxx = prose->document()->find(QStringLiteral("LXX"));
    prose->setTextCursor(lxx);
    prose->ensureCursorVisible();
    TestSupport::saveGrab(TestSupport::renderWidget(prose), QStringLiteral("commentary-prose-tdavid-18-1"));

    ASSERT_TRUE(clickProseWord(*prose, QStringLiteral("LXX")));
    TestSupport::pumpFrame();
    // qobject_cast gives null if the top route is some other kind, so a click that opened nothing
    // fails at the assertion below.
    auto *route = qobject_cast<SheetRoute *>(root.top());
    ASSERT_NE(route, nullptr);
    // Runs the window's frames for 400 ms so that the sheet is examined and grabbed after its
    // entrance, not at the start of it.
    root.frames.advanceInFrames(std::chrono::milliseconds(400));
    auto *sheet = route->panel()->findChild<CommentaryGlossSheet *>();
    ASSERT_NE(sheet, nullptr);
    QStringList texts;
    for (QLabel *label : sheet->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    // Compares the order as well as the wording: the term, its short meaning, the explanation and
    // the closing note.
    EXPECT_EQ(texts,
        (QStringList{QStringLiteral("LXX"), QStringLiteral("the Septuagint"),
            QStringLiteral("the ancient Greek translation of the Old Testament"), CommentaryGlossSheet::closingNote()}));
    EXPECT_EQ(route->shape().radius, 24.0);
    // 115 of 255, a barrier about 45 percent opaque.
    EXPECT_EQ(route->options().barrierColor.alpha(), 115);
    TestSupport::saveGrab(root.navigator.grab().toImage(), QStringLiteral("commentary-gloss-sheet-lxx"));
    // Only xcb has a real X11 screen to capture. The condition of the wait never holds, so it uses
    // up its full 300 ms.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Let the display show the risen sheet first.
        TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(300));
        TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("commentary-gloss-sheet-lxx"));
    }
}

TEST(CommentaryProseUiTest, UnknownTermOpensNothing)
{
    NavigatorWindow root(QSize(480, 720));
    Route *before = root.top();
    // The task is run to its end before the routes are compared; the same pointer on top means
    // that no sheet was pushed.
    TestSupport::runTask(showCommentaryGlossSheet(root.page, QStringLiteral("e.g.")));
    EXPECT_EQ(root.top(), before);
}

TEST(CommentaryProseUiTest, NoteBlockGrabs)
{
    TestSupport::loadReadingFonts();
    const QString text = QStringLiteral("He that dwelleth, viz. the godly man, shall abide. [Note by the editor: ")
        + QStringLiteral("the older editions read this verse otherwise, and the Heb. word here is rendered by some as a shelter ")
        + QStringLiteral("rather than a secret place; see Ps. xxxi. 20 and Ps. xxvii. 5.] So the Vulg. also, &c.");
    // The empty name stands for the initial palette, which is why applyPalette is skipped for it.
    // The other palettes are applied before the widgets are built, so colours read while building
    // belong to the palette named in the grab.
    for (const char *palette : {"", "midnight", "light"}) {
        if (*palette) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        }
        TestSupport::PalettePage page;
        page.resize(420, 360);
        auto *prose = new CommentaryProse(text, {}, &page);
        // A margin of 16 on each side of the 420 by 360 page: 420 - 32 = 388 and 360 - 32 = 328.
        prose->setGeometry(16, 16, 388, 328);
        page.show();
        TestSupport::pumpFrame();
        const QList<ProseBlockView> blocks = proseBlocks(*prose->document());
        ASSERT_EQ(blocks.size(), 3);
        EXPECT_TRUE(blocks[1].note);
        // References are rewritten inside notes too: xxxi. 20 becomes 31:20 and xxvii. 5 becomes
        // 27:5.
        EXPECT_TRUE(blocks[1].text.endsWith(QStringLiteral("see Ps. 31:20 and Ps. 27:5.]")));
        TestSupport::saveGrab(TestSupport::renderWidget(&page),
            QStringLiteral("commentary-prose-note-%1").arg(*palette ? QString::fromLatin1(palette) : QStringLiteral("default")));
        // The palette is shared by the whole process. Without this the next pass, or a later test,
        // would start with the colours of this one.
        AppColors::resetToInitial();
    }
}
