/*
 * Decodes Bible references, passages, translation indexes and book files from small JSON texts,
 * and checks the values, defaults and failures that come back. The reference and passage tests
 * also encode again, which fixes how an open verse end is written and the order of a passage's
 * keys. The failure tables hold texts that parse as JSON but break one rule of the record, and
 * expect a JsonDecodeError; the index and book tables also check which key the error names. The
 * tests share no state, so their order does not matter.
 */
#include "models/bible_models.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::json;

TEST(BibleReference, SingleVerseWritesNullVerseEnd)
{
    // An absent verseEnd and an explicit null must decode alike, so both texts run through the
    // same expectations.
    for (const char *text :
        {R"({"book":"John","chapter":3,"verseStart":16})", R"({"book":"John","chapter":3,"verseStart":16,"verseEnd":null})"}) {
        const BibleReference reference = BibleReference::fromJson(json(text));
        EXPECT_EQ(reference.book, QStringLiteral("John"));
        EXPECT_EQ(reference.chapter, 3);
        EXPECT_EQ(reference.verseStart, 16);
        EXPECT_FALSE(reference.verseEnd.has_value()) << text;
        // The null is written out, not left off: the first text has no verseEnd, yet its encoding
        // gains one.
        EXPECT_EQ(toJsonBytes(reference.toJson()), QByteArrayLiteral(R"({"book":"John","chapter":3,"verseStart":16,"verseEnd":null})"));
    }
    const BibleReference range = BibleReference::fromJson(json(R"({"book":"John","chapter":3,"verseStart":16,"verseEnd":18})"));
    // Comparing the optional with a plain number also checks presence, since an empty optional
    // equals no number.
    EXPECT_EQ(range.verseEnd, 18);
}

TEST(BiblePassage, RoundTripsAndDefaultsTranslationToKjv)
{
    // The text leaves out translationId so that the default has to supply it. The passage's own
    // range is 16 to 17, while its two verses are single references with a null end.
    const char *text
        = R"({"id":"john_3_16-17","reference":{"book":"John","chapter":3,"verseStart":16,"verseEnd":17},)"
          R"("text":"For God so loved ... For God sent not ...","verses":[)"
          R"({"id":"john_3_16-17-16","reference":{"book":"John","chapter":3,"verseStart":16,"verseEnd":null},"text":"For God so loved ..."},)"
          R"({"id":"john_3_16-17-17","reference":{"book":"John","chapter":3,"verseStart":17,"verseEnd":null},"text":"For God sent not ..."}]})";
    const BiblePassage passage = BiblePassage::fromJson(json(text));
    EXPECT_EQ(passage.translationId, QStringLiteral("kjv"));
    // ASSERT stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(passage.verses.size(), 2);
    EXPECT_EQ(passage.verses[1].id, QStringLiteral("john_3_16-17-17"));
    EXPECT_EQ(passage.verses[1].reference.verseStart, 17);

    const Json written = passage.toJson();
    EXPECT_EQ(written["translationId"], "kjv");
    // Key order is the documented one, with translationId last.
    std::vector<std::string> keys;
    // items() walks the object in its stored order, so this comparison depends on Json keeping
    // keys as they were inserted. A sorted object would put reference before text but
    // translationId before verses.
    for (const auto &item : written.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "reference", "text", "verses", "translationId"}));
    EXPECT_EQ(BiblePassage::fromJson(written), passage);

    // Starts again from the text without the key, then sets it twice. Null has to give the same
    // default as absence, and a real value has to replace it.
    Json withNull = json(text);
    withNull["translationId"] = nullptr;
    EXPECT_EQ(BiblePassage::fromJson(withNull).translationId, QStringLiteral("kjv"));
    withNull["translationId"] = "web";
    EXPECT_EQ(BiblePassage::fromJson(withNull).translationId, QStringLiteral("web"));
}

TEST(BiblePassage, WrongTypesFail)
{
    // Apart from the one named fault, the entries are complete, so a missing field elsewhere
    // cannot be what makes them throw. The reference leaves out verseEnd, which is allowed. 3.0
    // fails although it equals 3, because the parser stores it as a real and not as an integer.
    const std::vector<const char *> bad = {
        // verses is not a list
        R"({"id":"a","reference":{"book":"John","chapter":3,"verseStart":16},"text":"t","verses":{}})",
        // chapter as a decimal
        R"({"id":"a","reference":{"book":"John","chapter":3.0,"verseStart":16},"text":"t","verses":[]})",
        // nested verse without reference
        R"({"id":"a","reference":{"book":"John","chapter":3,"verseStart":16},"text":"t","verses":[{"id":"v","text":"t"}]})",
        // translationId of the wrong type
        R"({"id":"a","reference":{"book":"John","chapter":3,"verseStart":16},"text":"t","verses":[],"translationId":5})",
    };
    for (const char *text : bad) {
        EXPECT_THROW(BiblePassage::fromJson(json(text)), JsonDecodeError) << text;
    }
}

TEST(BibleIndex, DecodesWithDefaultsAndRequiresTranslation)
{
    const BibleIndex index = BibleIndex::fromJson(
        json(R"({"id":"kjv","translation":"King James Version","books":[)"
             R"({"id":"genesis","name":"Genesis"},)"
             R"({"id":"matthew","name":"Matthew","abbreviation":"Mat","testament":"NT","order":40,"chapterCount":28}]})"));
    EXPECT_EQ(index.id, QStringLiteral("kjv"));
    ASSERT_EQ(index.books.size(), 2);
    // The first book gives just id and name, which shows the defaults in field order: empty
    // abbreviation, testament OT, order 0 and chapterCount 0.
    EXPECT_EQ(index.books[0], (BibleBookMeta{QStringLiteral("genesis"), QStringLiteral("Genesis"), QString(), QStringLiteral("OT"), 0, 0}));
    EXPECT_EQ(index.books[1],
        (BibleBookMeta{QStringLiteral("matthew"), QStringLiteral("Matthew"), QStringLiteral("Mat"), QStringLiteral("NT"), 40, 28}));

    struct Case
    {
        const char *name;
        const char *text;
        // The innermost field at fault, not the path to it: a book without a name reports "name",
        // not "books".
        const char *key;
    };
    const std::vector<Case> failures = {
        {"translation missing", R"({"id":"kjv","books":[]})", "translation"},
        {"books missing", R"({"id":"kjv","translation":"K"})", "books"},
        {"book without name", R"({"id":"kjv","translation":"K","books":[{"id":"genesis"}]})", "name"},
        {"order as string", R"({"id":"kjv","translation":"K","books":[{"id":"g","name":"G","order":"1"}]})", "order"},
        {"chapterCount as decimal", R"({"id":"kjv","translation":"K","books":[{"id":"g","name":"G","chapterCount":50.0}]})",
            "chapterCount"},
    };
    for (const Case &c : failures) {
        try {
            BibleIndex::fromJson(json(c.text));
            // Reached when the decode returns without throwing. A plain EXPECT_THROW would not
            // give access to the error, whose key is checked below.
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JsonDecodeError &error) {
            EXPECT_EQ(error.key(), QString::fromLatin1(c.key)) << c.name;
        }
    }
}

TEST(BibleIndex, ForTestamentKeepsNewTestamentBooksUnderTheNewId)
{
    const BibleIndex kjv = BibleIndex::fromJson(json(R"({"id":"kjv","translation":"K","books":[)"
                                                     R"({"id":"malachi","name":"Malachi","testament":"OT","order":39},)"
                                                     R"({"id":"matthew","name":"Matthew","testament":"NT","order":40},)"
                                                     R"({"id":"mark","name":"Mark","testament":"NT","order":41}]})"));
    // The argument is the id of the resulting index, not the name of a testament. Of the orders
    // 39, 40 and 41, the OT book 39 drops out and the other two keep their sequence.
    const BibleIndex nt = kjv.forTestament(QStringLiteral("thgnt"));
    EXPECT_EQ(nt.id, QStringLiteral("thgnt"));
    ASSERT_EQ(nt.books.size(), 2);
    EXPECT_EQ(nt.books[0].id, QStringLiteral("matthew"));
    EXPECT_EQ(nt.books[1].id, QStringLiteral("mark"));
    // The filter builds a new index and leaves its source with three books.
    EXPECT_EQ(kjv.books.size(), 3);

    // Removing the last book twice takes away Mark and then Matthew, so Malachi alone is left and
    // nothing passes the filter.
    BibleIndex otOnly = kjv;
    otOnly.books.removeLast();
    otOnly.books.removeLast();
    // An index without New Testament books gives an empty list under the new id, not an error.
    const BibleIndex empty = otOnly.forTestament(QStringLiteral("sblgnt"));
    EXPECT_EQ(empty.id, QStringLiteral("sblgnt"));
    EXPECT_TRUE(empty.books.isEmpty());
    EXPECT_EQ(otOnly.books.size(), 1);
}

TEST(BibleBookData, DecodesChaptersVersesAndNotes)
{
    // Verse 21 has an empty text and a note. An empty text is a valid value, unlike a missing one,
    // which the table below expects to fail.
    const BibleBookData book = BibleBookData::fromJson(
        json(R"({"id":"matthew","name":"Matthew","translation":"web","chapters":[)"
             R"({"number":17,"verses":[{"number":20,"text":"He said ..."},{"number":21,"text":"","note":"Some manuscripts add ..."}]}]})"));
    EXPECT_EQ(book.id, QStringLiteral("matthew"));
    ASSERT_EQ(book.chapters.size(), 1);
    EXPECT_EQ(book.chapters[0].number, 17);
    ASSERT_EQ(book.chapters[0].verses.size(), 2);
    // A verse without a note decodes to no note, which is distinct from an empty one.
    EXPECT_EQ(book.chapters[0].verses[0], (BibleVerseData{20, QStringLiteral("He said ..."), std::nullopt}));
    EXPECT_EQ(book.chapters[0].verses[1].note, QStringLiteral("Some manuscripts add ..."));

    struct Case
    {
        const char *name;
        const char *text;
        const char *key;
    };
    // "number" is a field of both chapters and verses. The first entry breaks the chapter's, and
    // its verses list is empty so that no verse can be the cause.
    const std::vector<Case> failures = {
        {"chapter number as string", R"({"id":"g","name":"G","translation":"k","chapters":[{"number":"1","verses":[]}]})", "number"},
        {"name missing", R"({"id":"g","translation":"k","chapters":[]})", "name"},
        {"translation missing", R"({"id":"g","name":"G","chapters":[]})", "translation"},
        {"verses not a list", R"({"id":"g","name":"G","translation":"k","chapters":[{"number":1,"verses":3}]})", "verses"},
        {"verse without text", R"({"id":"g","name":"G","translation":"k","chapters":[{"number":1,"verses":[{"number":1}]}]})", "text"},
        {"note of the wrong type",
            R"({"id":"g","name":"G","translation":"k","chapters":[{"number":1,"verses":[{"number":1,"text":"t","note":1}]}]})", "note"},
    };
    for (const Case &c : failures) {
        try {
            BibleBookData::fromJson(json(c.text));
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const JsonDecodeError &error) {
            EXPECT_EQ(error.key(), QString::fromLatin1(c.key)) << c.name;
        }
    }
}
