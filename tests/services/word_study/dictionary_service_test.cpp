// Dictionary keys of English and Spanish words, and dictionary lookups over a fixture
// headword index and the backend emulator.

#include "services/assets/asset_source.h"
#include "services/word_study/dictionary_keys.h"
#include "services/word_study/dictionary_service.h"

#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The path by which reads() counts requests and the query checks find them.
const QString kEntries = QStringLiteral("/rest/v1/dictionary_entries");

// Words are UTF-16 literals so that curly quotes and accented letters reach the code unchanged.
// The keys are compared in order, because a lookup takes the first one that the index holds.
struct KeyCase
{
    const char16_t *word;
    QStringList keys;
};

} // namespace

TEST(DictionaryKeysTest, EnglishWordsGiveTheirCandidateKeysInOrder)
{
    // The word itself comes first, in lower case and without outer punctuation, then its stems,
    // which need not be real words. "running" loses "ing" to give "runn", gets an "e" as "runne",
    // and has its doubled letter undone as "run"; the "ll" of "called" is left alone. "mercies"
    // tries "mercy" before "merci". Words in "our" also get the "or" spelling. A single letter,
    // several words or blank text give no key at all.
    const KeyCase cases[] = {
        {u"Loveth", {"loveth", "lov", "love"}},
        {u"running", {"running", "runn", "runne", "run"}},
        {u"hopping", {"hopping", "hopp", "hoppe", "hop"}},
        {u"called", {"called", "call", "calle"}},
        {u"mercies", {"mercies", "mercy", "merci", "mercie"}},
        {u"carried", {"carried", "carry", "carri", "carrie"}},
        {u"lovedst", {"lovedst", "lov", "love", "loved"}},
        {u"sitteth", {"sitteth", "sitt", "sitte", "sit"}},
        {u"holiest", {"holiest", "holy", "holi", "holie"}},
        {u"greatest", {"greatest", "great", "greate"}},
        {u"best", {"best"}},
        {u"happiness", {"happiness", "happy", "happi"}},
        {u"blessedness", {"blessedness", "blessed"}},
        {u"humbly", {"humbly", "humb", "humbe", "humble"}},
        {u"kindly", {"kindly", "kind", "kinde"}},
        {u"honours", {"honours", "honour", "honors", "honor"}},
        {u"Saviour's", {"saviour's", "saviour", "savior"}},
        {u"Saviour\u2019s", {"saviour's", "saviour", "savior"}},
        {u"\u201cFaith,\u201d", {"faith"}},
        {u"rock-", {"rock"}},
        {u"a", {}},
        {u"two words", {}},
        {u"  ", {}},
    };
    for (const KeyCase &c : cases) {
        EXPECT_EQ(DictionaryKeys::candidates(QStringLiteral("en"), QString::fromUtf16(c.word)), c.keys) << ss(QString::fromUtf16(c.word));
    }
    // Any language but Spanish takes the English rules.
    EXPECT_EQ(DictionaryKeys::candidates(QStringLiteral("fr"), u"Loveth"), QStringList({"loveth", "lov", "love"}));
}

TEST(DictionaryKeysTest, SpanishWordsLoseTheirPluralsAndEnclitics)
{
    // "luces" gives "luc" and "luce", then "luz", because a "c" before the plural ending stands
    // for "z". "amarlos" loses first the "s", then the whole pronoun "los". A stem that still
    // carries an accent is followed by one without it, as in "levánta" and "levanta", but the "ñ"
    // of "señor" is not turned into "n".
    const KeyCase cases[] = {
        {u"luces", {"luces", "luc", "luce", "luz"}},
        {u"hombres", {"hombres", "hombr", "hombre"}},
        {u"amarlos", {"amarlos", "amarlo", "amar"}},
        {u"levántate", {"levántate", "levánta", "levanta"}},
        // "melo" would leave two letters, so "lo" takes over.
        {u"dámelo", {"dámelo", "dáme", "dame"}},
        // No ending leaves more than three letters.
        {u"mete", {"mete"}},
        {u"¡Señor!", {"señor"}},
    };
    for (const KeyCase &c : cases) {
        EXPECT_EQ(DictionaryKeys::candidates(QStringLiteral("es"), QString::fromUtf16(c.word)), c.keys) << ss(QString::fromUtf16(c.word));
    }
}

TEST(DictionaryKeysTest, NounFormsGiveSingularsAndPlurals)
{
    // The forms are candidates to match against, so "churchs" beside "churches" does no harm. A
    // word in "ies" is taken as a plural and gets singulars only, while "Lamb's" first loses its
    // ending and then gets the plural "lambs".
    const KeyCase cases[] = {
        {u"church", {"church", "churchs", "churches"}},
        {u"city", {"city", "citys", "cities"}},
        {u"flies", {"flies", "fly", "fli", "flie"}},
        {u"grass", {"grass", "grasss"}},
        {u"box", {"box", "boxs", "boxes"}},
        {u"Lamb's", {"lamb's", "lamb", "lambs"}},
        {u"Jerusalem,", {"jerusalem", "jerusalems"}},
        {u"two words", {}},
    };
    for (const KeyCase &c : cases) {
        EXPECT_EQ(DictionaryKeys::nounForms(QString::fromUtf16(c.word)), c.keys) << ss(QString::fromUtf16(c.word));
    }
}

namespace {

// Pairs a small English headword index with rows in the emulator. The index decides whether the
// backend is asked at all, so the tests watch the number of reads as closely as the entries.
class DictionaryServiceTest : public BackendTest
{
protected:
    DictionaryServiceTest()
    {
        // "tabernacle" is in the index but has no rows yet, for the case of a key that leads to
        // nothing. There is no Spanish file until a test adds one.
        assets.add(QStringLiteral("assets/dictionary/en.json"),
            toJsonBytes(Json{{"words", Json::array({"love", "grace", "r&b", "mercy", "rock", "tabernacle"})}}));
        // "love" mixes two real entries with an alias, while "grace" has only aliases and a row
        // with neither alias nor text. The alias targets are uneven on purpose: "favour-n" has an
        // alias of its own and "charm-n" has no body. "rock" exists in both languages, so a query
        // without the language would return two rows.
        emulator.seed(QStringLiteral("dictionary_entries"),
            Json::array({
                Json{{"id", "love-n"}, {"lang", "en"}, {"lookup_key", "love"}, {"headword", "love"}, {"pos", "noun"},
                    {"body", "a strong affection"}, {"source", "WordNet"}},
                Json{{"id", "love-v"}, {"lang", "en"}, {"lookup_key", "love"}, {"headword", "love"}, {"pos", "verb"},
                    {"body", "to hold dear"}, {"source", "WordNet"}},
                Json{{"id", "love-x"}, {"lang", "en"}, {"lookup_key", "love"}, {"alias_of", "charity-n"}},
                Json{{"id", "grace-1"}, {"lang", "en"}, {"lookup_key", "grace"}, {"alias_of", "favour-n"}},
                Json{{"id", "grace-2"}, {"lang", "en"}, {"lookup_key", "grace"}, {"alias_of", "charm-n"}, {"body", "ignored"}},
                Json{{"id", "grace-3"}, {"lang", "en"}, {"lookup_key", "grace"}},
                Json{{"id", "favour-n"}, {"lang", "en"}, {"lookup_key", "favour"}, {"headword", "favour"}, {"body", "kindness"},
                    {"alias_of", "elsewhere"}},
                Json{{"id", "charm-n"}, {"lang", "en"}, {"lookup_key", "charm"}, {"headword", "charm"}},
                Json{{"id", "rb"}, {"lang", "en"}, {"lookup_key", "r&b"}, {"headword", "R&B"}, {"body", "a kind of music"}},
                Json{{"id", "rock-n"}, {"lang", "en"}, {"lookup_key", "rock"}, {"headword", "rock"}, {"body", "stone"}},
                Json{{"id", "rock-es"}, {"lang", "es"}, {"lookup_key", "rock"}, {"headword", "rock"}, {"body", "música"}},
            }));
    }

    // Each call replaces the service before it, so a reference from an earlier call is no longer
    // valid. The new service also starts without any remembered answers.
    DictionaryService &service(SupabaseClient *backend)
    {
        dictionary = std::make_unique<DictionaryService>(DictionaryServiceDeps{&assets, backend, &scheduler});
        return *dictionary;
    }

    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kEntries); }

    // No result and a result without entries both give an empty list here; a test that needs to
    // tell them apart checks has_value() itself.
    QStringList ids(const std::optional<DictionaryResult> &result) const
    {
        QStringList out;
        // The conditional yields a list of its own, not a reference into the result, and the loop
        // keeps that list alive until it ends.
        for (const DictionaryEntry &entry : result ? result->entries : QList<DictionaryEntry>()) {
            out.append(entry.id);
        }
        return out;
    }

    FakeAssetSource assets;
    std::unique_ptr<SupabaseClient> backend = makeClient(secrets);
    // Declared last so that it is destroyed first, while the assets and the client it points to
    // still exist.
    std::unique_ptr<DictionaryService> dictionary;
};

} // namespace

TEST_F(DictionaryServiceTest, AWordFindsTheEntriesOfItsFirstIndexedKey)
{
    DictionaryService &words = service(backend.get());
    // The candidates are "loved", "lov" and "love"; only the third is in the index.
    EXPECT_EQ(runTask(words.keyFor(QStringLiteral("en"), QStringLiteral("Loved"))), "love");
    EXPECT_TRUE(runTask(words.hasEntry(QStringLiteral("en"), QStringLiteral("mercies"))));
    EXPECT_FALSE(runTask(words.hasEntry(QStringLiteral("en"), QStringLiteral("lovely words"))));
    // keyFor and hasEntry are answered by the index alone, so asking whether a word can be looked
    // up costs no request.
    EXPECT_EQ(reads(), 0);

    // Entries in row order; the alias row beside them is ignored.
    const std::optional<DictionaryResult> loved = runTask(words.lookup(QStringLiteral("en"), QStringLiteral("Loved")));
    ASSERT_TRUE(loved.has_value());
    EXPECT_EQ(loved->word, "Loved");
    EXPECT_EQ(ids(loved), QStringList({"love-n", "love-v"}));
    EXPECT_EQ(loved->entries[0].pos, "noun");
    // The seeded row has no syllables field, and a missing field stays unset instead of becoming
    // an empty value.
    EXPECT_EQ(loved->entries[0].syllables, std::nullopt);
    EXPECT_EQ(loved->entries[0].source, "WordNet");
    // True because the entries belong to "love" while the word asked for was "Loved". Punctuation
    // does not make a form: "love," below gives false.
    EXPECT_TRUE(loved->viaForm());
    ASSERT_EQ(reads(), 1);
    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kEntries).front().query.toUtf8());
    EXPECT_TRUE(query.contains(QStringLiteral("lang=eq.en"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("lookup_key=eq.love"))) << ss(query);
    EXPECT_TRUE(query.contains(QStringLiteral("order=id.asc"))) << ss(query);
    // The limit counts rows, so alias rows use up places as well.
    EXPECT_TRUE(query.contains(QStringLiteral("limit=6"))) << ss(query);

    // Another word of the same key is answered from the first read, with its own word.
    const std::optional<DictionaryResult> love = runTask(words.lookup(QStringLiteral("en"), QStringLiteral("love,")));
    ASSERT_TRUE(love.has_value());
    // What is remembered is the entries of the key. The word is put in anew for each lookup,
    // exactly as it was asked, comma included.
    EXPECT_EQ(love->word, "love,");
    EXPECT_EQ(love->entries, loved->entries);
    EXPECT_FALSE(love->viaForm());
    EXPECT_EQ(reads(), 1);

    // A key holding "&" reaches its own rows.
    EXPECT_EQ(ids(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("R&B")))), QStringList({"rb"}));
    // The language takes part in the key.
    EXPECT_EQ(ids(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("rocks")))), QStringList({"rock-n"}));
}

TEST_F(DictionaryServiceTest, AliasRowsAreFollowedOneStepOnlyWhenTheyAreAllThereIs)
{
    DictionaryService &words = service(backend.get());
    const std::optional<DictionaryResult> grace = runTask(words.lookup(QStringLiteral("en"), QStringLiteral("Grace")));
    // Both targets, whatever their own body or alias.
    EXPECT_EQ(ids(grace), QStringList({"charm-n", "favour-n"}));
    // One read for the rows of "grace" and one for both targets together, not one for each target.
    EXPECT_EQ(reads(), 2);
    const QString targets = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kEntries).back().query.toUtf8());
    // The targets are asked for in the order of the alias rows, favour before charm, but the
    // entries come back ordered by id, charm first. No limit is needed, since the list of ids
    // already bounds the answer.
    EXPECT_TRUE(targets.contains(QStringLiteral("id=in.(\"favour-n\",\"charm-n\")"))) << ss(targets);
    EXPECT_FALSE(targets.contains(QStringLiteral("limit"))) << ss(targets);

    // A key whose rows hold nothing is remembered as "no entry".
    emulator.seed(QStringLiteral("dictionary_entries"), Json{{"id", "tab"}, {"lang", "en"}, {"lookup_key", "tabernacle"}});
    // The plural leads to the indexed key "tabernacle", and its only row has neither text nor
    // alias.
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("tabernacles"))).has_value());
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("tabernacle"))).has_value());
    // Two reads for "grace" and one for "tabernacles". The lookup of "tabernacle" shares that key
    // and is answered from memory.
    EXPECT_EQ(reads(), 3);
}

TEST_F(DictionaryServiceTest, WhatCannotBeAskedOrAnsweredIsNoneAndNotRemembered)
{
    DictionaryService &words = service(backend.get());
    // No language but English and Spanish, and no word outside the index.
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("de"), QStringLiteral("love"))).has_value());
    EXPECT_FALSE(runTask(words.hasEntry(QStringLiteral("de"), QStringLiteral("love"))));
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("zebra"))).has_value());
    // No Spanish index here.
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("es"), QStringLiteral("rock"))).has_value());
    // None of these refusals may reach the backend: the language and the index are checked before
    // any request.
    EXPECT_EQ(reads(), 0);

    // A failed read, a stalled one and a failed alias read: none, and asked again next time.
    emulator.injectFault(
        Json{{"match", {{"path_re", "dictionary_entries"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}}}});
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("rock"))).has_value());
    emulator.injectFault(Json{{"match", {{"path_re", "dictionary_entries"}}}, {"times", 1}, {"action", {{"type", "hang"}}}});
    auto stalled = TestSupport::start(words.lookup(QStringLiteral("en"), QStringLiteral("rock")));
    // The request has to be under way before time is moved, so that the limit ends a read that is
    // really hanging. The count is 2 because the failed read came first.
    ASSERT_TRUE(TestSupport::waitFor([&] { return reads() == 2; }));
    // Thirty real milliseconds do not end the lookup, as its limit runs on the test scheduler and
    // only the advance below can reach it.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(30));
    EXPECT_FALSE(stalled.isReady());
    scheduler.advance(DictionaryService::kReadLimit);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, std::chrono::seconds(5)));
    EXPECT_FALSE(TestSupport::resultOf(stalled).has_value());
    // The third request for "rock" succeeds, so neither the failure nor the timeout was stored as
    // "no entry".
    EXPECT_EQ(ids(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("rock")))), QStringList({"rock-n"}));

    // The fault matches the query for the two alias targets only. The first read, by key, still
    // succeeds and the second one fails.
    emulator.injectFault(Json{{"match", {{"path_re", "dictionary_entries"}, {"query", {{"id", "in.(\"favour-n\",\"charm-n\")"}}}}},
        {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_FALSE(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("grace"))).has_value());
    // The same lookup now gives both entries, so the failed second read left no empty answer
    // behind for "grace".
    EXPECT_EQ(ids(runTask(words.lookup(QStringLiteral("en"), QStringLiteral("grace")))), QStringList({"charm-n", "favour-n"}));

    // Moves past the client's own request timeout and lets pending events run, so that the hanging
    // request is not left to the teardown of the fixture.
    scheduler.advance(SupabaseClient::kRequestTimeout);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
}

TEST_F(DictionaryServiceTest, WithoutABackendTheIndexStillAnswersAndABrokenIndexIsReadAgain)
{
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &secrets;
    const auto none = std::make_unique<SupabaseClient>(deps);
    DictionaryService &offline = service(none.get());
    // The index is enough to say that "Rocks" has an entry. Only the text of the entry needs the
    // backend, so the lookup on the next line gives none.
    EXPECT_TRUE(runTask(offline.hasEntry(QStringLiteral("en"), QStringLiteral("Rocks"))));
    EXPECT_FALSE(runTask(offline.lookup(QStringLiteral("en"), QStringLiteral("Rocks"))).has_value());

    // One key that is not text spoils the index; it is read again once mended.
    assets.add(QStringLiteral("assets/dictionary/es.json"), toJsonBytes(Json{{"words", Json::array({"luz", 7})}}));
    // This ends the service behind "offline", which must not be used from here on.
    DictionaryService &words = service(backend.get());
    // "luces" would lead to "luz", which is in the list, but the number beside it makes the whole
    // index unreadable and not just that one key.
    EXPECT_FALSE(runTask(words.hasEntry(QStringLiteral("es"), QStringLiteral("luces"))));
    assets.add(QStringLiteral("assets/dictionary/es.json"), toJsonBytes(Json{{"words", Json::array({"luz"})}}));
    // The same service finds the key now, so the failed load was not kept as an empty index.
    EXPECT_EQ(runTask(words.keyFor(QStringLiteral("es"), QStringLiteral("luces"))), "luz");
    // A missing list of words is an empty index.
    EXPECT_TRUE(DictionaryService::decodeIndex(QByteArrayLiteral("{}")).isEmpty());
    // A list at the top level is an error, unlike an object that merely lacks its words.
    EXPECT_THROW(DictionaryService::decodeIndex(QByteArrayLiteral("[]")), FormatError);
    EXPECT_EQ(reads(), 0);
}
