// How a journal note reads as a page: styles, gaps, contents entries, the panel's starting
// mode and what embed cards do.

#include "features/journal/application/journal_read_view_rules.h"

#include <gtest/gtest.h>

namespace {

// A text line with one unstyled span. The block stays unset, which is what marks the item as text
// and not an embed.
NoteReaderItem readLine(NoteReaderLineKind kind, const QString &text)
{
    return NoteReaderItem{.kind = kind, .spans = {NoteReaderSpan{.text = text}}, .block = std::nullopt};
}

// An embed item: the block is set and the spans are empty. The paragraph kind is only a filler, as
// the gap check expects 12 after an embed and 14 after a true paragraph.
NoteReaderItem readEmbed(NoteEmbedSource source, const QString &label)
{
    return NoteReaderItem{.kind = NoteReaderLineKind::paragraph, .spans = {}, .block = NoteBlock::embed(source, Json::object(), label, {})};
}

} // namespace

TEST(JournalReadViewRules, StylesAndGaps)
{
    // The expected styles are filled in by position, so the order of the struct's members matters
    // here. Body and caption differ only in the first value, as do heading and title.
    EXPECT_EQ(journalReadTextStyle(JournalReadTextRole::body), (JournalReadTextStyle{1.0, std::nullopt, 1.6, false}));
    EXPECT_EQ(journalReadTextStyle(JournalReadTextRole::heading), (JournalReadTextStyle{1.12, 700, 1.35, true}));
    EXPECT_EQ(journalReadTextStyle(JournalReadTextRole::title), (JournalReadTextStyle{1.32, 700, 1.35, true}));
    EXPECT_EQ(journalReadTextStyle(JournalReadTextRole::caption), (JournalReadTextStyle{0.95, std::nullopt, 1.6, false}));

    const QList<NoteReaderItem> items = {
        readLine(NoteReaderLineKind::heading, QStringLiteral("Born again")),
        readLine(NoteReaderLineKind::paragraph, QStringLiteral("Text")),
        readEmbed(NoteEmbedSource::bible, QStringLiteral("John 3:3 (KJV)")),
        readLine(NoteReaderLineKind::bullet, QStringLiteral("Point")),
        readLine(NoteReaderLineKind::heading, QStringLiteral("Wind")),
    };
    // The role depends on place as well as kind: a heading at index 0 is the title, while the one
    // at index 4 stays a heading.
    EXPECT_EQ(journalReadItemRole(items, 0), JournalReadTextRole::title);
    EXPECT_EQ(journalReadItemRole(items, 1), JournalReadTextRole::body);
    EXPECT_EQ(journalReadItemRole(items, 4), JournalReadTextRole::heading);
    // One gap per item above, in the same order: heading, paragraph, embed, bullet, heading. The
    // opening heading gets 10 like the later one, although its role is title.
    const int gaps[] = {10, 14, 12, 7, 10};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(journalReadGapAfter(items.at(i)), gaps[i]) << i;
}

TEST(JournalReadViewRules, AnchorsAreHeadingsAndBibleEmbeds)
{
    const QList<NoteReaderItem> items = {
        readLine(NoteReaderLineKind::heading, QStringLiteral("Born again")),
        readLine(NoteReaderLineKind::paragraph, QStringLiteral("Text")),
        readEmbed(NoteEmbedSource::bible, QStringLiteral("John 3:16 (KJV)")),
        readEmbed(NoteEmbedSource::hymn, QStringLiteral("Amazing Grace")),
        readEmbed(NoteEmbedSource::analysis, QStringLiteral("Map (saved)")),
    };
    // The index points into the full item list, not into the anchors, so the verse is 2 and not 1.
    // The hymn and the analysis map give no anchor, and the verse's label loses its translation.
    const QList<JournalReadAnchor> expected = {
        {.itemIndex = 0, .label = QStringLiteral("Born again"), .isHeading = true},
        {.itemIndex = 2, .label = QStringLiteral("John 3:16"), .isHeading = false},
    };
    EXPECT_EQ(journalReadAnchors(items), expected);

    EXPECT_EQ(_verseLabel(QStringLiteral("John 3:16 (KJV)")), QStringLiteral("John 3:16"));
    // Only the last bracketed part is dropped, so "(a)" survives.
    EXPECT_EQ(_verseLabel(QStringLiteral("Romans 8 (a) (KJV)")), QStringLiteral("Romans 8 (a)"));
    // Taking the brackets away would leave nothing here, so the label is kept as it is.
    EXPECT_EQ(_verseLabel(QStringLiteral(" (KJV)")), QStringLiteral(" (KJV)"));
    EXPECT_EQ(_verseLabel(QStringLiteral("John 3")), QStringLiteral("John 3"));
}

TEST(JournalReadViewRules, PanelStartsInTheEditorOnlyForABlankNote)
{
    struct Case
    {
        JournalEntryKind kind;
        std::optional<QString> content;
        bool editing;
    };
    // Both conditions are needed: the entry must be a note, and its content absent or only
    // whitespace. An empty recording or video does not open in the editor.
    const Case cases[] = {
        {JournalEntryKind::note, std::nullopt, true},
        {JournalEntryKind::note, QStringLiteral("  \n"), true},
        {JournalEntryKind::note, QStringLiteral("text"), false},
        {JournalEntryKind::recordAudio, std::nullopt, false},
        {JournalEntryKind::youtube, QString(), false},
    };
    for (const Case &c : cases) {
        JournalEntry entry;
        entry.kind = c.kind;
        entry.content = c.content;
        EXPECT_EQ(journalSummaryStartsEditing(entry), c.editing) << int(c.kind);
    }
}

TEST(JournalReadViewRules, EmbedActionsAndThePreviewPassage)
{
    EXPECT_EQ(journalReadEmbedAction(NoteBlock::embed(NoteEmbedSource::bible, {}, {}, {})), JournalEmbedAction::scripturePreview);
    EXPECT_EQ(journalReadEmbedAction(NoteBlock::embed(NoteEmbedSource::analysis, {}, {}, {})), JournalEmbedAction::analysisMap);
    // The remaining sources listed here have no action; one added later is not covered until it
    // joins this list.
    for (NoteEmbedSource other :
        {NoteEmbedSource::hymn, NoteEmbedSource::letter, NoteEmbedSource::commentary, NoteEmbedSource::lexicon, NoteEmbedSource::image})
        EXPECT_EQ(journalReadEmbedAction(NoteBlock::embed(other, {}, {}, {})), JournalEmbedAction::none);

    const std::optional<LetterScriptureRef> whole
        = _preview(Json{{"bookId", "JHN"}, {"chapter", 3.0}, {"verseStart", 16.7}, {"verseEnd", 18}});
    ASSERT_TRUE(whole);
    // The reference does not come from a letter, so its letter id stays empty.
    EXPECT_EQ(whole->letterId, QString());
    EXPECT_EQ(whole->bookId, QStringLiteral("JHN"));
    EXPECT_EQ(whole->chapterStart, 3);
    EXPECT_EQ(whole->verseStart, 16);
    EXPECT_EQ(whole->verseEnd, 18);

    const std::optional<LetterScriptureRef> single = _preview(Json{{"bookId", "JHN"}, {"chapter", 3}, {"verseStart", 5}});
    ASSERT_TRUE(single);
    // Without an end verse the passage is the single start verse.
    EXPECT_EQ(single->verseEnd, 5);

    // Book, chapter and start verse are all required. A chapter given as the string "3" is not
    // converted, an empty book id counts as missing, and a value that is not an object gives no
    // passage instead of an error.
    const Json missing[] = {
        Json{{"chapter", 3}, {"verseStart", 5}},
        Json{{"bookId", "JHN"}, {"verseStart", 5}},
        Json{{"bookId", "JHN"}, {"chapter", 3}},
        Json{{"bookId", "JHN"}, {"chapter", "3"}, {"verseStart", 5}},
        Json{{"bookId", ""}, {"chapter", 3}, {"verseStart", 5}},
        Json::array(),
    };
    for (const Json &ref : missing)
        EXPECT_FALSE(_preview(ref)) << ref.dump();
}

TEST(JournalReadViewRules, ImageEmbedReadsOnlyItsPath)
{
    // With both keys present the path is used, and the embed's own label serves as the fallback
    // text.
    const NoteBlock withPath
        = NoteBlock::embed(NoteEmbedSource::image, Json{{"path", "/tmp/a.png"}, {"url", "http://x"}}, QStringLiteral("Sketch"), {});
    EXPECT_EQ(journalReadImagePath(withPath), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(journalReadImageFallbackLabel(withPath), QStringLiteral("Sketch"));

    // A path that is not a string counts as none, and the url does not step in for it. With no
    // label either, the fixed text is shown.
    const NoteBlock bare = NoteBlock::embed(NoteEmbedSource::image, Json{{"url", "http://x"}, {"path", 4}}, {}, {});
    EXPECT_EQ(journalReadImagePath(bare), QString());
    EXPECT_EQ(journalReadImageFallbackLabel(bare), QStringLiteral("Attached image"));
}
