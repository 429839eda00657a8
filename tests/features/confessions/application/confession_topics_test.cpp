// Topic tags of a section: plain substrings of title and original text, table order, six at most.

#include "features/confessions/application/confession_topics.h"

#include <gtest/gtest.h>

namespace {

ConfessionSection confessionTopicSection(const QString &title, const QString &text, const QString &modern = {})
{
    ConfessionSection section;
    section.title = title;
    section.text = text;
    if (!modern.isEmpty())
        section.modernText = modern;
    return section;
}

} // namespace

TEST(ConfessionTopicsTest, TopicsComeInTableOrderAndStopAtSix)
{
    // Hits Trinity, God, Christ, Incarnation, Holy Spirit, Scripture, Sin, Grace, Faith, Church.
    const ConfessionSection ten = confessionTopicSection(QStringLiteral("Of the CHURCH"),
        QStringLiteral("The church believes in grace and faith; sin, scripture, the Spirit, the virgin, Jesus, "
                       "the Almighty and the Triune God."));
    EXPECT_EQ(ConfessionTopics::forSection(ten),
        (QStringList{"Trinity", "God", "Christ", "Incarnation", "Holy Spirit", "Scripture"}));
}

TEST(ConfessionTopicsTest, KeywordsArePlainSubstringsOfTitleAndOriginalText)
{
    struct Case
    {
        ConfessionSection section;
        QStringList topics;
    };
    const Case cases[] = {
        {confessionTopicSection(QString(), QStringLiteral("Ever since that day")), {"Sin"}},
        {confessionTopicSection(QStringLiteral("Covenant"), QString()), {"Covenant"}},
        {confessionTopicSection(QStringLiteral("Q. 1"), QStringLiteral("What is thy only comfort?"),
             QStringLiteral("Grace alone")),
            {}},
        // A keyword that ends the text, and text beyond ASCII, are read like the rest.
        {confessionTopicSection(QStringLiteral("Of Christ’s return"), QStringLiteral("Unto the LAST DAY")),
            {"Christ", "Judgment"}},
        // The title and the text are joined by one blank.
        {confessionTopicSection(QStringLiteral("He rose"), QStringLiteral("again, justified")),
            {"Justification", "Resurrection"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.section.title + " | " + c.section.text).toStdString());
        EXPECT_EQ(ConfessionTopics::forSection(c.section), c.topics);
    }
}
