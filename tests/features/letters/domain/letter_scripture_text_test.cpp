// How a letter's passages read, which of them are the same, and how a picked passage becomes
// a link and its confirmation.

#include "features/letters/domain/letter_annotations_plan.h"
#include "features/letters/domain/letter_scripture_text.h"

#include <gtest/gtest.h>

namespace {

Topic topicOf(const QString &id, const QString &name, const QString &color)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = color;
    return topic;
}

// The end chapter comes before the end verse, so a range inside chapter 3 is written 16, 3, 18. A
// reference that ends in a verse but names no end chapter passes std::nullopt in fourth place. The
// section is left unset; a test that needs one sets it afterwards.
LetterScriptureRef scriptureRef(const QString &book, int chapter, std::optional<int> verse = std::nullopt,
    std::optional<int> chapterEnd = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = QStringLiteral("l1");
    ref.bookId = book;
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

// The book name is "John" whatever id is passed. A test that picks another book through the id can
// therefore tell whether a result came from the id or from the reference.
BiblePassage picked(const QString &id, int chapter, int first, std::optional<int> last)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference.book = QStringLiteral("John");
    passage.reference.chapter = chapter;
    passage.reference.verseStart = first;
    passage.reference.verseEnd = last;
    return passage;
}

} // namespace

// The cases cover each shape an end can take. With 3:16 to 3:18 the chapters match, so just the
// last verse follows the dash. With 8:28 to 9:5 they differ, so the book and chapter are written
// again and the dash has blanks around it.
TEST(LetterScriptureText, ReferenceTextTable)
{
    struct Case
    {
        LetterScriptureRef ref;
        QString text;
    };
    const QList<Case> cases{
        {scriptureRef("john", 3, 16), QStringLiteral("John 3:16")},
        {scriptureRef("john", 3, 16, 3, 18), QStringLiteral("John 3:16\u201318")},
        {scriptureRef("romans", 8, 28, 9, 5), QStringLiteral("Romans 8:28 \u2013 Romans 9:5")},
        {scriptureRef("genesis", 1), QStringLiteral("Genesis 1")},
        {scriptureRef("genesis", 1, std::nullopt, 3), QStringLiteral("Genesis 1")},
        {scriptureRef("john", 3, std::nullopt, std::nullopt, 5), QStringLiteral("John 3\u20135")},
        // An end on the start verse, and an end verse without an end chapter.
        {scriptureRef("john", 3, 16, 3, 16), QStringLiteral("John 3:16")},
        {scriptureRef("1-john", 4, 7, std::nullopt, 8), QStringLiteral("1 John 4:7\u20138")},
        {scriptureRef("song-of-songs", 2, 1), QStringLiteral("Song of Songs 2:1")},
    };
    for (const Case &c : cases) {
        // The expected text is streamed so that a failure names its row. EXPECT lets the remaining
        // rows run.
        EXPECT_EQ(formatScriptureRef(c.ref), c.text) << c.text.toStdString();
    }
}

TEST(LetterScriptureText, IdentityKeepsFirstOfEachAndTellsAbsentEndFromEqualEnd)
{
    // The five places are book, start chapter, start verse, end chapter and end verse. Absent ends
    // stay as empty places, so "john|3|16||" cannot equal "john|3|16|3|16", although both
    // references read as "John 3:16".
    EXPECT_EQ(letterScriptureRefIdentity(scriptureRef("john", 3, 16)), QStringLiteral("john|3|16||"));
    EXPECT_EQ(letterScriptureRefIdentity(scriptureRef("john", 3, 16, 3, 16)), QStringLiteral("john|3|16|3|16"));

    LetterScriptureRef inSection = scriptureRef("john", 3, 16);
    // The section is not part of who a passage is.
    inSection.sectionId = QStringLiteral("s2");
    // Of the five references, inSection repeats the identity of the second and the last repeats
    // the first, so both go. The reference with an explicit end has its own identity and stays,
    // leaving three in the order they came.
    const QList<LetterScriptureRef> deduped = _dedupeRefs({scriptureRef("romans", 8, 28), scriptureRef("john", 3, 16), inSection,
        scriptureRef("john", 3, 16, 3, 16), scriptureRef("romans", 8, 28)});
    // ASSERT stops the test here, because the lines below index the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(deduped.size(), 3);
    EXPECT_EQ(deduped[0].bookId, QStringLiteral("romans"));
    EXPECT_EQ(deduped[1], scriptureRef("john", 3, 16));
    EXPECT_EQ(deduped[2], scriptureRef("john", 3, 16, 3, 16));
}

TEST(LetterScriptureText, ChipKeysWriteAbsentValuesAsNull)
{
    // Writing "null" keeps all five places filled, so a missing verse and a missing end chapter
    // cannot slide into each other's position.
    EXPECT_EQ(letterScriptureChipKey(scriptureRef("john", 3, 16)), QStringLiteral("ref-john-3-16-null-null"));
    EXPECT_EQ(letterScriptureChipKey(scriptureRef("romans", 8, 28, 9, 5)), QStringLiteral("ref-romans-8-28-9-5"));
    EXPECT_EQ(letterTopicChipKey(QStringLiteral("grace")), QStringLiteral("topic-grace"));
}

TEST(LetterScriptureText, LinkTargetLabelAndConfirmation)
{
    // A pick without a last verse gets its first verse as the end: verseStart 16 and no verseEnd
    // give verseEnd 16. The label then leaves the dash out because both are equal.
    const LetterLinkTarget one = letterLinkTarget(picked(QStringLiteral("john_3_16"), 3, 16, std::nullopt));
    EXPECT_EQ(one.bookId, QStringLiteral("john"));
    EXPECT_EQ(one.verseEnd, 16);
    EXPECT_EQ(letterLinkPassageLabel(one), QStringLiteral("John 3:16"));
    // The flag chooses the sentence. True reports a new link and names the paragraph; false
    // reports an existing one and leaves the paragraph out, although it is still passed.
    EXPECT_EQ(letterLinkSnackText(true, QStringLiteral("Paragraph 4"), letterLinkPassageLabel(one)),
        QStringLiteral("Linked Paragraph 4 \u2192 John 3:16"));

    // The id holds a hyphen in its verse part too, which does not disturb the book id, since that
    // ends at the first underscore.
    const LetterLinkTarget range = letterLinkTarget(picked(QStringLiteral("john_3_16-18"), 3, 16, 18));
    EXPECT_EQ(letterLinkPassageLabel(range), QStringLiteral("John 3:16\u201318"));
    EXPECT_EQ(letterLinkSnackText(false, QStringLiteral("Paragraph 4"), letterLinkPassageLabel(range)),
        QStringLiteral("Already linked to John 3:16\u201318"));

    // A last verse equal to the first reads without a dash.
    EXPECT_EQ(letterLinkPassageLabel(letterLinkTarget(picked(QStringLiteral("john_3_16"), 3, 16, 16))), QStringLiteral("John 3:16"));
    // The book id is the part before the first "_"; every part of its name is capitalised.
    const LetterLinkTarget song = letterLinkTarget(picked(QStringLiteral("song-of-solomon_2_1"), 2, 1, std::nullopt));
    EXPECT_EQ(song.bookId, QStringLiteral("song-of-solomon"));
    // The helper's reference says "John", so this label shows that the name is built from the id.
    // It capitalises "Of", whereas formatScriptureRef gives "Song of Songs" with a small "of"; the
    // two texts are not interchangeable.
    EXPECT_EQ(letterLinkPassageLabel(song), QStringLiteral("Song Of Solomon 2:1"));
    // Hyphens become blanks, and a leading digit passes through unchanged.
    EXPECT_EQ(_bookName(QStringLiteral("1-john")), QStringLiteral("1 John"));
}

TEST(LetterAnnotationsPlan, ChipGroupShowsFirstPageAndTogglesPastTheLimit)
{
    struct Case
    {
        int total;
        int limit;
        bool expanded;
        int shown;
        int hidden;
        bool toggle;
    };
    // The toggle depends on total being greater than limit, not on expanded. 13 over 12 keeps it
    // when open, so the group can be closed again, while exactly 12 has none. Shown and hidden add
    // up to the total in each row, as in 8 + 12 = 20.
    const QList<Case> cases{
        {13, 12, false, 12, 1, true},
        {13, 12, true, 13, 0, true},
        {12, 12, false, 12, 0, false},
        {12, 12, true, 12, 0, false},
        {8, 8, false, 8, 0, false},
        {20, 8, false, 8, 12, true},
        {0, 8, false, 0, 0, false},
    };
    for (const Case &c : cases) {
        const LetterChipGroupPlan plan = letterChipGroupPlan(c.total, c.limit, c.expanded);
        EXPECT_EQ(plan.shown, c.shown) << c.total << " " << c.expanded;
        EXPECT_EQ(plan.hidden, c.hidden) << c.total << " " << c.expanded;
        EXPECT_EQ(plan.toggle, c.toggle) << c.total << " " << c.expanded;
    }
}

TEST(LetterAnnotationsPlan, AnchorRowRefsAreBuiltInFirstThenTheAnchorsOwnLinks)
{
    // Start and end are set to the same verse, the form letterLinkTarget gives a single-verse
    // pick. Two links to one verse thus have equal identities.
    const auto link = [](const QString &section, int verse) {
        PersonalLetterRef ref;
        ref.letterId = QStringLiteral("l1");
        ref.bookId = QStringLiteral("john");
        ref.chapterStart = 3;
        ref.chapterEnd = 3;
        ref.verseStart = verse;
        ref.verseEnd = verse;
        ref.sectionId = section;
        return ref;
    };
    // The verse 16 link is repeated, and verse 20 matches the built-in reference, so one list
    // exercises both kinds of duplicate.
    const QList<PersonalLetterRef> links{link("s2::p3", 16), link("s2", 17), link("s2::p3", 20), link("s2::p3", 16)};
    const LetterScriptureRef builtIn = _toRef(link("s2::p3", 20));

    // The links of "s2::p3" are 16, 20 and 16. After the built-in 20, the first 16 is added, the
    // linked 20 is a repeat and so is the second 16, which leaves 20, 16.
    const QList<LetterScriptureRef> paragraph = letterAnchorRefs({builtIn}, links, QStringLiteral("s2::p3"));
    ASSERT_EQ(paragraph.size(), 2);
    EXPECT_EQ(paragraph[0], builtIn);
    EXPECT_EQ(*paragraph[1].verseStart, 16);

    // Anchors match as whole ids. Asking for "s2" finds verse 17 and does not gather the links of
    // its paragraph "s2::p3".
    const QList<LetterScriptureRef> section = letterAnchorRefs({}, links, QStringLiteral("s2"));
    ASSERT_EQ(section.size(), 1);
    EXPECT_EQ(*section[0].verseStart, 17);
    EXPECT_TRUE(letterAnchorRefs({}, links, QStringLiteral("s2::p4")).isEmpty());
}

TEST(LetterAnnotationsPlan, AnchorTopicsPreferTheUsersAndDropUnknownTags)
{
    const QList<Topic> defaults{topicOf("grace", "Grace", "#2E7D32"), topicOf("hope", "Hope", "#1565C0")};
    const QList<Topic> mine{topicOf("grace", "My grace", "#AA0000"), topicOf("own", "Own", "#00AA00")};
    // Both lists contain the id "grace". The index holds one topic per id, and the user's entry
    // replaces the default with its name and colour together.
    const QHash<QString, Topic> index = letterAnchorTopicIndex(defaults, mine);
    // The result follows the order of the ids, not that of either topic list. "gone" is in neither
    // list and drops out, so four ids give three topics.
    const QList<Topic> topics = letterAnchorTopics({"own", "gone", "grace", "hope"}, index);
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics[0].name, QStringLiteral("Own"));
    EXPECT_EQ(topics[1].name, QStringLiteral("My grace"));
    EXPECT_EQ(topics[1].color, QStringLiteral("#AA0000"));
    EXPECT_EQ(topics[2].name, QStringLiteral("Hope"));
}

TEST(LetterAnnotationsPlan, TagSheetSortsCaseSensitivelyAndSearchesTrimmedWithoutCase)
{
    const QList<Topic> study{topicOf("1", "faith", "#111111"), topicOf("2", "Mercy", "#222222"), topicOf("3", "Atonement", "#333333"),
        topicOf("4", "Grace", "#444444"), topicOf("5", "grace notes", "#555555")};
    const auto names = [](const QList<Topic> &topics) {
        QStringList out;
        for (const Topic &topic : topics) {
            out << topic.name;
        }
        return out;
    };
    // An empty search keeps all topics. Upper-case letters sort before lower-case ones, which is
    // why "faith" comes after "Mercy" and "grace notes" is far from "Grace".
    EXPECT_EQ(names(letterTagSheetTopics(study, QString())), (QStringList{"Atonement", "Grace", "Mercy", "faith", "grace notes"}));
    // The search text is trimmed and compared without case, but the matches keep the
    // case-sensitive sort order.
    EXPECT_EQ(names(letterTagSheetTopics(study, QStringLiteral("  GRACE "))), (QStringList{"Grace", "grace notes"}));
    EXPECT_TRUE(letterTagSheetTopics(study, QStringLiteral("zeal")).isEmpty());
    EXPECT_TRUE(letterTagSheetTopics({}, QString()).isEmpty());
}
