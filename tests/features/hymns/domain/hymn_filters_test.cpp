/*
 * Checks how hymns are narrowed, ordered and labelled, without any widget. The hymn cases build a
 * small HymnLibrary or a bare list by hand, derive a HymnIndex once the library is filled wherever
 * traditions or recordings matter, and hand list and index to HymnFilterState::passingHymns. They
 * then compare the ids or titles that come back, order included. The topic cases need no library:
 * they tally a map from hymn id to topic ids against the built-in topic table. Apart from that
 * table, each test builds its own data, so the tests can run in any order.
 */
#include "features/hymns/domain/hymn_filters.h"
#include "features/hymns/domain/hymn_index.h"

#include "data/default_topics.h"

#include <gtest/gtest.h>

namespace {

Hymn filterHymn(const QString &id, const QString &title, HymnKind kind = HymnKind::hymn)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = title;
    hymn.kind = kind;
    return hymn;
}

// The three recordings are positional: plain, piano, organ. To give only a piano address, pass
// std::nullopt for the plain one first. A missing address (nullopt) and an empty one (QString())
// are different inputs, and the playable-hymns test uses both.
HymnalAppearance filterAppearance(const QString &hymnal, const QString &hymnId, std::optional<QString> audio = std::nullopt,
    std::optional<QString> piano = std::nullopt, std::optional<QString> organ = std::nullopt)
{
    HymnalAppearance appearance;
    appearance.hymnalShortCode = hymnal;
    appearance.hymnId = hymnId;
    appearance.audioUrl = std::move(audio);
    appearance.audioUrlPiano = std::move(piano);
    appearance.audioUrlOrgan = std::move(organ);
    return appearance;
}

HymnalSource filterHymnal(const QString &code, const QString &tradition)
{
    // The code fills the first three fields, so hymnals here differ only in code and tradition.
    return HymnalSource{code, code, code, tradition};
}

// Keeps the list's order, so comparing the result checks the sorting as well as which hymns
// passed.
QStringList filterIdsOf(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns) {
        ids.append(hymn.id);
    }
    return ids;
}

QStringList filterTitlesOf(const QList<Hymn> &hymns)
{
    QStringList titles;
    for (const Hymn &hymn : hymns) {
        titles.append(hymn.title);
    }
    return titles;
}

// Three hymns in two hymnals, one of them of an unknown tradition.
HymnLibrary filterTraditionsLibrary()
{
    HymnLibrary library;
    library.hymnalSources = {filterHymnal(QStringLiteral("trh"), QStringLiteral("reformed")),
        filterHymnal(QStringLiteral("ukn"), QStringLiteral("unknown")), filterHymnal(QStringLiteral("lbw"), QStringLiteral("lutheran"))};
    Hymn wesley = filterHymn(QStringLiteral("and-can-it-be"), QStringLiteral("And Can It Be"));
    // The only author in this library. The index test relies on this name alone yielding
    // "anglican" and "methodist", because the hymn's one hymnal adds no tradition.
    wesley.author = QStringLiteral("Charles Wesley");
    Hymn anonymous = filterHymn(QStringLiteral("be-thou-my-vision"), QStringLiteral("Be Thou My Vision"));
    Hymn both = filterHymn(QStringLiteral("a-mighty-fortress"), QStringLiteral("A Mighty Fortress"));
    library.hymns = {wesley, anonymous, both};
    // The last hymn appears in "trh" before "lbw", and the hymnals are listed in that order too.
    // The library therefore reports "reformed" before "lutheran", the reverse of the sorted index,
    // which lets the test tell the two lists apart.
    library.appearances = {filterAppearance(QStringLiteral("ukn"), wesley.id), filterAppearance(QStringLiteral("ukn"), anonymous.id),
        filterAppearance(QStringLiteral("trh"), both.id), filterAppearance(QStringLiteral("lbw"), both.id)};
    return library;
}

} // namespace

TEST(HymnIndex, TraditionsComeFromHymnalsAndAuthorsSortedAndAnUnknownHymnalAddsNone)
{
    const HymnLibrary library = filterTraditionsLibrary();
    const HymnIndex index = HymnIndex::from(library);

    // Only in an "unknown" hymnal: the author alone gives traditions.
    EXPECT_EQ(index.traditionsFor(QStringLiteral("and-can-it-be")), (QStringList{QStringLiteral("anglican"), QStringLiteral("methodist")}));
    // No author and only an "unknown" hymnal leaves nothing to derive a tradition from. An id the
    // library doesn't hold, checked further down, gives the same empty list and not an error.
    EXPECT_TRUE(index.traditionsFor(QStringLiteral("be-thou-my-vision")).isEmpty());
    EXPECT_EQ(
        index.traditionsFor(QStringLiteral("a-mighty-fortress")), (QStringList{QStringLiteral("lutheran"), QStringLiteral("reformed")}));
    EXPECT_TRUE(index.traditionsFor(QStringLiteral("no-such-hymn")).isEmpty());
    // The union over all hymns, each name once: two from the author, two from the hymnals, and no
    // "unknown".
    EXPECT_EQ(index.allTraditions(),
        (QStringList{QStringLiteral("anglican"), QStringLiteral("lutheran"), QStringLiteral("methodist"), QStringLiteral("reformed")}));
    // The library's own list keeps its order: hymnals first, then the author.
    EXPECT_EQ(
        library.traditionsFor(QStringLiteral("a-mighty-fortress")), (QStringList{QStringLiteral("reformed"), QStringLiteral("lutheran")}));
}

TEST(HymnIndex, TraditionNamesAreComparedExactlyAndSortedByCodeUnits)
{
    HymnLibrary library;
    // The names mix capitals and small letters on purpose. By code unit 'R' (0x52) comes before
    // 'U' (0x55), and both before 'a' (0x61); "african_american" precedes "anglican" because 'f'
    // is below 'n'. A sort that ignored case would put "Reformed" and "Unknown" last.
    library.hymnalSources = {filterHymnal(QStringLiteral("a"), QStringLiteral("Unknown")),
        filterHymnal(QStringLiteral("b"), QStringLiteral("anglican")), filterHymnal(QStringLiteral("c"), QStringLiteral("Reformed")),
        filterHymnal(QStringLiteral("d"), QStringLiteral("african_american"))};
    library.hymns = {filterHymn(QStringLiteral("h"), QStringLiteral("H"))};
    for (const char *code : {"a", "b", "c", "d"}) {
        // All four hymnals carry the same hymn, so all four names have to pass through one list.
        library.appearances.append(filterAppearance(QLatin1String(code), QStringLiteral("h")));
    }
    // Only the exact "unknown" is left out; capitals sort before small letters.
    EXPECT_EQ(HymnIndex::from(library).traditionsFor(QStringLiteral("h")),
        (QStringList{
            QStringLiteral("Reformed"), QStringLiteral("Unknown"), QStringLiteral("african_american"), QStringLiteral("anglican")}));
}

TEST(HymnIndex, PlayableHymnsAreThoseWithAPianoOrOrganRecording)
{
    struct Case
    {
        const char *name;
        QList<HymnalAppearance> appearances;
        // True as soon as one appearance has a non-empty piano or organ address. The plain
        // audioUrl never sets it. While it is false the filter hides nothing, so a library without
        // such recordings still shows its hymns; once true, hymns without one drop out.
        bool hasAudio;
        QStringList listed;
    };
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString c = QStringLiteral("c");
    const QString url = QStringLiteral("https://example.invalid/x.mp3");
    // In the third case hymn a has a plain address plus piano and organ values that are present
    // but empty. Testing only has_value() would count them and list a; the expected result is just
    // b, which has a real piano address. In the fourth case c has no recording in "h" but one in
    // "g", so the appearances of a hymn must be combined before deciding.
    const QList<Case> cases{
        {"plain audio only lists every hymn",
            {filterAppearance(QStringLiteral("h"), a, url), filterAppearance(QStringLiteral("h"), b, url)}, false, {a, b, c}},
        {"an organ recording hides the plain one",
            {filterAppearance(QStringLiteral("h"), a, std::nullopt, std::nullopt, url), filterAppearance(QStringLiteral("h"), b, url)},
            true, {a}},
        {"empty recording addresses do not count",
            {filterAppearance(QStringLiteral("h"), a, url, QString(), QString()),
                filterAppearance(QStringLiteral("h"), b, std::nullopt, url)},
            true, {b}},
        {"a recording in any hymnal counts",
            {filterAppearance(QStringLiteral("h"), c), filterAppearance(QStringLiteral("g"), c, std::nullopt, url)}, true, {c}},
    };
    for (const Case &test : cases) {
        // The loop runs the same checks for each case, so the name is what tells a reader which
        // one failed.
        SCOPED_TRACE(test.name);
        HymnLibrary library;
        library.hymns = {filterHymn(a, QStringLiteral("A")), filterHymn(b, QStringLiteral("B")), filterHymn(c, QStringLiteral("C"))};
        library.appearances = test.appearances;
        const HymnIndex index = HymnIndex::from(library);
        EXPECT_EQ(index.hasAudioData(), test.hasAudio);
        // A default state sets no search, topic, tradition or kind, which leaves the recording
        // rule as the only one that can drop a hymn. Titles A, B, C follow the ids, so sorting by
        // title keeps a, b, c.
        EXPECT_EQ(filterIdsOf(HymnFilterState{}.passingHymns(library.hymns, index)), test.listed);
    }
}

TEST(HymnFilters, SearchLooksAtTitleAuthorFirstLineAndMeterWithoutRegardToCase)
{
    Hymn hymn = filterHymn(QStringLiteral("h"), QStringLiteral("Hyfrydol"));
    hymn.author = QStringLiteral("Charles Wesley");
    hymn.firstLine = QStringLiteral("Love divine, all loves excelling");
    hymn.meter = QStringLiteral("8.7.8.7 D");
    Hymn bare = filterHymn(QStringLiteral("bare"), QStringLiteral("Old Hundredth"));
    struct Case
    {
        const char *query;
        bool matches;
    };
    for (const Case &test : QList<Case>{
             {"", true}, {"hyfry", true}, {"wesley", true}, {"loves excel", true}, {"8.7.8.7", true}, {"7 d", true}, {"grace", false}}) {
        SCOPED_TRACE(test.query);
        HymnFilterState state;
        // The screen trims and lower-cases what the user types.
        state.query = QString::fromUtf8(test.query).trimmed().toLower();
        EXPECT_EQ(state.matchesSearch(hymn), test.matches);
    }
    HymnFilterState typed;
    // Lower-casing happens before the state gets the query; the tests never hand matchesSearch a
    // query with capitals.
    typed.query = QStringLiteral("WESLEY").toLower();
    EXPECT_TRUE(typed.matchesSearch(hymn));
    // Missing author, first line and meter are empty texts: they match no word.
    EXPECT_FALSE(typed.matchesSearch(bare));
    HymnFilterState blanks;
    // Three blanks trim to an empty query, which matches even a hymn with nothing but a title.
    blanks.query = QStringLiteral("   ").trimmed();
    EXPECT_TRUE(blanks.matchesSearch(bare));
}

TEST(HymnFilters, TitleOrderIgnoresCaseAndPutsAnAccentedCapitalAfterPlainLetters)
{
    const QList<Hymn> hymns{filterHymn(QStringLiteral("1"), QStringLiteral("Élan")),
        filterHymn(QStringLiteral("2"), QStringLiteral("zion")), filterHymn(QStringLiteral("3"), QStringLiteral("abide with me")),
        filterHymn(QStringLiteral("4"), QStringLiteral("Zeal")), filterHymn(QStringLiteral("5"), QStringLiteral("Be Thou My Vision")),
        filterHymn(QStringLiteral("6"), QStringLiteral("Amazing Grace"))};
    // An empty index knows no recordings and the state has no filters, so all six hymns pass and
    // only the order is under test.
    const QList<Hymn> sorted = HymnFilterState{}.passingHymns(hymns, HymnIndex{});
    EXPECT_EQ(filterTitlesOf(sorted),
        (QStringList{QStringLiteral("abide with me"), QStringLiteral("Amazing Grace"), QStringLiteral("Be Thou My Vision"),
            QStringLiteral("Zeal"), QStringLiteral("zion"), QStringLiteral("Élan")}));
    // "abide with me" precedes "Amazing Grace" because 'b' comes before 'm' once case is ignored;
    // by raw code units the capital 'A' would win. "Élan" lands after "zion" since é (U+00E9) is
    // above z (U+007A), where a locale-aware comparison would file it under E.
    EXPECT_TRUE(compareHymnTitles(hymns[2], hymns[5]));
    // Titles that differ only in case must compare as not less in both directions. A standard sort
    // needs this: if each came before the other, the comparator would break strict weak ordering.
    EXPECT_FALSE(compareHymnTitles(
        filterHymn(QStringLiteral("x"), QStringLiteral("GRACE")), filterHymn(QStringLiteral("y"), QStringLiteral("grace"))));
    EXPECT_FALSE(compareHymnTitles(
        filterHymn(QStringLiteral("x"), QStringLiteral("grace")), filterHymn(QStringLiteral("y"), QStringLiteral("GRACE"))));
}

TEST(HymnFilters, TheTraditionIsOneChoiceAndKindsAreAlternatives)
{
    const HymnLibrary library = filterTraditionsLibrary();
    const HymnIndex index = HymnIndex::from(library);
    HymnFilterState state;

    state.toggleTradition(QStringLiteral("methodist"));
    EXPECT_EQ(filterIdsOf(state.passingHymns(library.hymns, index)), (QStringList{QStringLiteral("and-can-it-be")}));
    // Choosing a second tradition replaces the first, so the set never holds both here. Toggling
    // the chosen one again, as below, empties it.
    state.toggleTradition(QStringLiteral("lutheran"));
    EXPECT_EQ(state.selectedTraditions, (QSet<QString>{QStringLiteral("lutheran")}));
    EXPECT_EQ(filterIdsOf(state.passingHymns(library.hymns, index)), (QStringList{QStringLiteral("a-mighty-fortress")}));
    state.toggleTradition(QStringLiteral("lutheran"));
    EXPECT_TRUE(state.selectedTraditions.isEmpty());
    // With no tradition chosen all three hymns return, including the one that has no tradition at
    // all.
    EXPECT_EQ(state.passingHymns(library.hymns, index).size(), 3);

    const QList<Hymn> kinds{filterHymn(QStringLiteral("h"), QStringLiteral("H"), HymnKind::hymn),
        filterHymn(QStringLiteral("p"), QStringLiteral("P"), HymnKind::psalm),
        filterHymn(QStringLiteral("c"), QStringLiteral("C"), HymnKind::canticle),
        filterHymn(QStringLiteral("d"), QStringLiteral("D"), HymnKind::doxology)};
    state.toggleKind(HymnKind::psalm);
    state.toggleKind(HymnKind::canticle);
    // Two selected kinds widen the result: a hymn passes if it is either. The order is c, p
    // although the input has p first, because the titles "C" and "P" decide it.
    EXPECT_EQ(filterIdsOf(state.passingHymns(kinds, HymnIndex{})), (QStringList{QStringLiteral("c"), QStringLiteral("p")}));
    state.toggleKind(HymnKind::psalm);
    EXPECT_EQ(filterIdsOf(state.passingHymns(kinds, HymnIndex{})), (QStringList{QStringLiteral("c")}));

    // "Clear all" leaves the topic and the search.
    state.toggleTradition(QStringLiteral("reformed"));
    // The canticle kind is still selected from above, so the clearing call has a tradition and a
    // kind to remove, and a topic and a query to leave alone.
    state.selectTopic(QStringLiteral("grace"));
    state.query = QStringLiteral("c");
    state.clearFilters();
    EXPECT_TRUE(state.selectedTraditions.isEmpty());
    EXPECT_TRUE(state.selectedKinds.empty());
    EXPECT_EQ(state.selectedTopicId, QStringLiteral("grace"));
    EXPECT_EQ(state.query, QStringLiteral("c"));
    // The topic has its own reset. It is an optional, so "no topic" is the absence of a value.
    state.clearTopic();
    EXPECT_FALSE(state.selectedTopicId.has_value());
}

TEST(HymnFilters, ASelectedTopicNeedsTheHymnsEntryAndTheFiltersNarrowEachOther)
{
    const QList<Hymn> hymns{filterHymn(QStringLiteral("a"), QStringLiteral("Grace Abounding")),
        filterHymn(QStringLiteral("b"), QStringLiteral("Grace Alone"), HymnKind::psalm),
        filterHymn(QStringLiteral("c"), QStringLiteral("Other"))};
    HymnFilterState state;
    state.selectTopic(QStringLiteral("grace"));
    // The associations have not loaded yet: nothing matches.
    EXPECT_TRUE(state.passingHymns(hymns, HymnIndex{}).isEmpty());

    // Keys are hymn ids. Hymn b has "grace" second, so the whole list must be searched, and c has
    // an entry with no topics, which must fail just like a missing entry.
    state.hymnTopicIds = {{QStringLiteral("a"), {QStringLiteral("grace")}},
        {QStringLiteral("b"), {QStringLiteral("praise"), QStringLiteral("grace")}}, {QStringLiteral("c"), {}}};
    EXPECT_EQ(filterIdsOf(state.passingHymns(hymns, HymnIndex{})), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    state.toggleKind(HymnKind::psalm);
    EXPECT_EQ(filterIdsOf(state.passingHymns(hymns, HymnIndex{})), (QStringList{QStringLiteral("b")}));
    // "abound" occurs only in a's title, but a is not a psalm, and b, the psalm, lacks the word.
    // Topic, kind and search must all hold, so nothing is left.
    state.query = QStringLiteral("abound");
    EXPECT_TRUE(state.passingHymns(hymns, HymnIndex{}).isEmpty());
}

TEST(HymnFilters, KindLabelsFollowTheHomesOwnOrder)
{
    QStringList labels;
    // Walks the constant itself, so reordering it or adding a kind changes the list and fails the
    // comparison.
    for (HymnKind kind : kHymnFilterKinds) {
        labels.append(hymnKindLabel(kind));
    }
    EXPECT_EQ(
        labels, (QStringList{QStringLiteral("Hymn"), QStringLiteral("Psalm"), QStringLiteral("Canticle"), QStringLiteral("Doxology")}));
}

TEST(HymnTopics, TalliesCountKnownTopicsHighestFirstInTheirTwoShapes)
{
    const QList<Topic> &builtIn = defaultTopics();
    // Stops here on a shorter table, before the loops below index into it.
    ASSERT_GE(builtIn.size(), 20);
    // Topic k of the first sixteen is on hymns 0..k, so on k + 1 of them.
    QHash<QString, QStringList> map;
    // Puts one topic on the first few hymns, once on each: carry(2, 3) adds topic 2 to hymn-0,
    // hymn-1 and hymn-2. The map's operator[] creates a hymn's list on first use.
    auto carry = [&](int topic, int hymns) {
        for (int h = 0; h < hymns; ++h) {
            map[QStringLiteral("hymn-%1").arg(h)].append(builtIn[topic].id);
        }
    };
    for (int k = 0; k < 16; ++k) {
        carry(k, k + 1);
    }
    // The unknown id sits on two hymns, one shared with known topics and one alone. Were it
    // tallied, it would show up with a count of 2.
    map[QStringLiteral("hymn-0")].append(QStringLiteral("no-such-topic"));
    map[QStringLiteral("hymn-99")] = {QStringLiteral("no-such-topic")};

    const QList<HymnTopicCount> sheet = hymnTopicTally(map, HymnTopicTallyShape::topicsSheet);
    ASSERT_EQ(sheet.size(), 16);
    EXPECT_EQ(sheet.front().topic.id, builtIn[15].id);
    EXPECT_EQ(sheet.front().count, 16);
    EXPECT_EQ(sheet.back().topic, builtIn[0]);
    EXPECT_EQ(sheet.back().count, 1);
    for (const HymnTopicCount &entry : sheet) {
        EXPECT_NE(entry.topic.id, QStringLiteral("no-such-topic"));
    }

    const QList<HymnTopicCount> band = hymnTopicTally(map, HymnTopicTallyShape::exploreBand);
    ASSERT_EQ(band.size(), 14);
    // The band stops at 14 entries while the sheet gives all 16. Counts run from 16 down to 3, so
    // the topics with 2 and 1 are the ones cut.
    for (int i = 0; i < band.size(); ++i) {
        EXPECT_EQ(band[i].count, 16 - i);
    }
    EXPECT_TRUE(hymnTopicTally({}, HymnTopicTallyShape::exploreBand).isEmpty());
}

TEST(HymnTopics, TheSheetBreaksTiesByNameInCodeUnits)
{
    const QList<Topic> &builtIn = defaultTopics();
    QList<Topic> picked{builtIn[10], builtIn[3], builtIn[7], builtIn[0]};
    QHash<QString, QStringList> map;
    // Each picked topic lands on both h0 and h1, so all four tie at 2 and only the name can order
    // them.
    for (int h = 0; h < 2; ++h) {
        for (const Topic &topic : picked) {
            map[QStringLiteral("h%1").arg(h)].append(topic.id);
        }
    }
    map[QStringLiteral("h2")] = {builtIn[20].id};
    // QString::compare is case-sensitive by default and ignores the locale, so the expected order
    // is worked out from the table's names and survives changes to them.
    std::sort(picked.begin(), picked.end(), [](const Topic &a, const Topic &b) { return QString::compare(a.name, b.name) < 0; });
    const QList<HymnTopicCount> sheet = hymnTopicTally(map, HymnTopicTallyShape::topicsSheet);
    ASSERT_EQ(sheet.size(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet[i].topic.name, picked[i].name);
        EXPECT_EQ(sheet[i].count, 2);
    }
    // A count of 1 goes below the tied topics whatever its name is.
    EXPECT_EQ(sheet[4].topic.id, builtIn[20].id);
}

TEST(HymnTopics, NamesComeFromTheBuiltInTableOrAreTheIdItself)
{
    const Topic &first = defaultTopics().front();
    EXPECT_EQ(hymnTopicNameFor(first.id), first.name);
    // An id outside the table comes back unchanged, so the caller still has text to show.
    EXPECT_EQ(hymnTopicNameFor(QStringLiteral("no-such-topic")), QStringLiteral("no-such-topic"));
    EXPECT_EQ(hymnTopicNameFor(QString()), QString());
}

TEST(HymnTopics, HexColoursParseOnlyEightDigitsAfterTheFirstNumberSign)
{
    struct Case
    {
        const char *text;
        std::optional<std::uint32_t> argb;
    };
    // Surrounding blanks go, then the first '#' wherever it stands: "3B7D#D8" becomes 3B7DD8. Six
    // digits get FF in front as alpha, while eight already start with theirs. A second '#' stays
    // and spoils the text, and three digits are not expanded. "0x3B7DD8" has eight characters but
    // 'x' is no hex digit, and a sign is refused, although general number parsers often accept
    // both.
    const QList<Case> cases{
        {"#3B7DD8", 0xFF3B7DD8},
        {"3b7dd8", 0xFF3B7DD8},
        {"#803B7DD8", 0x803B7DD8},
        {"  #3B7DD8 ", 0xFF3B7DD8},
        {"3B7D#D8", 0xFF3B7DD8},
        {"#FFF", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"##3B7DD8", std::nullopt},
        {"#3B7DD8#", std::nullopt},
        {"0x3B7DD8", std::nullopt},
        {"+3B7DD8", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.text);
        const std::optional<Color> color = parseHymnHexColor(QString::fromUtf8(test.text));
        // Must be an ASSERT: if a colour came back where none is expected, going on would
        // dereference an empty test.argb.
        ASSERT_EQ(color.has_value(), test.argb.has_value());
        if (color) {
            EXPECT_EQ(color->toArgb(), *test.argb);
        }
    }
}
