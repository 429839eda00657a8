// Passage ids of verse ranges, passages built from the Bible text, storing them on demand,
// and passages compared by the verses they cover.

#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// John and 1 John in one translation, each chapter's verses set by the test; counts the
// passage reads and can fail them or answer a text of its own.
class CountingPassageText final : public BibleTextSource
{
public:
    // While this is false, isBibleLoaded says no and getBibleIndex throws, so a caller has to ask
    // the first before it calls the second.
    bool loaded = true;
    bool failReads = false;
    // When set, this text is answered for any passage id and translation, so a test can hand the
    // store a text that no chapter would give; when unset, the base class builds the passage.
    std::optional<QString> passageText;
    int passageReads = 0;
    // A chapter without an entry reads as an empty list, not as an error. Verses outside the ones
    // set here are therefore simply missing.
    QHash<QString, QList<BibleVerseData>> chapters; // "book:chapter"

    CountingPassageText()
    {
        // The id and the name of the second book differ by more than case ("1-john" and "1 John"),
        // which lets the tests tell whether the store used the one or the other.
        for (const auto &[id, name] : {std::pair{"john", "John"}, std::pair{"1-john", "1 John"}}) {
            BibleBookMeta book;
            book.id = id;
            book.name = name;
            m_index.books.append(book);
        }
        chapters.insert("john:3", {{16, "For God so loved the world,"}, {17, "For God sent not his Son"}, {18, "He that believeth"}});
        chapters.insert("1-john:1", {{9, "If we confess our sins,"}, {10, "If we say"}});
    }
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return loaded; }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        if (!loaded) {
            throw StateError("Bible index not loaded for " + id);
        }
        return m_index;
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString) override
    {
        if (failReads) {
            throw StateError("unreadable");
        }
        co_return chapters.value(bookId + ':' + QString::number(chapter));
    }
    // Answering nothing here leaves the asynchronous chapter read as the one way to the verses,
    // and that is the read failReads can break.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    Task<QString> getPassageById(QString passageId, QString translationId) override
    {
        // Counted before either branch, so an unchanged count proves that the store never asked
        // for a text, whichever answer was prepared.
        ++passageReads;
        if (passageText) {
            co_return QString(*passageText);
        }
        auto reading = BibleTextSource::getPassageById(passageId, translationId);
        co_return co_await reading;
    }

private:
    BibleIndex m_index;
};

struct DynamicPassageFixture
{
    // The store keeps pointers to these three objects. They are declared before it so that they
    // exist when it is built and are destroyed after it.
    MemoryPreferenceStore prefs;
    CountingPassageText text;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &text}};
    // One entry for each changed signal, holding the repository's save count at that moment. A
    // list of {1} means one signal that came after the first save; a 0 would mean the signal came
    // too early.
    QList<int> savesWhenNotified;

    DynamicPassageFixture()
    {
        // Clearing makes the store count as initialized, so tests that never call load still get
        // their changes saved. The signal is connected afterwards, which keeps the notice of this
        // clear out of the list.
        store.clear();
        QObject::connect(&store, &BibleStudyStore::changed, [this] { savesWhenNotified.append(repository.saves); });
    }

    void load(const BibleStudySnapshot &data)
    {
        repository.stored = data;
        runTask(store.initialize());
        savesWhenNotified.clear();
    }
};

// Only the reference is replaced; text and translation stay those of the sample. Without a last
// verse the passage covers the first verse alone.
BiblePassage storedPassage(const QString &id, const QString &book, int chapter, int first, std::optional<int> last = std::nullopt)
{
    BiblePassage passage = StudySamples::passage(id);
    passage.reference = BibleReference{book, chapter, first, last};
    return passage;
}

} // namespace

// The last verse is written only when it differs from the first: 16 to 16 gives "john_3_16", 16 to
// 18 gives "john_3_16-18". A lookup builds this id and searches for it, so stored passages must
// use the same form.
TEST(BibleStudyStoreDynamicPassageTest, RangesHaveOneIdAndOnlyThatIdIsFound)
{
    EXPECT_EQ(BibleStudyStore::rangePassageId("john", 3, 16, 16), "john_3_16");
    EXPECT_EQ(BibleStudyStore::rangePassageId("john", 3, 16, 18), "john_3_16-18");
    EXPECT_EQ(BibleStudyStore::rangePassageId("1-john", 1, 9, 10), "1-john_1_9-10");

    DynamicPassageFixture f;
    BibleStudySnapshot data;
    data.passages = {storedPassage("john_3_16-16", "John", 3, 16), storedPassage("john_3_17", "John", 3, 17)};
    f.load(data);
    // The stored passage does cover John 3:16, but the lookup compares ids and not references, so
    // "john_3_16-16" is not taken for "john_3_16".
    EXPECT_EQ(f.store.passageIdForRange("john", 3, 16, 16), std::nullopt) << "only a differently written id of the range is stored";
    EXPECT_EQ(f.store.passageIdForRange("john", 3, 17, 17), QString("john_3_17"));
}

TEST(BibleStudyStoreDynamicPassageTest, PassagesAreBuiltFromTheTextWithTheirVerses)
{
    DynamicPassageFixture f;
    // The translation differs from the one asked for below, so equality with this record shows
    // that the stored passage came back unaltered.
    BiblePassage web = storedPassage("john_3_16", "John", 3, 16);
    web.translationId = "web";
    BibleStudySnapshot data;
    data.passages = {web};
    f.load(data);
    EXPECT_EQ(runTask(f.store.getDynamicPassageById("john_3_16", "kjv")), web) << "a stored passage wins over the translation asked";
    EXPECT_EQ(f.text.passageReads, 0);

    const std::optional<BiblePassage> range = runTask(f.store.getDynamicPassageById("john_3_16-17"));
    ASSERT_TRUE(range);
    // In a range each verse is preceded by its number and the verses are joined by blanks. The
    // store later cuts the verses out of this same text.
    EXPECT_EQ(range->text, "16 For God so loved the world, 17 For God sent not his Son");
    EXPECT_EQ(range->reference, (BibleReference{"John", 3, 16, 17}));
    EXPECT_EQ(range->translationId, "kjv");
    // A verse id is the passage id, a hyphen and the verse number: verse 17 of "john_3_16-17"
    // becomes "john_3_16-17-17". Each verse has a single-verse reference of its own.
    EXPECT_EQ(range->verses,
        (QList<BibleVerse>{BibleVerse{"john_3_16-17-16", BibleReference{"John", 3, 16, std::nullopt}, "For God so loved the world,"},
            BibleVerse{"john_3_16-17-17", BibleReference{"John", 3, 17, std::nullopt}, "For God sent not his Son"}}));

    // The hyphen in the book id must not be read as a range. The underscores part the id into
    // "1-john", "1" and "9", and only the last part may hold a range.
    const std::optional<BiblePassage> one = runTask(f.store.getDynamicPassageById("1-john_1_9", "web"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->reference, (BibleReference{"1 John", 1, 9, std::nullopt})) << "the display name, while the id keeps the book id";
    EXPECT_EQ(one->translationId, "web");
    EXPECT_EQ(one->verses, (QList<BibleVerse>{BibleVerse{"1-john_1_9-9", one->reference, "If we confess our sins,"}}));
    EXPECT_TRUE(f.store.currentSnapshot().passages.size() == 1) << "building stores nothing";

    // The text is cut before each number that stands between blanks; pieces of another
    // form are left out and each kept one is trimmed.
    f.text.passageText = QStringLiteral("Preface 16 For God so loved,\n17   For God sent not ");
    // The cuts fall before 16 and before 17, the line break counting as a blank. That leaves
    // "Preface", which has no number and is dropped, and two numbered pieces, from which the
    // number and the outer blanks are removed.
    const std::optional<BiblePassage> cut = runTask(f.store.getDynamicPassageById("john_3_16-17"));
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->verses.size(), 2);
    EXPECT_EQ(cut->verses[0].text, "For God so loved,");
    EXPECT_EQ(cut->verses[1].id, "john_3_16-17-17");
    EXPECT_EQ(cut->verses[1].text, "For God sent not");
    f.text.passageText.reset();

    struct Refused
    {
        const char *why;
        QString id;
    };
    // Each of these gives no passage instead of throwing. The last id is well formed, but the
    // index has no such book to take a display name from.
    const QList<Refused> refused = {{"two parts", "john_3"}, {"chapter no number", "john_x_16"}, {"verse no number", "john_3_16-x"},
        {"book not in the index", "acts_2_1"}};
    for (const Refused &r : refused) {
        EXPECT_EQ(runTask(f.store.getDynamicPassageById(r.id)), std::nullopt) << r.why;
    }
    // The chapter read throws, and the store turns that into an empty result, so callers need not
    // catch anything for an unreadable text.
    f.text.failReads = true;
    EXPECT_EQ(runTask(f.store.getDynamicPassageById("john_3_17")), std::nullopt) << "a failed read";
    f.text.failReads = false;
    // Reads work again at this point, so the empty result below can come only from the missing
    // index. The count is noted first because earlier steps have already raised it.
    f.text.loaded = false;
    const int reads = f.text.passageReads;
    EXPECT_EQ(runTask(f.store.getDynamicPassageById("john_3_17")), std::nullopt) << "the index not loaded";
    EXPECT_EQ(f.text.passageReads, reads) << "nothing is loaded on demand";
}

TEST(BibleStudyStoreDynamicPassageTest, ARangeIsStoredOnceAndAnnouncedAfterItsSave)
{
    DynamicPassageFixture f;
    EXPECT_EQ(runTask(f.store.ensurePassageForRange("john", 3, 16, 17)), QString("john_3_16-17"));
    // The signal saw a save count of 1, so a listener that reads the repository when notified
    // finds the new passage there.
    EXPECT_EQ(f.savesWhenNotified, QList<int>{1}) << "notified once, after the save";
    ASSERT_EQ(f.repository.stored.passages.size(), 1);
    EXPECT_EQ(f.repository.stored.passages[0].text, "16 For God so loved the world, 17 For God sent not his Son");

    EXPECT_EQ(runTask(f.store.ensurePassageForRange("john", 3, 16, 17)), QString("john_3_16-17"));
    EXPECT_EQ(f.savesWhenNotified, QList<int>{1}) << "a stored range changes nothing";

    // A text source of the caller's own answers instead of the store's.
    CountingPassageText other;
    // This replaces the whole chapter, leaving verse 18 with words the fixture's own source does
    // not have. The stored text then shows which source was read.
    other.chapters.insert("john:3", {BibleVerseData{18, "Whosoever", {}}});
    EXPECT_EQ(runTask(f.store.ensurePassageForRange("john", 3, 18, 18, "kjv", &other)), QString("john_3_18"));
    // A single verse is stored as its bare text, without the leading number that verses of a range
    // carry.
    EXPECT_EQ(f.store.getPassageById("john_3_18")->text, "Whosoever");
    EXPECT_EQ(other.passageReads, 1);

    struct Refused
    {
        const char *why;
        QString book;
        int first;
        int last;
    };
    // All are asked in chapter 3. Malformed input and verses the text lacks end alike: no id,
    // nothing stored and nothing announced, as the two totals at the end confirm.
    const QList<Refused> refused = {{"malformed book", "../john", 16, 16}, {"reversed range", "john", 17, 16},
        {"no such verses", "john", 40, 41}, {"no such verse", "john", 40, 40}};
    for (const Refused &r : refused) {
        EXPECT_EQ(runTask(f.store.ensurePassageForRange(r.book, 3, r.first, r.last)), std::nullopt) << r.why;
    }
    f.text.loaded = false;
    EXPECT_EQ(runTask(f.store.ensurePassageForRange("john", 3, 16, 16)), std::nullopt) << "the index not loaded";
    // Only the range 16-17 and verse 18 were stored, with one signal each; none of the refusals
    // added to either count.
    EXPECT_EQ(f.store.currentSnapshot().passages.size(), 2);
    EXPECT_EQ(f.savesWhenNotified.size(), 2);
}

TEST(BibleStudyStoreDynamicPassageTest, TheKjvRangeOfJohnThreeIsCutIntoItsVerses)
{
    FileAssetSource generated({TestSupport::generatedAssetRoot()});
    // The translation is generated separately, so the test is skipped where the assets are absent
    // instead of failing.
    if (!generated.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
        GTEST_SKIP() << "kjv was not generated";
    }
    BibleJsonService::Deps deps;
    deps.assets = &generated;
    BibleJsonService service(deps);
    // The store loads no translation on demand, so the index has to be in memory before a range is
    // asked for.
    runTask(service.loadBibleData(QStringLiteral("kjv")));
    BibleJsonTextSource kjv(service);
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv});
    store.clear();

    ASSERT_EQ(runTask(store.ensurePassageForRange("john", 3, 16, 18)), QString("john_3_16-18"));
    const BiblePassage passage = *store.getPassageById("john_3_16-18");
    // The text is stored exactly as the service gives it for the same id; the cutting into verses
    // works beside it and does not alter it.
    EXPECT_EQ(passage.text, runTask(service.getPassageById("john_3_16-18", "kjv")));
    EXPECT_TRUE(passage.text.startsWith("16 For God so loved the world")) << passage.text.toStdString();
    ASSERT_EQ(passage.verses.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const BibleVerse &verse = passage.verses[i];
        EXPECT_EQ(verse.id, "john_3_16-18-" + QString::number(16 + i));
        EXPECT_EQ(verse.reference, (BibleReference{"John", 3, 16 + i, std::nullopt}));
        // Pieces cut from the range text are trimmed, so the verse read by itself has to be
        // trimmed too before the two can be equal.
        EXPECT_EQ(verse.text, runTask(service.getVerse("john", 3, 16 + i, "kjv")).trimmed());
    }
    EXPECT_TRUE(passage.verses[1].text.startsWith("For God sent not his Son"));
}

TEST(BibleStudyStoreDynamicPassageTest, PassagesOfOneRangeAreOneStudyForLinks)
{
    DynamicPassageFixture f;
    BibleStudySnapshot data;
    // The first two passages cover one verse under unrelated ids, one naming the book "1 John" and
    // the other "1-john". Comparing them needs both spellings brought to one book.
    data.passages = {storedPassage("1-john_1_9", "1 John", 1, 9), storedPassage("by-id", "1-john", 1, 9),
        storedPassage("john_3_16", "John", 3, 16), storedPassage("john_3_16-17", "John", 3, 16, 17),
        storedPassage("gen_1_1", "Genesis", 1, 1), storedPassage("gen_1_1-3", "Genesis", 1, 1, 3)};
    // r3 leads to an id that no passage has, and r4 joins two ids of the same range, the two cases
    // where a link has no ordinary other end.
    data.references = {StudySamples::reference("r1", "john_3_16", "1-john_1_9"), StudySamples::reference("r2", "gen_1_1", "john_3_16-17"),
        StudySamples::reference("r3", "by-id", "gone"), StudySamples::reference("r4", "1-john_1_9", "by-id")};
    f.load(data);

    EXPECT_TRUE(f.store.isSamePassage("1-john_1_9", "by-id"));
    EXPECT_TRUE(f.store.isSamePassage("by-id", "1-john_1_9"));
    // Sharing a verse is not enough: the last verses, 16 and 17, differ, so these are two studies.
    EXPECT_FALSE(f.store.isSamePassage("john_3_16", "john_3_16-17"));
    // Ids without a stored passage have no range to compare, so they are the same only when the
    // ids themselves are equal.
    EXPECT_TRUE(f.store.isSamePassage("nobody", "nobody"));
    EXPECT_FALSE(f.store.isSamePassage("nobody", "nor-anyone"));

    struct Connected
    {
        QString a;
        QString b;
        bool connected;
    };
    // The first pair is connected through r1, which names "1-john_1_9", because "by-id" covers the
    // same range. The last pair is not: r2 names Genesis 1:1, and 1:1-3 is another range although
    // it starts at the same verse.
    const QList<Connected> pairs = {
        {"john_3_16", "by-id", true},
        {"by-id", "john_3_16", true},
        {"1-john_1_9", "john_3_16", true},
        {"john_3_16-17", "gen_1_1", true},
        {"john_3_16", "gen_1_1", false},
        {"by-id", "gone", true},
        {"gen_1_1-3", "john_3_16-17", false},
    };
    for (const Connected &p : pairs) {
        EXPECT_EQ(f.store.passagesConnected(p.a, p.b), p.connected) << p.a.toStdString() << " / " << p.b.toStdString();
    }
    // A key is book, chapter, first and last verse, a single verse repeating its number; an id
    // without a passage becomes "id:" and the id. Here r1, r3 and r4 give one key each, in that
    // order.
    EXPECT_EQ(f.store.connectedRangeKeys("by-id"), (QStringList{"john|3|16|16", "id:gone", "1-john|1|9|9"}))
        << "in the order first linked, its own range for a link within it";
}

TEST(BibleStudyStoreDynamicPassageTest, TheLinksOfARangeGiveEachOtherRangeOnce)
{
    DynamicPassageFixture f;
    BibleStudySnapshot data;
    data.passages = {storedPassage("john_3_1-2", "John", 3, 1, 2), storedPassage("john_3_3", "John", 3, 3),
        storedPassage("rom_5_8", "Romans", 5, 8), storedPassage("gen_1_1", "Genesis", 1, 1)};
    // Both John passages lie within verses 1 to 3. r1 and r3 lead from them to the same verse in
    // Romans, and r2 comes in from Genesis.
    data.references = {StudySamples::reference("r1", "john_3_1-2", "rom_5_8"), StudySamples::reference("r2", "gen_1_1", "john_3_3"),
        StudySamples::reference("r3", "john_3_3", "rom_5_8")};
    f.load(data);
    const QList<LinkedPassage> linked = f.store.getReferencesForRange("john", 3, 1, 3);
    // Three links give two results, because r3 reaches Romans 5:8 again after r1 has already given
    // it. The first link to a range is the one kept.
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0].link.id, "r1");
    EXPECT_EQ(linked[1].link.id, "r2");
    // The asked range is the target of r2, so the link is listed as incoming, with Genesis as the
    // other end.
    EXPECT_FALSE(linked[1].outgoing);
    EXPECT_TRUE(f.store.getReferencesForRange("john", 3, 3, 1).isEmpty());
}
