/*
 * Checks how topic ids stored with a letter become topics and how a topic's colour text becomes a
 * colour. Ids are looked up in the built-in topics, and the expectations are taken from that list
 * rather than written out, so a changed catalogue does not break them. Colour texts are parsed to
 * an optional value first; the caller-facing lookup then replaces a failed parse with the primary
 * colour.
 */
#include "features/letters/domain/letter_topics.h"

#include "data/default_topics.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

QStringList letterTopicIdsOf(const QList<Topic> &topics)
{
    QStringList ids;
    for (const Topic &topic : topics) {
        ids.append(topic.id);
    }
    return ids;
}

} // namespace

TEST(LetterTopics, ResolutionKeepsOrderTakesARepeatOnceAndDropsUnknownIds)
{
    const QList<Topic> &builtIn = defaultTopics();
    // Three distinct entries are needed below, and ASSERT ends the test before any index is read.
    ASSERT_GE(builtIn.size(), 3);
    const QString first = builtIn[0].id;
    const QString second = builtIn[1].id;
    const QString third = builtIn[2].id;

    EXPECT_TRUE(resolveLetterTopics({}).isEmpty());
    EXPECT_TRUE(resolveLetterTopics({QStringLiteral("no-such-topic")}).isEmpty());
    // Six ids go in: the unknown one is dropped, and the later repeats of third and first add
    // nothing. Order follows the first mention, not the catalogue.
    EXPECT_EQ(letterTopicIdsOf(resolveLetterTopics({third, QStringLiteral("no-such-topic"), first, third, second, first})),
        (QStringList{third, first, second}));
    // Ids compare exactly.
    EXPECT_TRUE(resolveLetterTopics({first.toUpper() + QStringLiteral("X")}).isEmpty());

    const QList<Topic> resolved = resolveLetterTopics({second});
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_EQ(resolved[0].name, builtIn[1].name);
    EXPECT_EQ(resolved[0].color, builtIn[1].color);
}

TEST(LetterTopics, ColourTextsReadAsArgbOrFallBackToPrimary)
{
    struct Case
    {
        const char *text;
        std::optional<std::uint32_t> argb;
    };
    // "FF" goes before the digits and the low 32 bits are kept. "#802E7D32" becomes FF802E7D32, so
    // its own 80 ends up as alpha; "#abc" becomes FFABC, which leaves alpha 0.
    for (const Case &c : std::vector<Case>{
             {"#2E7D32", 0xFF2E7D32},
             {"2E7D32", 0xFF2E7D32},
             {"#802E7D32", 0x802E7D32},
             {"#abc", 0x000FFABC},
             {"##2e#7d32", 0xFF2E7D32},
             {"", std::nullopt},
             {"#XYZ", std::nullopt},
             {"#2E7D3 2", std::nullopt},
             {"-2E7D32", std::nullopt},
             // "FF" and fourteen digits fill 64 bits; one more does not read.
             {"#000000802E7D32", 0x802E7D32},
             {"#0000000802E7D32", std::nullopt},
         }) {
        const std::optional<Color> read = parseLetterTopicColor(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.argb.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->toArgb(), *c.argb) << c.text;
        }
    }
    EXPECT_EQ(letterTopicColor(QStringLiteral("#XYZ")), AppColors::primary());
    EXPECT_EQ(letterTopicColor(QString()), AppColors::primary());
    // Three digits do parse, so there is no fallback to primary here, and the colour is fully
    // transparent.
    EXPECT_EQ(letterTopicColor(QStringLiteral("#abc")).a, 0);
}
