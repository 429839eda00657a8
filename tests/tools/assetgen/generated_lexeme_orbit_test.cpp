// ἀγάπη's orbit map over the generated lemma index, finder index, tagged books and KJV,
// gathered by the process's own services: its renderings with their shares, the verses
// each is shown in, its word group and the words found near it.

#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/domain/lexeme_orbit_graph.h"
#include "services/bible/bible_json_service.h"

#include "generated_source_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cstdio>

namespace {

const OrbitInfoPayload *orbitNodeInfo(const OrbitNode &node)
{
    return std::get_if<OrbitInfoPayload>(&node.payload);
}

QString orbitVerseText(const VerseTexts &texts, int verse)
{
    for (const auto &[number, text] : texts) {
        if (number == verse) {
            return text;
        }
    }
    return QString();
}

} // namespace

TEST(GeneratedLexemeOrbit, AgapeInTheKjvShowsItsRenderingsVersesPeersAndNeighbours)
{
    if (!TestSupport::generatedAssetExists("assets/lexicons/lexeme_index.json")
        || !TestSupport::generatedAssetExists("assets/lexicons/finder_index.json")
        || !TestSupport::generatedAssetExists("assets/bible/translations/kjv/index.json")) {
        GTEST_SKIP() << "the lexicon assets or the KJV were not generated";
    }
    const std::optional<OrbitGraph> graph = TestSupport::runTask(loadLexemeOrbitGraph({}, "G0026", "kjv"), std::chrono::seconds(60));
    ASSERT_TRUE(graph);

    QHash<QString, QString> renderingOf;
    for (const OrbitNode &node : graph->nodes()) {
        QStringList lines;
        if (const OrbitInfoPayload *info = orbitNodeInfo(node)) {
            lines = info->lines;
        }
        if (const auto *verse = std::get_if<OrbitVersePayload>(&node.payload)) {
            lines.append(verse->bookLabel + QStringLiteral(" — ") + verse->why);
        }
        std::printf("[orbit] %s: %s | %s | %s\n", qPrintable(node.id), qPrintable(node.label), qPrintable(node.detail),
            qPrintable(lines.join(QStringLiteral(" / "))));
    }

    EXPECT_EQ(graph->root().label, "agápē");
    EXPECT_TRUE(graph->root().detail.startsWith("G26 · ")) << qPrintable(graph->root().detail);

    // The KJV's two great renderings lead, each with a share of the word's uses in it.
    ASSERT_TRUE(graph->byId("r:0") && graph->byId("r:1"));
    EXPECT_EQ(graph->byId("r:0")->label, "“love”");
    EXPECT_EQ(graph->byId("r:1")->label, "“charity”");
    static const QRegularExpression renderedLine(QStringLiteral("^Rendered this way (once|\\d+ times) in your Bible \\((\\d+)%\\)\\.$"));
    int shares = 0;
    for (int i = 0; i < 4; ++i) {
        const OrbitNode *rendering = graph->byId(QStringLiteral("r:%1").arg(i));
        if (!rendering) {
            continue;
        }
        const OrbitInfoPayload *info = orbitNodeInfo(*rendering);
        ASSERT_TRUE(info && !info->lines.isEmpty());
        const QRegularExpressionMatch match = renderedLine.match(info->lines.first());
        ASSERT_TRUE(match.hasMatch()) << qPrintable(info->lines.first());
        shares += match.captured(2).toInt();
        renderingOf.insert(rendering->id, rendering->label.mid(1, rendering->label.size() - 2));
    }
    EXPECT_GT(shares, 80);
    EXPECT_LE(shares, 102);

    // Every verse shown holds, in the KJV, the rendering that links to it, under a book name.
    int verses = 0;
    QSet<QString> pairs;
    for (const OrbitEdge &edge : graph->edges()) {
        EXPECT_FALSE(pairs.contains(edge.from + "|" + edge.to)) << qPrintable(edge.from + " " + edge.to);
        pairs.insert(edge.from + "|" + edge.to);
        if (!renderingOf.contains(edge.from) || !edge.to.startsWith("v:")) {
            continue;
        }
        const auto *verse = std::get_if<OrbitVersePayload>(&graph->byId(edge.to)->payload);
        ASSERT_TRUE(verse);
        EXPECT_NE(verse->bookLabel, verse->bookId);
        const VerseTexts texts
            = TestSupport::runTask(BibleJsonService::instance().getChapterScripture(verse->bookId, verse->chapter, "kjv"));
        EXPECT_TRUE(textRendersAs(orbitVerseText(texts, verse->verse), renderingOf.value(edge.from)))
            << qPrintable(edge.to + " " + orbitVerseText(texts, verse->verse));
        ++verses;
    }
    EXPECT_GE(verses, 2);

    // Peers (of either language: the word group is the English word's) and neighbours are
    // other words, each with a lexicon route.
    int neighbours = 0;
    for (const OrbitNode &node : graph->nodes()) {
        if (!node.id.startsWith("p:") && !node.id.startsWith("c:")) {
            continue;
        }
        const OrbitInfoPayload *info = orbitNodeInfo(node);
        ASSERT_TRUE(info && info->route);
        EXPECT_TRUE(info->route->startsWith("/lexicon/")) << qPrintable(*info->route);
        EXPECT_FALSE(info->route->endsWith("G0026") || info->route->endsWith("G26")) << qPrintable(*info->route);
        if (node.id.startsWith("c:")) {
            // Found near it in the Greek text, so Greek.
            EXPECT_TRUE(info->route->startsWith("/lexicon/G")) << qPrintable(*info->route);
        }
        neighbours += node.id.startsWith("c:") ? 1 : 0;
    }
    EXPECT_GE(neighbours, 1);
}
