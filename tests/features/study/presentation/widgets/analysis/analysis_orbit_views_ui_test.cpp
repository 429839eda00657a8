// The analysis word map's views: the card's texts for passages, dimensions and phrases,
// where "Read in Bible" shows and where it goes, the empty view of a small graph, the
// legend, and the saved-analysis map that cannot be drawn or is built only once.

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/stored_analysis_map_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "services/bible/reference_format.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Checks the analysis word map from its data to its widgets. A shared fixture spec is turned into
// a graph by buildAnalysisOrbitGraph, and cards and the map view are then built from that graph
// together with the same spec. The last test goes another way: it packs a stored analysis into a
// note block and lets StoredAnalysisMap decide whether it can be drawn. Calls to the fixture give
// separate specs, so a test can alter one without touching another.
std::shared_ptr<AnalysisOrbitSpec> orbitViewSpec()
{
    auto spec = std::make_shared<AnalysisOrbitSpec>();
    spec->center = {QStringLiteral("source"), QStringLiteral("Numbers 21:9"),
        QStringLiteral("And Moses made a serpent of brass, and put it upon a pole."),
        {{QStringLiteral("a serpent of brass"), QStringLiteral("typology")}}, QStringLiteral("Source"), {}, {}, {},
        QStringLiteral("numbers"), 21, 9};
    spec->passages = {{QStringLiteral("target"), QStringLiteral("John 3:14"),
        QStringLiteral("And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up:"),
        {{QStringLiteral("lifted up"), QStringLiteral("verbal")}}, QStringLiteral("Reference"), QStringLiteral("Typology"),
        QStringLiteral("Jesus reads the serpent as his own lifting up."), {}, QStringLiteral("john"), 3, 14}};
    // The three dimensions cover different cases: "verbal" has phrases, "typology" has a weight
    // but no phrase of its own, and "theme" has neither weight nor phrase.
    spec->dimensions = {{QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 60, QStringLiteral("Lifted up answers the pole.")},
        {QStringLiteral("typology"), QStringLiteral("Typology"), 40, {}}, {QStringLiteral("theme"), QStringLiteral("Shared theme"), 0, {}}};
    // The position in this list gives a phrase its node id, counted from zero, so "serpent of
    // brass" is w:1. The third phrase uses the key "raised", which is missing from the dimensions
    // on purpose, to reach the fallback name.
    spec->phrases = {
        {QStringLiteral("lifted up"), QStringLiteral("verbal"), QStringLiteral("target"), QStringLiteral("Jn 3:14"), {}},
        {QStringLiteral("serpent of brass"), QStringLiteral("verbal"), QStringLiteral("source"), QStringLiteral("Num 21:9"),
            {QStringLiteral("target")}},
        {QStringLiteral("put it upon a pole"), QStringLiteral("raised"), QStringLiteral("source"), QStringLiteral("Num 21:9"), {}},
    };
    spec->colorFor = [](const QString &key) { return referenceDimensionColor(key); };
    spec->layoutKey = QStringLiteral("Numbers 21:9|John 3:14");
    spec->dimensionNoun = QStringLiteral("Connection");
    spec->weightNoun = QStringLiteral("connection");
    return spec;
}

const OrbitNode &orbitViewNode(const OrbitGraph &graph, const char *id)
{
    // The id must exist in the graph, because the result is dereferenced unchecked. The reference
    // points into the graph, so callers keep the graph in a local variable for as long as they use
    // the node.
    return *graph.byId(QString::fromLatin1(id));
}

} // namespace

TEST(AnalysisOrbitCard, TextsOfEachKindOfNode)
{
    const auto spec = orbitViewSpec();
    const auto graph = buildAnalysisOrbitGraph(*spec);
    // The expected text takes its abbreviation from the shared function, so the case doesn't
    // depend on how a book name is shortened.
    const QString jn = abbreviateReferenceLabel(QStringLiteral("John 3:14"));
    struct Case
    {
        const char *id;
        QString eyebrow;
        QString title;
        QStringList lines;
        bool read;
    };
    // The counts follow from the fixture's phrases. The source owns "serpent of brass" and "put it
    // upon a pole", hence 2, and the target owns "lifted up", hence 1. The verbal dimension has
    // one phrase in the target and one in the source, which makes 2 phrases in 2 passages. The
    // source card has no reading button although its book, chapter and verse are known, while the
    // target card has one.
    const QList<Case> cases{
        {"p:source", "Source", "Numbers 21:9", {"2 phrases on the map — tap one to see what it carries."}, false},
        {"p:target", "Reference · Typology", "John 3:14",
            {"Jesus reads the serpent as his own lifting up.", "1 phrase on the map — tap one to see what it carries."}, true},
        {"d:verbal", "Connection", "Verbal echo",
            {"60% of the connection", "Lifted up answers the pole.", "Carried by 2 phrases in 2 passages."}, false},
        {"d:theme", "Connection", "Shared theme", {"0% of the connection", "No phrase on the map carries it."}, false},
        {"w:1", "Phrase", "\u201Cserpent of brass\u201D", {QStringLiteral("In Numbers 21:9 · Verbal echo · Touched by %1").arg(jn)}, false},
        // A dimension the map does not list is named by its key.
        {"w:2", "Phrase", "\u201Cput it upon a pole\u201D", {"In Numbers 21:9 · raised"}, false},
    };
    for (const Case &c : cases) {
        AnalysisOrbitCard card(orbitViewNode(*graph, c.id), *spec, [] {});
        EXPECT_EQ(card.eyebrow(), c.eyebrow) << c.id;
        EXPECT_EQ(card.title(), c.title) << c.id;
        EXPECT_EQ(card.lines(), c.lines) << c.id;
        EXPECT_EQ(card.readInBible() != nullptr, c.read) << c.id;
    }

    // A reference whose verse is unknown offers no reading.
    auto verseless = orbitViewSpec();
    // Book and chapter stay set, so the missing verse alone takes the button away.
    verseless->passages[0].verse.reset();
    const auto verselessGraph = buildAnalysisOrbitGraph(*verseless);
    AnalysisOrbitCard card(orbitViewNode(*verselessGraph, "p:target"), *verseless, [] {});
    EXPECT_EQ(card.readInBible(), nullptr);
    // The close button runs the close action.
    int closes = 0;
    AnalysisOrbitCard closing(orbitViewNode(*graph, "d:verbal"), *spec, [&] { ++closes; });
    auto *close = closing.findChild<QWidget *>(QStringLiteral("AnalysisOrbitCardClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Close"));
    // The slot is called by name, so the test needs no knowledge of the button's class. Within one
    // thread the call is direct, and the counter has changed by the time it returns.
    QMetaObject::invokeMethod(close, "click");
    EXPECT_EQ(closes, 1);
}

TEST(AnalysisOrbitCard, ReadInBibleEncodesItsLocationValues)
{
    AnalysisOrbitPassage passage;
    passage.bookId = QStringLiteral("numbers");
    passage.chapter = 21;
    passage.verse = 9;
    // A missing location becomes an empty string, which fails the prefix check with a message
    // instead of dereferencing an empty optional.
    const QString location = analysisReadInBibleLocation(passage).value_or(QString());
    EXPECT_TRUE(location.startsWith(QStringLiteral("/bible?book=numbers&chapter=21&verse=9&flash="))) << location.toStdString();
    // A stored book id holding "&" or "=" stays one value and adds no parameter.
    passage.bookId = QStringLiteral("john&tab=notes");
    const QString hostile = analysisReadInBibleLocation(passage).value_or(QString());
    EXPECT_TRUE(hostile.startsWith(QStringLiteral("/bible?book=john%26tab%3Dnotes&chapter=21"))) << hostile.toStdString();
    passage.chapter.reset();
    // The verse is still 9 here: without a chapter there is no location at all, not a shorter one.
    EXPECT_EQ(analysisReadInBibleLocation(passage), std::nullopt);
}

TEST(AnalysisOrbitView, LegendMapAndTheEmptyViewOfASmallGraph)
{
    ManualTickerProvider frames;
    const auto spec = orbitViewSpec();
    AnalysisOrbitView view(buildAnalysisOrbitGraph(*spec), spec, nullptr, &frames);
    // The panel and the legend are used below, so the test stops here if the view chose its empty
    // form.
    ASSERT_FALSE(view.isEmptyView());
    const auto *legend = view.findChild<AnalysisOrbitLegend *>();
    ASSERT_NE(legend, nullptr);
    // The two passage kinds come first, then the dimensions in the order of the spec. "Shared
    // theme" is listed even at 0 percent.
    EXPECT_EQ(legend->labels(), (QStringList{"Source", "Reference", "Verbal echo", "Typology", "Shared theme"}));
    EXPECT_EQ(view.panel()->hint()->text(), QStringLiteral("Drag to turn · tap a phrase to see it in context"));
    view.resize(460, 520);
    view.show();
    // Sixty steps of 50 ms move the map by hand, so the saved picture doesn't depend on real time.
    frames.advanceInFrames(std::chrono::milliseconds(3000), std::chrono::milliseconds(50));
    TestSupport::pumpFrame();
    TestSupport::saveGrab(view.grab().toImage(), QStringLiteral("analysis_orbit_view"));

    // The root and two dimensions: three nodes, no map.
    auto small = std::make_shared<AnalysisOrbitSpec>(*spec);
    small->passages.clear();
    small->phrases.clear();
    small->dimensions.removeLast();
    AnalysisOrbitView empty(buildAnalysisOrbitGraph(*small), small, nullptr, &frames);
    EXPECT_TRUE(empty.isEmptyView());
    const QList<QLabel *> labels = empty.findChildren<QLabel *>();
    // The search goes through nested children too, so a single label means that no other text
    // label stands beside the message.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Nothing to map yet — this analysis tinted no phrases."));
}

TEST(StoredAnalysisMap, UndrawableBlocksSayWhyAndTheSameBlockIsNotBuiltAgain)
{
    StoredAnalysis interpretive;
    interpretive.kind = StoredAnalysisKind::interpretive;
    interpretive.source
        = {QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QString(), QStringLiteral("john"), 3, 16};
    // The result is valid JSON with nothing in it, so the refusal comes from the content and not
    // from a parsing error.
    interpretive.result = Json::parse(R"({"senses":[],"highlights":[]})");
    const NoteBlock senseless = interpretive.toBlock(QStringLiteral("John 3:16"), QStringLiteral("Reading"));
    StoredAnalysisMap map(senseless);
    EXPECT_FALSE(map.isDrawable());
    const QList<QLabel *> labels = map.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("This saved analysis can\u2019t be drawn on this version."));
    EXPECT_EQ(map.builds(), 1);
    map.setBlock(senseless);
    // The constructor made the first build. An equal block leaves the count at 1, even though that
    // build ended in a message and not in a map.
    EXPECT_EQ(map.builds(), 1);

    // The highlights name the two sense keys, and both texts occur in the source verse "For God so
    // loved the world".
    interpretive.result = Json::parse(
        R"({"senses":[{"key":"literal","label":"Literal","percent":70},{"key":"typological","label":"Typological","percent":30}],
        "highlights":[{"text":"so loved","sense":"literal"},{"text":"the world","sense":"typological"}]})");
    // The two labels are the same as before and only the result differs, which is enough to count
    // as a new block and to replace the message with a map.
    map.setBlock(interpretive.toBlock(QStringLiteral("John 3:16"), QStringLiteral("Reading")));
    EXPECT_EQ(map.builds(), 2);
    EXPECT_TRUE(map.isDrawable());
    ASSERT_NE(map.map(), nullptr);

    StoredAnalysis reference;
    reference.kind = StoredAnalysisKind::reference;
    reference.source = interpretive.source;
    reference.result = Json::parse(R"({"summary":"Linked.","dimensions":[{"key":"verbal","label":"Verbal echo","percent":60}]})");
    // Drawability is already settled when the constructor returns, since no events run between
    // building this temporary and asking it.
    EXPECT_FALSE(StoredAnalysisMap(reference.toBlock(QStringLiteral("John 3:16 and Romans 5:8"), QString())).isDrawable())
        << "a reference weight without its references has no map";
}
