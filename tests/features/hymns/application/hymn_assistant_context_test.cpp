// What the study assistant is told about the hymn playing: the hymn found by the track's
// hymn id or its own, the summary lines present in their order, the author's " by " and
// the topic names of the built-in table.

#include "features/hymns/application/hymn_assistant_context.h"

#include "data/default_topics.h"
#include "services/audio/hymn_track.h"

#include <gtest/gtest.h>

namespace {

// Takes the expected names from the built-in table itself, so a renamed topic does not break the
// test. An unknown id gives an empty string, which the test asserts against before it relies on
// the names.
QString hymnAssistantTopicName(const QString &id)
{
    for (const Topic &topic : defaultTopics()) {
        if (topic.id == id) {
            return topic.name;
        }
    }
    return QString();
}

// The title differs from the hymn's so that a result shows which of the two was used. The spaces
// around the author must be gone from the summary, and this text feeds the hymnal and tune line,
// not the author line.
HymnTrack hymnAssistantTrack(std::optional<QString> hymnId)
{
    HymnTrack track;
    track.id = QStringLiteral("amazing_grace");
    track.title = QStringLiteral("Amazing Grace (track)");
    track.kind = HymnTrack::kHymn;
    track.hymnId = std::move(hymnId);
    track.author = QStringLiteral("  Open Hymnal · New Britain ");
    return track;
}

// The id equals the track's own id. The title is padded with spaces, which must not reach the
// label, the summary or the quoted title in the question.
Hymn hymnAssistantHymn()
{
    Hymn hymn;
    hymn.id = QStringLiteral("amazing_grace");
    hymn.title = QStringLiteral(" Amazing Grace ");
    hymn.author = QStringLiteral("John Newton");
    hymn.yearWritten = 1779;
    hymn.meter = QStringLiteral("C.M.");
    hymn.firstLine = QStringLiteral("Amazing grace! how sweet the sound");
    return hymn;
}

} // namespace

TEST(HymnAssistantContext, TheHymnsIdTopicNamesAndTheSummaryLines)
{
    // The hymn id wins when the track has one: h7 is returned although the track's own id is
    // amazing_grace. Only without it does the track's own id serve.
    EXPECT_EQ(hymnAssistantHymnId(hymnAssistantTrack(QStringLiteral("h7"))), QStringLiteral("h7"));
    EXPECT_EQ(hymnAssistantHymnId(hymnAssistantTrack(std::nullopt)), QStringLiteral("amazing_grace")) << "its own id";

    const QString grace = hymnAssistantTopicName(QStringLiteral("grace"));
    const QString prayer = hymnAssistantTopicName(QStringLiteral("prayer"));
    ASSERT_FALSE(grace.isEmpty());
    ASSERT_FALSE(prayer.isEmpty());
    // The result follows the order of the ids asked for, prayer before grace, and the unknown id
    // is left out without leaving an empty name.
    EXPECT_EQ(hymnAssistantTopicNames({QStringLiteral("prayer"), QStringLiteral("no-such-topic"), QStringLiteral("grace")}),
        QStringList({prayer, grace}));

    // A blank author counts as no author: the summary loses its author line, and the description
    // and question lose their "by" part. The missing year and meter drop their lines in the same
    // way.
    Hymn anonymous = hymnAssistantHymn();
    anonymous.author = QStringLiteral("  ");
    anonymous.yearWritten.reset();
    anonymous.meter.reset();
    struct Case
    {
        const char *what;
        std::optional<Hymn> hymn;
        QStringList topics;
        QString summary;
        QString description;
        QString question;
    };
    // The ending shared by the three questions. It begins with the full stop because it follows
    // directly on the author, or on the quoted title when there is no author.
    const QString history = QStringLiteral(
        ". Who wrote it and what occasioned it, the Scripture it draws on, what its key phrases carry theologically, and how it came "
        "into congregational use.");
    for (const Case &test : std::vector<Case>{
             {"everything known", hymnAssistantHymn(), {grace, prayer},
                 QStringLiteral("Hymn: Amazing Grace\nAuthor: John Newton\nWritten: 1779\nMeter: C.M.\nHymnal · tune: Open Hymnal · New "
                                "Britain\nFirst line: Amazing grace! how sweet the sound\nTopics: ")
                     + grace + QStringLiteral(", ") + prayer,
                 QStringLiteral("the Now Playing score view for the hymn \"Amazing Grace\" by John Newton"),
                 QStringLiteral("Tell me the history of the hymn \"Amazing Grace\" by John Newton") + history},
             {"no author, no topics in the table", anonymous, {},
                 QStringLiteral(
                     "Hymn: Amazing Grace\nHymnal · tune: Open Hymnal · New Britain\nFirst line: Amazing grace! how sweet the sound"),
                 QStringLiteral("the Now Playing score view for the hymn \"Amazing Grace\""),
                 QStringLiteral("Tell me the history of the hymn \"Amazing Grace\"") + history},
             {"no hymn in the catalogue", std::nullopt, {},
                 QStringLiteral("Hymn: Amazing Grace (track)\nHymnal · tune: Open Hymnal · New Britain"),
                 QStringLiteral("the Now Playing score view for the hymn \"Amazing Grace (track)\""),
                 QStringLiteral("Tell me the history of the hymn \"Amazing Grace (track)\"") + history},
         }) {
        SCOPED_TRACE(test.what);
        // The hymn is passed in by the caller and not looked up here. With none, the track's title
        // takes its place, and the lines that only a hymn can supply, such as the meter and first
        // line, are absent.
        const HymnAssistantQuestion asked = hymnAssistantQuestion(hymnAssistantTrack(std::nullopt), test.hymn, test.topics);
        EXPECT_EQ(asked.context.summary, test.summary);
        EXPECT_EQ(asked.context.description, test.description);
        EXPECT_EQ(asked.question, test.question);
        EXPECT_EQ(asked.context.label, test.hymn ? QStringLiteral("Amazing Grace") : QStringLiteral("Amazing Grace (track)"));
        EXPECT_EQ(asked.context.hint, QStringLiteral("Ask about this hymn…"));
    }
}
