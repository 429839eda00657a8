/*
 * Checks how commentary entries are gathered into voices and what is then derived from a voice:
 * verse reference, works, label, copy text and source link. The voice tests follow one path: build
 * entries with commentaryFixtureEntry, adjust single fields, pass them to groupCommentaryVoices
 * and examine the result. The work-title and text-direction helpers are called directly on
 * strings. Fields left untouched come from the fixture, such as John 3:16 as the usual place, so
 * many expected references and ids depend on it.
 */
#include "services/commentary/commentary_voice.h"

#include "features/bible/application/commentary/commentary_fixtures.h"

#include <gtest/gtest.h>

namespace {

using C = CommentaryCategory;

// What one grouping gives: the voice count and the views of the first voice.
struct VoiceGroupingCase
{
    const char *name;
    QList<CommentaryEntry> entries;
    qsizetype voices;
    QString reference;
    bool spans;
    std::optional<QString> period;
    QStringList works;
    QStringList baseWorks;
    std::optional<QString> label;
    bool variants;
    QStringList modernEntryIds; // ids of entriesFor(modern)
};

CommentaryEntry voiceEntryWithPeriod(CommentaryEntry entry, std::optional<QString> period)
{
    entry.period = std::move(period);
    return entry;
}

// Replaces the fixture's author-verse id, which would be Chrysostom-16 for all three forms of one
// verse and could not tell them apart.
CommentaryEntry voiceEntryWithId(CommentaryEntry entry, const QString &id)
{
    entry.id = id;
    return entry;
}

} // namespace

// A voice is one author within one category: Henry under two categories gives two voices, while
// three verses under one category give one. The entries keep their input order, 17, 16, 18, yet
// the reference runs from the lowest verse to the highest, 16 to 18.
TEST(CommentaryVoiceTest, GroupingAndViews)
{
    const QString modern = QStringLiteral("Modern (AI translation) \u2014 Homilies");
    const QString original = QStringLiteral("Original (Homilies)");
    // Works are trimmed and kept once, so "Exposition" with and without padding counts as one.
    // Base works also drop the Original or Modern wrapper: both forms of Homilies leave one base,
    // whose name becomes the label, while three bases give "3 sources". Variants are reported for
    // the original and modern pair, not for "Original (Sermons)" beside plain titles. The modern
    // view leaves out Original entries but keeps those with a plain title or no work.
    const QList<VoiceGroupingCase> cases{
        {"empty input", {}, 0, {}, false, {}, {}, {}, {}, false, {}},
        {"one author under two categories",
            {commentaryFixtureEntry("Henry", "a"), commentaryFixtureEntry("Henry", "b", 16, {}, C::earlyFathers)}, 2,
            QStringLiteral("John 3:16"), false, {}, {}, {}, {}, false, {QStringLiteral("Henry-16")}},
        {"one author on three verses",
            {commentaryFixtureEntry("Henry", "a", 17), commentaryFixtureEntry("Henry", "b", 16), commentaryFixtureEntry("Henry", "c", 18)},
            1, QStringLiteral("John 3:16\u201318"), true, {}, {}, {}, {}, false,
            {QStringLiteral("Henry-17"), QStringLiteral("Henry-16"), QStringLiteral("Henry-18")}},
        {"a later non-blank period",
            {voiceEntryWithPeriod(commentaryFixtureEntry("Henry", "a"), std::nullopt),
                voiceEntryWithPeriod(commentaryFixtureEntry("Henry", "b", 17), QStringLiteral("   ")),
                voiceEntryWithPeriod(commentaryFixtureEntry("Henry", "c", 18), QStringLiteral(" 1706 "))},
            1, QStringLiteral("John 3:16\u201318"), true, QStringLiteral("1706"), {}, {}, {}, false,
            {QStringLiteral("Henry-16"), QStringLiteral("Henry-17"), QStringLiteral("Henry-18")}},
        {"original and modern forms of one work",
            {voiceEntryWithId(commentaryFixtureEntry("Chrysostom", "a", 16, original, C::earlyFathers), "orig"),
                voiceEntryWithId(commentaryFixtureEntry("Chrysostom", "b", 16, modern, C::earlyFathers), "mod"),
                voiceEntryWithId(commentaryFixtureEntry("Chrysostom", "c", 16, {}, C::earlyFathers), "plain")},
            1, QStringLiteral("John 3:16"), false, {}, {original, modern}, {QStringLiteral("Homilies")}, QStringLiteral("Homilies"), true,
            {QStringLiteral("mod"), QStringLiteral("plain")}},
        {"a bare Original", {voiceEntryWithId(commentaryFixtureEntry("Augustine", "a", 16, QStringLiteral("Original")), "orig")}, 1,
            QStringLiteral("John 3:16"), false, {}, {QStringLiteral("Original")}, {}, {}, false, {}},
        {"three base works",
            {commentaryFixtureEntry("Henry", "a", 16, QStringLiteral(" Exposition ")),
                commentaryFixtureEntry("Henry", "b", 16, QStringLiteral("Exposition")),
                commentaryFixtureEntry("Henry", "c", 16, QStringLiteral("Concise")),
                commentaryFixtureEntry("Henry", "d", 16, QStringLiteral("Original (Sermons)"))},
            1, QStringLiteral("John 3:16"), false, {},
            {QStringLiteral("Exposition"), QStringLiteral("Concise"), QStringLiteral("Original (Sermons)")},
            {QStringLiteral("Exposition"), QStringLiteral("Concise"), QStringLiteral("Sermons")}, QStringLiteral("3 sources"), false,
            {QStringLiteral("Henry-16"), QStringLiteral("Henry-16"), QStringLiteral("Henry-16")}},
    };
    for (const VoiceGroupingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<CommentaryVoice> voices = groupCommentaryVoices(c.entries);
        // ASSERT leaves the whole test function, so a wrong count in one case also skips the cases
        // after it.
        ASSERT_EQ(voices.size(), c.voices);
        // first() must not be called on an empty list, so the empty case ends with the count and
        // its other fields go unread.
        if (voices.isEmpty()) {
            continue;
        }
        const CommentaryVoice &voice = voices.first();
        EXPECT_EQ(voice.reference(), c.reference);
        EXPECT_EQ(voice.spansVerses(), c.spans);
        // Blank periods are passed over and the first usable one is trimmed: no value, three
        // spaces, then " 1706 " gives "1706".
        EXPECT_EQ(voice.period, c.period);
        EXPECT_EQ(voice.works(), c.works);
        EXPECT_EQ(voice.baseWorks(), c.baseWorks);
        EXPECT_EQ(voice.sourceLabel(), c.label);
        EXPECT_EQ(voice.hasTranslationVariants(), c.variants);
        QStringList modernIds;
        for (const CommentaryEntry &entry : voice.entriesFor(CommentaryTranslationVariant::modern)) {
            modernIds.append(entry.id);
        }
        // The lists are compared in order, so an entry that moved fails here just as a missing one
        // does.
        EXPECT_EQ(modernIds, c.modernEntryIds);
    }
}

// Calvin stands between the two Henry entries, so grouping has to go back to an earlier voice, and
// the voices come out in order of first appearance.
TEST(CommentaryVoiceTest, GroupTakesFirstEntryFieldsAndFirstNonBlankDetails)
{
    QList<CommentaryEntry> entries{commentaryFixtureEntry("Henry", "a"), commentaryFixtureEntry("Calvin", "b", 16, {}, C::westernTheology),
        commentaryFixtureEntry("Henry", "c", 17)};
    // Both Henry entries carry a portrait, and the one from the first entry is kept.
    entries[0].portrait = QStringLiteral("portraits/henry.png");
    entries[2].portrait = QStringLiteral("portraits/other.png");
    // A blank source counts as none, so the value is taken from the later Henry entry and trimmed.
    // The address is found the same way.
    entries[0].source = QStringLiteral("  ");
    entries[2].source = QStringLiteral(" CCEL ");
    entries[2].sourceUrl = QStringLiteral(" https://example.org/mh ");
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
    ASSERT_EQ(voices.size(), 2);
    EXPECT_EQ(voices[0].author, QStringLiteral("Henry"));
    EXPECT_EQ(voices[0].portrait, QStringLiteral("portraits/henry.png"));
    EXPECT_EQ(voices[0].source, QStringLiteral("CCEL"));
    EXPECT_EQ(voices[0].sourceUrl, QStringLiteral("https://example.org/mh"));
    EXPECT_EQ(voices[0].entries.size(), 2);
    EXPECT_EQ(voices[1].author, QStringLiteral("Calvin"));
    // Details stay within their voice: the source found for Henry must not appear on Calvin.
    EXPECT_FALSE(voices[1].source);
}

// The base and the two predicates judge the same title separately: a title can be recognised as
// Original and still yield no base, as the bare and the unclosed forms show. A plain title is
// neither form and, once trimmed, is its own base.
TEST(CommentaryVoiceTest, WorkBaseAndVariants)
{
    struct WorkCase
    {
        QString work;
        QString base;
        bool modern;
        bool original;
    };
    // After the Modern prefix a run of colons, dashes, commas and spaces is dropped, and having no
    // separator at all is accepted too. For Original the text up to the last parenthesis is taken,
    // so "Tractates (on John)" keeps its own closing one.
    const QList<WorkCase> cases{
        {QStringLiteral("Modern (AI translation) \u2014 Homilies"), QStringLiteral("Homilies"), true, false},
        {QStringLiteral("  Modern (AI translation): \u2013 -, Sermons on John "), QStringLiteral("Sermons on John"), true, false},
        {QStringLiteral("Modern (AI translation)Homilies"), QStringLiteral("Homilies"), true, false},
        {QStringLiteral(" Original (On the Psalms) "), QStringLiteral("On the Psalms"), false, true},
        {QStringLiteral("Original (Tractates (on John))"), QStringLiteral("Tractates (on John)"), false, true},
        {QStringLiteral("Original"), QString(), false, true},
        {QStringLiteral("Original (unclosed"), QString(), false, true},
        {QStringLiteral(" Exposition "), QStringLiteral("Exposition"), false, false},
    };
    for (const WorkCase &c : cases) {
        SCOPED_TRACE(c.work.toStdString());
        EXPECT_EQ(commentaryWorkBase(c.work), c.base);
        EXPECT_EQ(isModernTranslationWork(c.work), c.modern);
        EXPECT_EQ(isOriginalLanguageWork(c.work), c.original);
    }
    EXPECT_FALSE(isModernTranslationWork(std::nullopt));
    EXPECT_FALSE(isOriginalLanguageWork(std::nullopt));
}

// With several entries each text stands under its work, followed by a credit line, the source and
// the address. Entry texts and work names are cleaned on the way: the em dash becomes a hyphen,
// curly quotes become straight, CRLF becomes a newline. The credit line's own em dash survives, so
// it has to stay outside that cleaning.
TEST(CommentaryVoiceTest, CopyText)
{
    QList<CommentaryEntry> entries{
        commentaryFixtureEntry("Matthew Henry", "  God so loved \u2014 the world. ", 16, QStringLiteral("Commentary")),
        commentaryFixtureEntry("Matthew Henry", "Second\r\npart", 16, QStringLiteral(" Concise \u201CNotes\u201D "))};
    // The padding must not reach the output: the credit reads "(1662-1714)" with no inner spaces.
    entries[0].period = QStringLiteral(" 1662-1714 ");
    entries[0].source = QStringLiteral(" Public domain ");
    // Set on the second entry alone, yet printed once for the whole voice.
    entries[1].sourceUrl = QStringLiteral("https://example.org/mh");
    EXPECT_EQ(commentaryVoiceCopyText(groupCommentaryVoices(entries).first(), QString()),
        QStringLiteral(
            "Commentary\nGod so loved - the world.\n\nConcise \"Notes\"\nSecond\npart\n\n"
            "\u2014 Matthew Henry (1662-1714), Commentary; Concise \"Notes\" (John 3:16)\nPublic domain\nhttps://example.org/mh"));

    // One entry: no work line above the text; without works the category stands in.
    const CommentaryVoice single = groupCommentaryVoices({commentaryFixtureEntry("Chrysostom", " Text ", 16, {}, C::earlyFathers)}).first();
    EXPECT_EQ(commentaryVoiceCopyText(single, QString()), QStringLiteral("Text\n\n\u2014 Chrysostom, Early Fathers (John 3:16)"));
    CommentaryEntry withWork = commentaryFixtureEntry("Chrysostom", "Text", 16, QStringLiteral("Homilies"), C::earlyFathers);
    withWork.sourceUrl = QStringLiteral("https://www.commentaries.example/chrysostom");
    // With a site host given, a stored address on that site gives way to the page for the verse,
    // so the text ends in john/3/16 and not in the stored path.
    EXPECT_EQ(commentaryVoiceCopyText(groupCommentaryVoices({withWork}).first(), QStringLiteral("commentaries.example")),
        QStringLiteral("Text\n\n\u2014 Chrysostom, Homilies (John 3:16)\nhttps://commentaries.example/john/3/16"));
}

// An address yields a link only if it has a scheme and a host. One on another site comes back
// trimmed but otherwise unchanged. One on the configured site, with or without www and even under
// http, is rebuilt as https with book, chapter and verse: Song of Songs 2:1 becomes
// songofsolomon/2/1 and 1 John 4:8 becomes 1john/4/8.
TEST(CommentaryVoiceTest, SourceLinks)
{
    struct LinkCase
    {
        const char *name;
        std::optional<QString> url;
        QString book;
        int chapter;
        int verse;
        QString siteHost;
        std::optional<QString> link;
    };
    const QString site = QStringLiteral("commentaries.example");
    // Rebuilding needs a listed book and a chapter and verse above 0; otherwise the stored address
    // stands. The lookup goes by the listed spelling, so "Song of Songs" is found and "Song of
    // Solomon" is not, although the path is formed from the latter.
    const QList<LinkCase> cases{
        {"no address", std::nullopt, QStringLiteral("John"), 3, 16, site, std::nullopt},
        {"empty", QStringLiteral("  "), QStringLiteral("John"), 3, 16, site, std::nullopt},
        {"no scheme", QStringLiteral("example.org/henry"), QStringLiteral("John"), 3, 16, site, std::nullopt},
        {"no host", QStringLiteral("mailto:henry@example.org"), QStringLiteral("John"), 3, 16, site, std::nullopt},
        {"empty host", QStringLiteral("https://"), QStringLiteral("John"), 3, 16, site, std::nullopt},
        {"another site", QStringLiteral(" https://example.org/henry "), QStringLiteral("John"), 3, 16, site,
            QStringLiteral("https://example.org/henry")},
        {"the site", QStringLiteral("http://www.commentaries.example/mhc/view"), QStringLiteral("Song of Songs"), 2, 1, site,
            QStringLiteral("https://commentaries.example/songofsolomon/2/1")},
        {"a numbered book", QStringLiteral("https://commentaries.example/x"), QStringLiteral("1 John"), 4, 8, site,
            QStringLiteral("https://commentaries.example/1john/4/8")},
        {"a book outside the list", QStringLiteral("https://commentaries.example/x"), QStringLiteral("Sirach"), 1, 1, site,
            QStringLiteral("https://commentaries.example/x")},
        {"a spelling outside the list", QStringLiteral("https://commentaries.example/x"), QStringLiteral("Song of Solomon"), 1, 1, site,
            QStringLiteral("https://commentaries.example/x")},
        {"chapter 0", QStringLiteral("https://commentaries.example/x"), QStringLiteral("Psalms"), 0, 1, site,
            QStringLiteral("https://commentaries.example/x")},
        {"verse 0", QStringLiteral("https://commentaries.example/x"), QStringLiteral("Psalms"), 23, 0, site,
            QStringLiteral("https://commentaries.example/x")},
        {"no site configured", QStringLiteral("https://commentaries.example/x"), QStringLiteral("Psalms"), 23, 1, QString(),
            QStringLiteral("https://commentaries.example/x")},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        CommentaryEntry entry = commentaryFixtureEntry("Henry", "a");
        entry.book = c.book;
        entry.chapter = c.chapter;
        entry.verse = c.verse;
        entry.sourceUrl = c.url;
        // The link is made from the voice, so grouping has to carry the entry's book, chapter,
        // verse and address over.
        const std::optional<QUrl> link = commentarySourceUri(groupCommentaryVoices({entry}).first(), c.siteHost);
        // Comparing optional text keeps "no link" apart from a link whose address is empty.
        EXPECT_EQ(link ? std::optional<QString>(link->toString()) : std::nullopt, c.link);
    }
}

// In the right-to-left cases the Hebrew or Arabic letters come first and also outnumber the Latin
// ones, nine to three and four to two. Two Hebrew letters after two Latin ones are not enough, nor
// is one after a Greek word.
TEST(CommentaryVoiceTest, TextDirection)
{
    EXPECT_EQ(
        commentaryTextDirection(QStringLiteral("\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA \u05D1\u05E8\u05D0 (Gen 1:1)")), Qt::RightToLeft);
    EXPECT_EQ(commentaryTextDirection(QStringLiteral("\u0627\u0644\u0644\u0647 ab")), Qt::RightToLeft);
    EXPECT_FALSE(commentaryTextDirection(QStringLiteral("ab \u05D0\u05D1")));
    EXPECT_FALSE(commentaryTextDirection(QStringLiteral("\u03BB\u03CC\u03B3\u03BF\u03C2 \u05D0")));
    // Digits and punctuation do not make a text right-to-left, and neither does empty input.
    EXPECT_FALSE(commentaryTextDirection(QStringLiteral("12:3 \u2014 ...")));
    EXPECT_FALSE(commentaryTextDirection(QString()));
}
