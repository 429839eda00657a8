/*
 * Checks how a reader page gathers a letter's data, by running the load over fake steps that note
 * each call in one shared recorder. The load looks the letter up in the installed library first
 * and turns to the full catalogue when it is not there. Once found, it records the visit, prepares
 * links and tags, then fetches the body and the topics. The recorder holds both what the steps
 * answer and the calls they received, so a test fills it, runs the load and compares. The choice
 * of topics is tested apart, as a plain function without any steps.
 */
#include "features/letters/application/letter_reader_data.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Fakes of the load's steps that record every call in order.
struct ReaderLoadRecorder
{
    // Steps that take a letter add its id after a colon, as in "body:clement", so a comparison
    // covers the argument as well as the order.
    QStringList calls;
    // The answer to the first lookup. The library below it answers the second one, and both are
    // empty unless a test fills them.
    LetterLibrary installed;
    LetterLibrary full;
    // What the full catalogue's fetch leaves in memory, as the letter service does.
    QHash<QString, LetterBody> fetchedBodies;
    // What the body step searches. A test for an installed letter fills it directly, while for an
    // online letter the full catalogue's step does so during the load.
    QHash<QString, LetterBody> memory;
    // No value means there is no map at all, which is not the same type of answer as a map without
    // entries, though both lead to the library's own topics.
    std::optional<QHash<QString, QStringList>> associations;
    bool failInstalled = false;
};

Task<LetterLibrary> recordedCatalog(ReaderLoadRecorder *recorder)
{
    recorder->calls << QStringLiteral("catalog");
    // The call is noted before the throw, so a failing lookup still counts as made. The load has
    // to turn the exception into a letter not found.
    if (recorder->failInstalled) {
        throw std::runtime_error("unreadable");
    }
    co_return LetterLibrary(recorder->installed);
}

Task<LetterLibrary> recordedCatalogFull(ReaderLoadRecorder *recorder)
{
    recorder->calls << QStringLiteral("full");
    // Copies the fetched bodies into memory as a side effect of the lookup. The body step finds an
    // online letter's body because this step ran before it.
    for (auto it = recorder->fetchedBodies.cbegin(); it != recorder->fetchedBodies.cend(); ++it) {
        recorder->memory.insert(it.key(), it.value());
    }
    co_return LetterLibrary(recorder->full);
}

// The id is taken by value so that the coroutine owns its copy while it runs.
Task<> recordedRecent(ReaderLoadRecorder *recorder, QString id)
{
    recorder->calls << QStringLiteral("recent:") + id;
    co_return;
}

Task<> recordedLinks(ReaderLoadRecorder *recorder)
{
    recorder->calls << QStringLiteral("links");
    co_return;
}

Task<> recordedTags(ReaderLoadRecorder *recorder)
{
    recorder->calls << QStringLiteral("tags");
    co_return;
}

Task<std::optional<LetterBody>> recordedBody(ReaderLoadRecorder *recorder, Letter letter)
{
    recorder->calls << QStringLiteral("body:") + letter.id;
    const auto found = recorder->memory.constFind(letter.id);
    // A missing body is an ordinary answer without a value and not an error, so the load can go on
    // to the topics.
    if (found == recorder->memory.cend()) {
        co_return std::nullopt;
    }
    co_return std::optional<LetterBody>(*found);
}

Task<std::optional<QHash<QString, QStringList>>> recordedTopics(ReaderLoadRecorder *recorder)
{
    recorder->calls << QStringLiteral("topics");
    co_return std::optional<QHash<QString, QStringList>>(recorder->associations);
}

// Each step is bound to the address of the recorder, so the recorder must outlive the steps and
// the load that uses them. The placeholder passes on the id or the letter that the load supplies.
LetterReaderLoadSteps recordedSteps(ReaderLoadRecorder &recorder)
{
    using namespace std::placeholders;
    LetterReaderLoadSteps steps;
    steps.loadCatalog = std::bind(recordedCatalog, &recorder);
    steps.loadCatalogFull = std::bind(recordedCatalogFull, &recorder);
    steps.recordRecent = std::bind(recordedRecent, &recorder, _1);
    steps.initializeLinks = std::bind(recordedLinks, &recorder);
    steps.initializeTags = std::bind(recordedTags, &recorder);
    steps.loadBody = std::bind(recordedBody, &recorder, _1);
    steps.topicAssociations = std::bind(recordedTopics, &recorder);
    return steps;
}

Letter readerLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = QStringLiteral("Letter ") + id;
    letter.author = QStringLiteral("Clement of Rome");
    letter.tradition = QStringLiteral("Early Church");
    return letter;
}

// The title differs from that of readerLetter with the same id, "Body a" against "Letter a", so
// the two can be told apart.
LetterBody readerBody(const QString &id)
{
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("Body ") + id;
    body.author = QStringLiteral("Clement of Rome");
    body.sections.append(LetterSection{QStringLiteral("s0"), QStringLiteral("Chapter 1"), {QStringLiteral("The Church of God")}});
    return body;
}

LetterScriptureRef readerRef(const QString &letterId, const QString &book)
{
    LetterScriptureRef ref;
    ref.letterId = letterId;
    ref.bookId = book;
    ref.chapterStart = 1;
    return ref;
}

// Runs the load to its end for a page that stays open. The recorder is passed by reference, so the
// caller can read the calls afterwards.
LetterReaderData loadRecorded(ReaderLoadRecorder &recorder, const QString &id)
{
    return TestSupport::runTask(loadLetterReaderData(recordedSteps(recorder), id, [] { return true; }));
}

} // namespace

TEST(LetterReaderDataTest, InstalledLetterLoadsInOrder)
{
    ReaderLoadRecorder recorder;
    // The wanted letter stands second, so taking the first one of the library would not pass.
    recorder.installed.letters = {readerLetter(QStringLiteral("a")), readerLetter(QStringLiteral("clement"))};
    // The references of the two letters are mixed. Those of "clement" must come out alone and in
    // their given order, gen before rom.
    recorder.installed.scriptureRefs = {readerRef(QStringLiteral("clement"), QStringLiteral("gen")),
        readerRef(QStringLiteral("a"), QStringLiteral("exo")), readerRef(QStringLiteral("clement"), QStringLiteral("rom"))};
    recorder.installed.portraitsByLetter.insert(QStringLiteral("clement"), QStringLiteral("/p/clement.png"));
    // Put in memory by hand, because the full catalogue's step does not run for an installed
    // letter.
    recorder.memory.insert(QStringLiteral("clement"), readerBody(QStringLiteral("clement")));

    const LetterReaderData data = loadRecorded(recorder, QStringLiteral("clement"));
    // The whole list is compared: "full" is missing from it, so a letter found in the installed
    // library costs no fetch of the catalogue.
    EXPECT_EQ(recorder.calls,
        QStringList({QStringLiteral("catalog"), QStringLiteral("recent:clement"), QStringLiteral("links"), QStringLiteral("tags"),
            QStringLiteral("body:clement"), QStringLiteral("topics")}));
    ASSERT_TRUE(data.found());
    ASSERT_TRUE(data.body.has_value());
    ASSERT_EQ(data.refs.size(), 2);
    EXPECT_EQ(data.refs[0].bookId, QStringLiteral("gen"));
    EXPECT_EQ(data.refs[1].bookId, QStringLiteral("rom"));
    EXPECT_EQ(data.portraitPath, QStringLiteral("/p/clement.png"));
}

TEST(LetterReaderDataTest, OnlineOnlyLetterIsFoundByTheSecondLookup)
{
    ReaderLoadRecorder recorder;
    recorder.installed.letters = {readerLetter(QStringLiteral("a"))};
    recorder.full.letters = {readerLetter(QStringLiteral("a")), readerLetter(QStringLiteral("basil-190"))};
    // The body is given just to the fetch and not to memory, so it can be found later if the
    // second lookup really ran.
    recorder.fetchedBodies.insert(QStringLiteral("basil-190"), readerBody(QStringLiteral("basil-190")));

    const LetterReaderData data = loadRecorded(recorder, QStringLiteral("basil-190"));
    // Recording the visit comes after the second lookup, when the letter is known to exist.
    EXPECT_EQ(
        recorder.calls.mid(0, 3), QStringList({QStringLiteral("catalog"), QStringLiteral("full"), QStringLiteral("recent:basil-190")}));
    ASSERT_TRUE(data.found());
    // The body comes from what the catalogue's fetch left in memory.
    ASSERT_TRUE(data.body.has_value());
    EXPECT_EQ(data.body->id, QStringLiteral("basil-190"));
}

TEST(LetterReaderDataTest, NowhereAndFailuresEndNotFound)
{
    ReaderLoadRecorder recorder;
    recorder.installed.letters = {readerLetter(QStringLiteral("a"))};
    // Neither library has this id, so both lookups run and the load ends there with everything
    // empty.
    const LetterReaderData missing = loadRecorded(recorder, QStringLiteral("stale-id"));
    EXPECT_FALSE(missing.found());
    EXPECT_FALSE(missing.body.has_value());
    EXPECT_TRUE(missing.refs.isEmpty());
    // The recently viewed list is never touched.
    EXPECT_EQ(recorder.calls, QStringList({QStringLiteral("catalog"), QStringLiteral("full")}));

    ReaderLoadRecorder failing;
    failing.failInstalled = true;
    EXPECT_FALSE(loadRecorded(failing, QStringLiteral("a")).found());

    // A letter without a body anywhere is still found.
    ReaderLoadRecorder bodiless;
    // No body is put in memory or in the fetch, so the body step answers without a value. That
    // must not be taken for a missing letter.
    bodiless.installed.letters = {readerLetter(QStringLiteral("a"))};
    const LetterReaderData found = loadRecorded(bodiless, QStringLiteral("a"));
    EXPECT_TRUE(found.found());
    EXPECT_FALSE(found.body.has_value());

    // A page gone while loading stops after the step it awaited.
    ReaderLoadRecorder gone;
    gone.installed.letters = {readerLetter(QStringLiteral("a"))};
    // The page is reported gone at the first check. The installed library does contain the letter,
    // yet no second lookup, visit or body follows the first step.
    TestSupport::runTask(loadLetterReaderData(recordedSteps(gone), QStringLiteral("a"), [] { return false; }));
    EXPECT_EQ(gone.calls, QStringList({QStringLiteral("catalog")}));
}

TEST(LetterReaderDataTest, TopicsFollowTheAssociationMapWhenItHasAny)
{
    LetterLibrary library;
    // The library's own answer is "grace" and the map's is "faith", so the result shows which of
    // the two was used.
    library.topicsByLetter.insert(QStringLiteral("l"), {QStringLiteral("grace")});
    const QHash<QString, QStringList> withLetter{{QStringLiteral("l"), {QStringLiteral("faith")}}};
    const QHash<QString, QStringList> withoutLetter{{QStringLiteral("other"), {QStringLiteral("hope")}}};
    struct Case
    {
        const char *name;
        std::optional<QHash<QString, QStringList>> map;
        QStringList expected;
    };
    // The map counts as soon as it has any entry, even one for another letter: then a letter
    // without an entry has no topics. The library's topics serve just when the map is absent or
    // empty.
    const std::vector<Case> cases = {
        {"map absent: the library's", std::nullopt, {QStringLiteral("grace")}},
        {"map empty: the library's", QHash<QString, QStringList>(), {QStringLiteral("grace")}},
        {"map with the letter: its entry", withLetter, {QStringLiteral("faith")}},
        {"map without the letter: none", withoutLetter, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(letterReaderTopicIds(c.map, library, QStringLiteral("l")), c.expected) << c.name;
    }
}
