// The letter records as collection documents, the catalogue and the manifest give them:
// the defaults and failures of each key, the year's display, the kind rule, and a document
// read into a library.

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_collection_entries.h"
#include "models/letters/letter_library.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

namespace {

// A letter object with every required key; `extra` adds or overrides keys.
Json letterObjectWith(const char *extra)
{
    Json letter = json(R"({"id":"l1","title":"To a friend","author":"Calvin","tradition":"Reformed","full_text_url":"https://x/l1"})");
    const Json overrides = json(extra);
    for (const auto &[key, value] : overrides.items()) {
        // An override of null is stored as null and does not remove the key, so a test for a
        // missing key has to erase it.
        letter[key] = value;
    }
    return letter;
}

} // namespace

TEST(Letter, KeysDecodeWithTheirDefaultsAndFailures)
{
    const Letter full = Letter::fromJson(letterObjectWith(R"({"short_title":"Friend","author_dates":"1509–1564","recipient":"Farel",
        "year_written":1540,"year_written_qualifier":"c.","subcategory":"Pastoral","description":"d","source":"s","translator":"t",
        "is_public_domain":false,"text_format":"html"})"));
    EXPECT_EQ(full.shortTitle, QStringLiteral("Friend"));
    EXPECT_EQ(full.yearWritten, 1540);
    EXPECT_FALSE(full.isPublicDomain);
    // The qualifier goes before the year and its first letter is capitalised: "c." and 1540 give
    // "C. 1540".
    EXPECT_EQ(full.formattedYear(), QStringLiteral("C. 1540"));

    const Letter bare = Letter::fromJson(letterObjectWith("{}"));
    // A letter counts as public domain unless the key says false; a missing key and an explicit
    // null both give true.
    EXPECT_TRUE(bare.isPublicDomain);
    EXPECT_FALSE(bare.shortTitle);
    // Without a year there is no display text at all, while a year without a qualifier is shown as
    // the plain number.
    EXPECT_FALSE(bare.formattedYear());
    EXPECT_EQ(Letter::fromJson(letterObjectWith(R"({"year_written":1540})")).formattedYear(), QStringLiteral("1540"));
    EXPECT_TRUE(Letter::fromJson(letterObjectWith(R"({"is_public_domain":null})")).isPublicDomain);

    // The document reader alone lets the full-text address go.
    Json withoutUrl = letterObjectWith("{}");
    withoutUrl.erase("full_text_url");
    EXPECT_THROW(Letter::fromJson(withoutUrl), JsonDecodeError);
    // The object behind bare did have an address, so this equality also shows that the address
    // plays no part in comparing letters.
    EXPECT_EQ(Letter::fromDocumentJson(withoutUrl), bare);
    EXPECT_EQ(Letter::fromDocumentJson(letterObjectWith(R"({"full_text_url":null})")), bare);

    // The document reader is lenient only about a missing or null address: the number 5 in its
    // place still fails, as do null in a required key and a year that is text or has a fraction.
    for (const char *bad : {R"({"title":null})", R"({"author":3})", R"({"tradition":null})", R"({"year_written":"1540"})",
             R"({"year_written":1540.5})", R"({"recipient":7})", R"({"is_public_domain":"yes"})", R"({"full_text_url":5})"}) {
        EXPECT_THROW(Letter::fromDocumentJson(letterObjectWith(bad)), JsonDecodeError) << bad;
    }
}

TEST(Letter, KindFollowsTopicVotesThenTitleKeywords)
{
    // Two devotional topics against one theological decide the first case, and the reverse decides
    // the second. One against one is a tie, so the title decides: "On the Supper" has no
    // devotional keyword and ends as theology, while "A Prayer for the Sick" turns devotional.
    // Keywords match in any case, and a subcategory such as "Pastoral letters" can tip a title
    // that would otherwise give theology.
    const struct
    {
        const char *title;
        const char *subcategory;
        QStringList topics;
        LetterKind kind;
    } cases[] = {
        {"On the Supper", nullptr, {"prayer", "trinity", "humility"}, LetterKind::devotional},
        {"On the Supper", nullptr, {"trinity", "baptism", "prayer"}, LetterKind::theology},
        {"On the Supper", nullptr, {"prayer", "trinity"}, LetterKind::theology},
        {"A Prayer for the Sick", nullptr, {"prayer", "trinity"}, LetterKind::devotional},
        {"Words of COMFORT to a widow", nullptr, {}, LetterKind::devotional},
        {"Against the Anabaptists", "Pastoral letters", {}, LetterKind::devotional},
        {"Against the Anabaptists", nullptr, {}, LetterKind::theology},
    };
    for (const auto &c : cases) {
        Letter letter = Letter::fromJson(letterObjectWith("{}"));
        letter.title = QString::fromUtf8(c.title);
        // A null pointer leaves the subcategory unset, which is not the same as storing an empty
        // text.
        if (c.subcategory) {
            letter.subcategory = QString::fromUtf8(c.subcategory);
        }
        EXPECT_EQ(letterKindFor(letter, c.topics), c.kind) << c.title << " " << ss(c.topics.join(','));
    }
}

TEST(LetterBody, SectionsReadTheirParagraphsAsText)
{
    const LetterBody body = LetterBody::fromJson(json(R"({"id":"b1","title":"T","author":"A","translator":"X","year_written":1541,
        "sections":[{"id":"s1","label":"Greeting","paragraphs":["Grace to you.",3]},{"id":"s2","paragraphs":null}]})"));
    ASSERT_EQ(body.sections.size(), 2);
    // A paragraph that is not a string is turned into text and kept, so the number 3 becomes "3"
    // and later paragraphs keep their positions.
    EXPECT_EQ(body.sections[0].paragraphs, QStringList({QStringLiteral("Grace to you."), QStringLiteral("3")}));
    EXPECT_EQ(body.sections[0].label, QStringLiteral("Greeting"));
    // Null paragraphs, like the missing sections list below, read as empty.
    EXPECT_TRUE(body.sections[1].paragraphs.isEmpty());
    EXPECT_TRUE(LetterBody::fromJson(json(R"({"id":"b","title":"T","author":"A"})")).sections.isEmpty());
    // The faults are a missing author, a section that is not an object, a year given as text and a
    // section without an id. Sections are stricter than the letters list of a collection, where an
    // element that is not an object is skipped.
    for (const char *bad : {R"({"id":"b","title":"T"})", R"({"id":"b","title":"T","author":"A","sections":["s1"]})",
             R"({"id":"b","title":"T","author":"A","year_written":"1541"})", R"({"id":"b","title":"T","author":"A","sections":[{"label":"x"}]})"}) {
        EXPECT_THROW(LetterBody::fromJson(json(bad)), JsonDecodeError) << bad;
    }
}

TEST(LetterLibrary, ACollectionDocumentIsReadIntoTheLibrary)
{
    const Json document = json(R"({"meta":{"id":"calvin"},"letters":[
        {"id":"l1","title":"One","author":"Calvin","tradition":"Reformed",
         "scripture_refs":[{"letter_id":"other","book_id":"ROM","chapter_start":8,"verse_start":28,"ref_type":"quote"},"skip",
             {"letter_id":"l1","section_id":"s2","paragraph":3,"book_id":"1-corinthians","chapter_start":5,"verse_start":7,
              "ref_type":"footnote","source":"1 Cor. v. 7."},
             {"letter_id":"l1","section_id":"s2","paragraph":-1,"book_id":"john","chapter_start":1,"verse_start":1}],
         "topics":["prayer","",4],"body":{"id":"b1","title":"One","author":"Calvin","sections":[]}},
        "not a letter",
        {"id":null,"title":"No id"},
        {"id":"l2","title":"Two","author":"Calvin","tradition":"Reformed","topics":["",5]}]})");
    LetterLibrary library;
    // Both maps are optional outputs keyed by letter id; the calls further down leave them out.
    QHash<QString, LetterBody> bodies;
    QHash<QString, Json> raw;
    parseLetterPayloadInto(document, library, QStringLiteral("/docs/letters/calvin/portrait.png"), &bodies, &raw);
    // The bare string and the entry with a null id are skipped, which leaves l1 and l2.
    ASSERT_EQ(library.letters.size(), 2);
    EXPECT_EQ(library.letters[1].id, QStringLiteral("l2"));
    ASSERT_EQ(library.scriptureRefs.size(), 3);
    // The enclosing letter's id replaces the "other" that the reference states, so a reference
    // always belongs to the letter it was found in.
    EXPECT_EQ(library.scriptureRefs[0].letterId, QStringLiteral("l1"));
    EXPECT_EQ(library.scriptureRefs[0].verseStart, 28);
    EXPECT_FALSE(library.scriptureRefs[0].chapterEnd);
    EXPECT_FALSE(library.scriptureRefs[0].paragraph);
    // The paragraph that cites the passage; a negative index names none.
    EXPECT_EQ(library.scriptureRefs[1].sectionId, QStringLiteral("s2"));
    EXPECT_EQ(library.scriptureRefs[1].paragraph, 3);
    EXPECT_FALSE(library.scriptureRefs[2].paragraph);
    // A list of only an empty text and a number keeps nothing.
    EXPECT_EQ(library.topicsByLetter, (QHash<QString, QStringList>{{QStringLiteral("l1"), {QStringLiteral("prayer")}}}));
    // The one portrait path is recorded for each letter read from the document, so l2 has it and
    // the unknown l3 has none.
    EXPECT_EQ(library.portraitPathForLetter(QStringLiteral("l2")), QStringLiteral("/docs/letters/calvin/portrait.png"));
    EXPECT_FALSE(library.portraitPathForLetter(QStringLiteral("l3")));
    // Only letters with an embedded body get an entry, so l2 is absent here.
    EXPECT_EQ(bodies.keys(), QList<QString>{QStringLiteral("l1")});
    // The raw map keeps the source object of a letter even when it has no body.
    EXPECT_EQ(raw.value(QStringLiteral("l2"))["title"], "Two");

    LetterLibrary withoutPortrait;
    // An empty portrait path records no portraits; the letters come out the same.
    parseLetterPayloadInto(document, withoutPortrait, QString());
    EXPECT_TRUE(withoutPortrait.portraitsByLetter.isEmpty());
    EXPECT_EQ(withoutPortrait.letters, library.letters);

    LetterLibrary none;
    // Letters given as an object instead of a list are ignored without an error.
    parseLetterPayloadInto(json(R"({"letters":{"l1":{"id":"l1"}}})"), none, std::nullopt);
    EXPECT_TRUE(none.isEmpty());

    // A rejected letter fails the read and keeps what came before it.
    LetterLibrary partial;
    // The second letter lacks its author, which is required, so the read throws after the first
    // one was added. A caller that catches this holds a partly filled library.
    EXPECT_THROW(parseLetterPayloadInto(json(R"({"letters":[{"id":"a","title":"A","author":"X","tradition":"T"},
        {"id":"b","title":"B","tradition":"T"}]})"), partial, std::nullopt), JsonDecodeError);
    EXPECT_EQ(partial.letters.size(), 1);
    // An id of the wrong type throws, whereas the null id above only skipped its entry.
    EXPECT_THROW(parseLetterPayloadInto(json(R"({"letters":[{"id":7}]})"), partial, std::nullopt), JsonDecodeError);
}

TEST(LetterCollectionEntries, CatalogueRowsAndManifestEntriesDecode)
{
    const LetterCollectionCatalogEntry row = LetterCollectionCatalogEntry::fromJson(
        json(R"({"id":"calvin","author":"John Calvin","data_url":"https://x/c.json","audio_size_bytes":1234.9,"sort_order":3})"));
    // The audio size accepts a fraction and cuts it off, so 1234.9 gives 1234. The sort order
    // below is stricter and fails on 1.5.
    EXPECT_EQ(row.audioSizeBytes, 1234);
    EXPECT_EQ(row.letterCount, 0);
    EXPECT_EQ(row.version, 1);
    EXPECT_EQ(row.tradition, QString());
    for (const char *bad : {R"({"id":"c","author":"A"})", R"({"id":"c","author":"A","data_url":"u","letter_count":"3"})",
             R"({"id":"c","author":"A","data_url":"u","sort_order":1.5})"}) {
        EXPECT_THROW(LetterCollectionCatalogEntry::fromJson(json(bad)), JsonDecodeError) << bad;
    }

    LetterCollectionManifestEntry entry;
    entry.id = QStringLiteral("calvin");
    entry.author = QStringLiteral("John Calvin");
    entry.dataPath = QStringLiteral("/docs/letters/calvin/index.compact.json");
    // This value does not fit in 32 bits, so the round trip below would fail if the field or its
    // JSON reading were narrowed.
    entry.installedAt = 1700000000000;
    const Json written = entry.toJson();
    // Unset fields are written too, as null, so the number of keys does not depend on what the
    // entry holds. A new field changes this count.
    EXPECT_EQ(written.size(), 13U);
    EXPECT_TRUE(written["portraitPath"].is_null());
    EXPECT_EQ(LetterCollectionManifestEntry::fromJson(written), entry);
    // These four keys are the least an entry needs; the version then defaults to 1 and the letter
    // count to 0.
    const LetterCollectionManifestEntry defaults = LetterCollectionManifestEntry::fromJson(
        json(R"({"id":"c","author":"A","dataPath":"/p","installedAt":5})"));
    EXPECT_EQ(defaults.version, 1);
    EXPECT_EQ(defaults.letterCount, 0);
    // The install time has no default, so an entry without it is refused.
    EXPECT_THROW(LetterCollectionManifestEntry::fromJson(json(R"({"id":"c","author":"A","dataPath":"/p"})")), JsonDecodeError);
}
