// The references envelope: what is written and when, the reference set with its fall back
// to the note's Bible embeds, the citation, topic and word lists with their uniqueness
// keys, the labels, and how damaged envelopes read.

#include "features/journal/domain/journal_references.h"

#include "services/study/note_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

Json refsObject(const char *json)
{
    return parseJson(QString::fromUtf8(json));
}

// The label is passed apart from the passage and need not agree with the translation id, which
// stays "kjv". The snapshot is made from the label, so a test can tell which of two embeds of the
// same passage was kept.
NoteBlock refsBibleEmbed(const char *bookId, int chapter, int verseStart, int verseEnd, const QString &label)
{
    return NoteBlock::embed(NoteEmbedSource::bible,
        Json{{"bookId", bookId}, {"chapter", chapter}, {"verseStart", verseStart}, {"verseEnd", verseEnd}, {"translationId", "kjv"}}, label,
        QStringLiteral("Verse text of ") + label);
}

// A note of a text block, two embeds and a repeat of the first.
QString refsNoteContent()
{
    NoteDocument document;
    // The last embed repeats John 3:16 under another label, (WEB). Reading the note must keep the
    // earlier one, with (KJV).
    document.blocks
        = {NoteBlock::plainText(QStringLiteral("Sermon notes\n")), refsBibleEmbed("john", 3, 16, 16, QStringLiteral("John 3:16 (KJV)")),
            refsBibleEmbed("romans", 8, 28, 30, QStringLiteral("Romans 8:28-30 (KJV)")),
            refsBibleEmbed("john", 3, 16, 16, QStringLiteral("John 3:16 (WEB)"))};
    return document.encode();
}

// A key is book id, chapter, first verse and last verse, joined by bars. Comparing lists of keys
// checks both which references were read and their order.
QStringList refsKeys(const QList<JournalReference> &references)
{
    QStringList keys;
    for (const JournalReference &reference : references) {
        keys.append(reference.key());
    }
    return keys;
}

} // namespace

TEST(JournalReferencesTest, TheEnvelopeIsWrittenOnlyWithSomethingInItsLists)
{
    // A main text alone is not worth an envelope: with four empty lists the result is nullopt.
    EXPECT_EQ(JournalReference::encodeEnvelope(QStringLiteral("Romans 8:28"), {}, {}, {}, {}), std::nullopt);

    const QList<Json> citations{refsObject(R"({"author":"Augustine","work":"Confessions","kind":"book"})")};
    const std::optional<QString> onlyCitations = JournalReference::encodeEnvelope(QStringLiteral("Romans 8:28"), {}, citations, {}, {});
    ASSERT_TRUE(onlyCitations);
    // The items key is written even when its list is empty, whereas empty words and topics are
    // left out.
    EXPECT_EQ(*onlyCitations,
        QString::fromUtf8(
            R"({"mainText":"Romans 8:28","items":[],"citations":[{"author":"Augustine","work":"Confessions","kind":"book"}]})"));

    // Every list: written citations, words, topics, each object as received.
    const QList<Json> items{refsObject(R"({"ref":"John 3:16","type":"quoted","extra":{"n":[1,2]}})")};
    const QList<Json> topics{refsObject(R"({"topic":"Grace","x":true})")};
    const QList<Json> words{refsObject(R"({"word":"G26","language":"greek","strong":"G0026"})")};
    // Topics come before words in the arguments but after them in the written text. The lists
    // share one type, so swapping two of them compiles and only shows up in the result.
    const std::optional<QString> full = JournalReference::encodeEnvelope(QString(), items, citations, topics, words);
    ASSERT_TRUE(full);
    const Json envelope = parseJson(*full);
    QStringList keys;
    for (const auto &[key, value] : envelope.items()) {
        keys.append(qs(key));
    }
    EXPECT_EQ(keys, (QStringList{"mainText", "items", "citations", "words", "topics"}));
    EXPECT_EQ(envelope["mainText"], "");
    EXPECT_EQ(envelope["items"][0], items[0]);
    EXPECT_EQ(envelope["topics"][0], topics[0]);
    EXPECT_EQ(envelope["words"][0], words[0]);

    // The round trip reads what it reads and keeps every unread key.
    const JournalReferenceSet set = JournalReferenceSet::forEntry(std::nullopt, full);
    ASSERT_EQ(set.items.size(), 1);
    EXPECT_EQ(set.items[0].kind, ReferenceKind::quoted);
    // value(0) returns a default word when the list is empty, so a failed read ends in a failed
    // comparison and not in an access out of range.
    EXPECT_EQ(JournalLexeme::listFromEnvelope(full).value(0).language, LexemeLanguage::greek);
    // Feeds the parsed objects back in and expects the same text to the letter, including keys
    // that the readers do not use, such as "extra" and "strong".
    const std::optional<QString> again = JournalReference::encodeEnvelope(qs(envelope["mainText"].get<std::string>()),
        {envelope["items"].begin(), envelope["items"].end()}, {envelope["citations"].begin(), envelope["citations"].end()},
        {envelope["topics"].begin(), envelope["topics"].end()}, {envelope["words"].begin(), envelope["words"].end()});
    EXPECT_EQ(again, full);
}

TEST(JournalReferencesTest, TheSetReadsItemsUniqueByKeyWithTheMainPassage)
{
    // The raw string needs its own delimiter, j, because the text contains a closing bracket
    // followed by a quote, after (KJV), which would end a plain one.
    const QString envelope = QString::fromUtf8(R"j({"mainText":" Romans 8:28 ","items":[
        {"ref":" John 3:16 ","type":"quoted","gloss":" The heart of it ","timestamp":59.9},
        {"ref":"John 3:16","type":"referenced"},
        "not an object",
        {"ref":"John 3:16 (KJV)","type":"quoted"},
        {"ref":"Nowhere 1:1"},
        {"type":"quoted"},
        {"ref":"Romans 8","type":"turn_to","timestamp":60},
        {"ref":"Romans 8:1","type":"suggested"},
        {"ref":"Psalm 23:1-3","type":"Quoted"},
        {"ref":"1 John 3:16-18","type":"suggested","timestamp":3725}
    ],"unread":{"a":1}})j");
    const JournalReferenceSet set = JournalReferenceSet::forEntry(refsNoteContent(), envelope);
    // Ten items leave four. The second and fourth repeat the key of the first, three have no
    // object, no known book or no ref, and "Romans 8:1" repeats "Romans 8", since a chapter
    // without a verse is read as its verse 1.
    EXPECT_EQ(refsKeys(set.items), (QStringList{"john|3|16|16", "romans|8|1|1", "psalms|23|1|3", "1-john|3|16|18"}));

    const JournalReference &john = set.items[0];
    // The first item of a key wins whole: the later "referenced" changes neither the kind nor the
    // gloss.
    EXPECT_EQ(john.kind, ReferenceKind::quoted);
    EXPECT_EQ(john.label, QStringLiteral("John 3:16"));
    EXPECT_EQ(john.gloss, QStringLiteral("The heart of it"));
    EXPECT_EQ(john.snapshot, QString());
    EXPECT_EQ(john.detail(), QStringLiteral("The heart of it"));
    // Seconds are cut, not rounded: 59.9 stays 0:59 and does not become 1:00.
    EXPECT_EQ(john.timestamp, 59);
    EXPECT_EQ(john.timestampLabel(), QStringLiteral("0:59"));

    EXPECT_EQ(set.items[1].kind, ReferenceKind::turnTo);
    EXPECT_EQ(set.items[1].timestampLabel(), QStringLiteral("1:00"));
    // Types match by exact case, so "Quoted" is read as other, and the item is kept.
    EXPECT_EQ(set.items[2].kind, ReferenceKind::other);
    EXPECT_EQ(set.items[2].timestampLabel(), QString());
    EXPECT_EQ(set.items[3].kind, ReferenceKind::suggested);
    // Minutes run on past the hour: 3725 seconds are 62 minutes and 5 seconds.
    EXPECT_EQ(set.items[3].timestampLabel(), QStringLiteral("62:05"));

    ASSERT_TRUE(set.main);
    // The main passage stands apart from the items: Romans 8:28 is not among them and is not
    // added. It comes from a plain text, so it has no kind or moment of its own.
    EXPECT_EQ(set.main->key(), QStringLiteral("romans|8|28|28"));
    EXPECT_EQ(set.main->label, QStringLiteral("Romans 8:28"));
    EXPECT_EQ(set.main->kind, ReferenceKind::other);
    EXPECT_EQ(set.main->timestamp, std::nullopt);

    // A main text that does not parse gives no main passage.
    const JournalReferenceSet unparsed
        = JournalReferenceSet::forEntry(std::nullopt, QString::fromUtf8(R"({"mainText":"Grace alone","items":[{"ref":"John 3:16"}]})"));
    EXPECT_EQ(unparsed.items.size(), 1);
    EXPECT_FALSE(unparsed.main);
}

TEST(JournalReferencesTest, WithoutItemsTheSetComesFromTheNoteWithoutAMainPassage)
{
    const QString content = refsNoteContent();
    const std::optional<QString> envelopes[] = {std::nullopt, QString(), QStringLiteral("  "), QStringLiteral("not json"),
        QStringLiteral("[1,2]"), QString::fromUtf8(R"({"mainText":"Romans 8:28","items":[],"citations":[{"author":"Augustine"}]})"),
        QString::fromUtf8(R"({"mainText":"Romans 8:28","items":"John 3:16"})"),
        QString::fromUtf8(R"({"mainText":"Romans 8:28","items":[{"ref":"Nowhere 1:1"}]})"),
        // A value of another type anywhere in the guarded read fails the whole set.
        QString::fromUtf8(R"({"mainText":{"ref":"Romans 8:28"},"items":[{"ref":"John 1:1"}]})"),
        QString::fromUtf8(R"({"items":[{"ref":"John 1:1"},{"ref":"John 1:2","timestamp":"0:30"}]})"),
        QString::fromUtf8(R"({"items":[{"ref":"John 1:1"},{"ref":7}]})"),
        QString::fromUtf8(R"({"items":[{"ref":"John 1:1","gloss":["x"]}]})")};
    for (const std::optional<QString> &envelope : envelopes) {
        const JournalReferenceSet set = JournalReferenceSet::forEntry(content, envelope);
        // Several of these envelopes hold a readable John 1:1 next to the bad value. If the bad
        // part alone were dropped, john|1|1|1 would turn up here in place of the note's two
        // passages.
        EXPECT_EQ(refsKeys(set.items), (QStringList{"john|3|16|16", "romans|8|28|30"})) << envelope.value_or("<absent>").toStdString();
        // Even a readable "Romans 8:28" is ignored: the main text counts only when the envelope
        // also yields items.
        EXPECT_FALSE(set.main) << envelope.value_or("<absent>").toStdString();
    }

    // The note's references keep their labels and snapshots; the first of a key stays.
    const QList<JournalReference> fromNote = JournalReference::fromNoteContent(content);
    ASSERT_EQ(fromNote.size(), 2);
    EXPECT_EQ(fromNote[0].label, QStringLiteral("John 3:16 (KJV)"));
    EXPECT_EQ(fromNote[0].shortLabel(), QStringLiteral("John 3:16"));
    EXPECT_EQ(fromNote[0].snapshot, QStringLiteral("Verse text of John 3:16 (KJV)"));
    // Without a gloss the detail falls back to the snapshot of the verse; a reference from an
    // envelope has it the other way round, a gloss and no snapshot.
    EXPECT_EQ(fromNote[0].detail(), fromNote[0].snapshot);
    EXPECT_EQ(fromNote[0].kind, ReferenceKind::other);
    EXPECT_EQ(fromNote[0].timestamp, std::nullopt);
    EXPECT_EQ(fromNote[1].bookName(), QStringLiteral("Romans"));
}

TEST(JournalReferencesTest, NoteEmbedsWithoutAPassageGiveNothing)
{
    NoteDocument document;
    // The first five each miss one condition: a book id that is there and not empty, a chapter
    // that is there and is a number, and a Bible source. The last one passes: verse 3.7 is cut to
    // 3, and the missing end verse takes the start, giving jude|1|3|3.
    document.blocks = {NoteBlock::embed(NoteEmbedSource::bible, Json{{"chapter", 3}, {"verseStart", 16}}, "No book", ""),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"bookId", ""}, {"chapter", 3}, {"verseStart", 16}}, "Empty book", ""),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"bookId", "john"}, {"verseStart", 16}}, "No chapter", ""),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"bookId", "john"}, {"chapter", "3"}, {"verseStart", 16}}, "Text chapter", ""),
        NoteBlock::embed(NoteEmbedSource::hymn, Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}}, "A hymn", ""),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"bookId", "jude"}, {"chapter", 1}, {"verseStart", 3.7}}, "Jude 3", "")};
    const QList<JournalReference> references = JournalReference::fromNoteContent(document.encode());
    ASSERT_EQ(references.size(), 1);
    EXPECT_EQ(references[0].key(), QStringLiteral("jude|1|3|3"));

    // Content that is not a note document is not searched for references, even when it names a
    // passage.
    EXPECT_TRUE(JournalReference::fromNoteContent(QStringLiteral("John 3:16 is my favourite verse")).isEmpty());
    EXPECT_TRUE(JournalReference::fromNoteContent(std::nullopt).isEmpty());
    EXPECT_TRUE(JournalReference::fromNoteContent(QStringLiteral(" ")).isEmpty());
}

TEST(JournalReferencesTest, LabelsShortenAndNameTheirBook)
{
    struct Case
    {
        const char *label;
        const char *shortLabel;
        const char *bookName;
    };
    // Shortening takes off one closing bracket, so "(ESV) (note)" keeps (ESV), and it leaves a
    // label that would end up empty. The book name is what stands before chapter and verse at the
    // end of the short label; where these do not end it, as in "Psalm 23", the whole short label
    // is returned.
    const Case cases[] = {
        {"John 3:16 (KJV)", "John 3:16", "John"},
        {"1 John 3:16-18", "1 John 3:16-18", "1 John"},
        {"Song of Songs 2:4", "Song of Songs 2:4", "Song of Songs"},
        {"Psalm 23", "Psalm 23", "Psalm 23"},
        {"Romans 8:28\u201330 (ESV) (note)", "Romans 8:28\u201330 (ESV)", "Romans 8:28\u201330 (ESV)"},
        {"Romans 8:28\u201330", "Romans 8:28\u201330", "Romans"},
        {" (KJV)", " (KJV)", " (KJV)"},
        {"x (KJV)", "x", "x"},
    };
    for (const Case &c : cases) {
        JournalReference reference;
        reference.label = QString::fromUtf8(c.label);
        EXPECT_EQ(reference.shortLabel(), QString::fromUtf8(c.shortLabel)) << c.label;
        // The book name comes back trimmed, which matters for the " (KJV)" row, where the table
        // keeps the leading space.
        EXPECT_EQ(reference.bookName(), QString::fromUtf8(c.bookName).trimmed()) << c.label;
    }
    EXPECT_EQ(journalMomentLabel(125), QStringLiteral("2:05"));
    // Zero is a real moment and gets a label; only an absent one gives an empty text.
    EXPECT_EQ(journalMomentLabel(0), QStringLiteral("0:00"));
    EXPECT_EQ(journalMomentLabel(std::nullopt), QString());
}

TEST(JournalReferencesTest, CitationsTopicsAndWordsReadUniqueByTheirKeys)
{
    const QString envelope = QString::fromUtf8(R"({"mainText":"","items":[],
        "citations":[
            {"author":" Augustine ","work":" Confessions ","kind":"book","gloss":" Restless hearts ","timestamp":12.5},
            {"author":"augustine","work":"Confessions","kind":"Book"},
            {"author":"Augustine","work":"Confessions","kind":"letter"},
            {"author":"Calvin","kind":"commentary"},
            {"author":"  ","work":"Nobody"},
            {"work":"Nobody"},
            42
        ],
        "topics":[{"topic":" Grace ","gloss":"Unearned","timestamp":30},{"topic":"grace"},{"topic":""},{"topic":"Hope","extra":1}],
        "words":[
            {"word":" agape ","language":"Greek","ref":" John 3:16 ","gloss":"love"},
            {"word":"AGAPE","language":"greek"},
            {"word":"agape"},
            {"word":"hesed","language":"HEBREW"},
            {"word":"abba","language":"aramaic"},
            {"word":"logos","language":"latin"},
            {"word":" "}
        ]})");

    const QList<JournalCitation> citations = JournalCitation::listFromEnvelope(envelope);
    // Seven citations leave three. The key joins author, work and kind and ignores case. "Book"
    // does not match the id "book" and reads as other, so the second differs from the first;
    // "letter" reads as other too, which makes the third a repeat of the second. The last three
    // have no usable author.
    ASSERT_EQ(citations.size(), 3);
    EXPECT_EQ(citations[0].author, QStringLiteral("Augustine"));
    EXPECT_EQ(citations[0].work, QStringLiteral("Confessions"));
    EXPECT_EQ(citations[0].kind, CitationKind::book);
    EXPECT_EQ(citations[0].gloss, QStringLiteral("Restless hearts"));
    EXPECT_EQ(citations[0].timestamp, 12);
    EXPECT_EQ(citations[0].displayTitle(), QStringLiteral("Augustine \u2014 Confessions"));
    EXPECT_EQ(citations[1].author, QStringLiteral("augustine"));
    EXPECT_EQ(citations[1].kind, CitationKind::other);
    // Without a work the title is the author alone, with no dash.
    EXPECT_EQ(citations[2].displayTitle(), QStringLiteral("Calvin"));
    EXPECT_EQ(citations[2].kind, CitationKind::commentary);
    EXPECT_EQ(citations[2].timestampLabel(), QString());

    const QList<JournalTopic> topics = JournalTopic::listFromEnvelope(envelope);
    // Topics are unique regardless of case, so "grace" is a repeat of "Grace", and the empty topic
    // is skipped.
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[0].topic, QStringLiteral("Grace"));
    EXPECT_EQ(topics[0].gloss, QStringLiteral("Unearned"));
    EXPECT_EQ(topics[0].timestampLabel(), QStringLiteral("0:30"));
    EXPECT_EQ(topics[1].topic, QStringLiteral("Hope"));

    const QList<JournalLexeme> words = JournalLexeme::listFromEnvelope(envelope);
    // The language is part of the key: "AGAPE" in Greek repeats the first word, but "agape"
    // without a language is a word of its own. Unlike citation kinds, languages match in any case,
    // so "Greek" and "HEBREW" are recognised, while "latin" reads as unknown.
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(words[0].word, QStringLiteral("agape"));
    EXPECT_EQ(words[0].language, LexemeLanguage::greek);
    EXPECT_EQ(words[0].ref, QStringLiteral("John 3:16"));
    EXPECT_EQ(words[1].word, QStringLiteral("agape"));
    EXPECT_EQ(words[1].language, LexemeLanguage::unknown);
    EXPECT_EQ(words[2].language, LexemeLanguage::hebrew);
    EXPECT_EQ(words[3].language, LexemeLanguage::aramaic);
    EXPECT_EQ(words[4].language, LexemeLanguage::unknown);
}

TEST(JournalReferencesTest, AValueOfTheWrongTypeEmptiesOnlyItsOwnList)
{
    // Each list is read by itself. Calvin's textual timestamp costs the good Augustine entry as
    // well, but the topics in the same envelope still read.
    const QString envelope = QString::fromUtf8(R"({"mainText":"","items":[{"ref":"John 3:16","timestamp":"0:30"}],
        "citations":[{"author":"Augustine"},{"author":"Calvin","timestamp":"1:00"}],
        "topics":[{"topic":"Grace"}],
        "words":[{"word":"agape","language":7}]})");
    EXPECT_TRUE(JournalCitation::listFromEnvelope(envelope).isEmpty());
    EXPECT_EQ(JournalTopic::listFromEnvelope(envelope).size(), 1);
    EXPECT_TRUE(JournalLexeme::listFromEnvelope(envelope).isEmpty());
    // No note content is passed, so the failed items have nothing to fall back on and the set is
    // empty.
    EXPECT_TRUE(JournalReferenceSet::forEntry(std::nullopt, envelope).items.isEmpty());

    // The last two parse as JSON but hold the wrong type, an object in place of the list and a
    // number as the topic; they give an empty list just like broken text, and nothing is thrown.
    const std::optional<QString> unreadable[] = {std::nullopt, QString(), QStringLiteral("{"), QStringLiteral("\"topics\""),
        QString::fromUtf8(R"({"topics":{"topic":"Grace"}})"), QString::fromUtf8(R"({"topics":[{"topic":5}]})")};
    for (const std::optional<QString> &text : unreadable) {
        EXPECT_TRUE(JournalTopic::listFromEnvelope(text).isEmpty()) << text.value_or("<absent>").toStdString();
    }
}
