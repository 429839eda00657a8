/*
 * Checks how commentary entries are gathered into voices and how a voice is presented.
 * groupCommentaryVoices joins entries of the same author and category in the order they first
 * appear, and the voice then supplies its verse reference, its source label and the text put on
 * the clipboard.
 */
#include "features/commentaries/domain/commentary_voice.h"

#include <gtest/gtest.h>

namespace {

CommentaryEntry voiceTestEntry(
    const QString &author, CommentaryCategory category, int verse, const QString &text, std::optional<QString> work = std::nullopt)
{
    CommentaryEntry entry;
    // The id is not unique: two entries of one author on verse 16 get the same one. Grouping still
    // keeps them apart by category, or side by side in one voice.
    entry.id = author + QString::number(verse);
    entry.author = author;
    entry.category = category;
    entry.text = text;
    entry.book = QStringLiteral("John");
    entry.chapter = 3;
    entry.verse = verse;
    entry.work = std::move(work);
    return entry;
}

} // namespace

TEST(CommentaryVoiceTest, GroupsByAuthorAndCategoryInFirstOrder)
{
    using C = CommentaryCategory;
    // Entries 0 and 2 form the first voice and entry 1 the second. Entry 3 has the same author as
    // the first but another category, so it makes a third.
    QList<CommentaryEntry> entries{voiceTestEntry("Henry", C::puritans, 16, "a"), voiceTestEntry("Calvin", C::westernTheology, 16, "b"),
        voiceTestEntry("Henry", C::puritans, 17, "c"), voiceTestEntry("Henry", C::earlyFathers, 16, "d")};
    entries[0].portrait = QStringLiteral("assets/portraits/henry.png");
    // The portrait sits on Henry's first entry and the period on his second, so the voice has to
    // collect its details from more than one entry.
    entries[2].period = QStringLiteral("1662-1714");
    entries[1].period = QString();
    entries[1].source = QStringLiteral("CCEL");
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
    ASSERT_EQ(voices.size(), 3);
    EXPECT_EQ(voices[0].author, QStringLiteral("Henry"));
    EXPECT_EQ(voices[0].entries.size(), 2);
    EXPECT_EQ(voices[0].portrait, QStringLiteral("assets/portraits/henry.png"));
    EXPECT_EQ(voices[0].period, QStringLiteral("1662-1714"));
    // Verses 16 and 17 become one range, joined by an en dash.
    EXPECT_EQ(voices[0].reference(), QStringLiteral("John 3:16\u201317"));
    EXPECT_EQ(voices[1].source, QStringLiteral("CCEL"));
    EXPECT_EQ(voices[1].reference(), QStringLiteral("John 3:16"));
    EXPECT_EQ(voices[2].category, C::earlyFathers);
}

TEST(CommentaryVoiceTest, SourceLabel)
{
    using C = CommentaryCategory;
    // A work of blanks counts as no work. The voice is copied out of the temporary list, so it
    // outlives that list.
    CommentaryVoice none = groupCommentaryVoices({voiceTestEntry("A", C::puritans, 1, "x", QStringLiteral("  "))}).first();
    EXPECT_FALSE(none.sourceLabel());
    // The two titles differ only by a trailing blank and count as one source, because they are
    // trimmed before they are compared.
    CommentaryVoice one = groupCommentaryVoices({voiceTestEntry("A", C::puritans, 1, "x", QStringLiteral("Exposition ")),
                                                    voiceTestEntry("A", C::puritans, 2, "y", QStringLiteral("Exposition"))})
                              .first();
    EXPECT_EQ(one.sourceLabel(), QStringLiteral("Exposition"));
    CommentaryVoice two = groupCommentaryVoices(
        {voiceTestEntry("A", C::puritans, 1, "x", QStringLiteral("One")), voiceTestEntry("A", C::puritans, 2, "y", QStringLiteral("Two"))})
                              .first();
    // Different works are counted, not named.
    EXPECT_EQ(two.sourceLabel(), QStringLiteral("2 sources"));
}

TEST(CommentaryVoiceTest, CopyTextOfATwoEntryVoice)
{
    using C = CommentaryCategory;
    QList<CommentaryEntry> entries{
        voiceTestEntry("Matthew Henry", C::puritans, 16, "  God so loved \u2014 the world. ", QStringLiteral("Commentary")),
        voiceTestEntry("Matthew Henry", C::puritans, 16, "Second\r\npart", QStringLiteral("Concise \u201CNotes\u201D"))};
    entries[0].period = QStringLiteral(" 1662-1714 ");
    entries[0].source = QStringLiteral(" Public domain ");
    entries[1].sourceUrl = QStringLiteral("https://example.org/mh");
    const CommentaryVoice voice = groupCommentaryVoices(entries).first();
    // Within the entries the em dash becomes a hyphen, curly quotes become straight and "\r\n"
    // becomes "\n", yet the dash before the author stays an em dash. Both entries are on verse 16,
    // so the reference is no range. The period and source come from the first entry, the link from
    // the second.
    EXPECT_EQ(commentaryVoiceCopyText(voice),
        QStringLiteral(
            "Commentary\nGod so loved - the world.\n\nConcise \"Notes\"\nSecond\npart\n\n"
            "\u2014 Matthew Henry (1662-1714), Commentary; Concise \"Notes\" (John 3:16)\nPublic domain\nhttps://example.org/mh"));

    // One entry: no work line; without works the category stands in the attribution.
    const CommentaryVoice single = groupCommentaryVoices({voiceTestEntry("Chrysostom", C::earlyFathers, 16, "Text")}).first();
    EXPECT_EQ(commentaryVoiceCopyText(single), QStringLiteral("Text\n\n\u2014 Chrysostom, Early Fathers (John 3:16)"));
}
