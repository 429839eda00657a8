/*
 * Checks which topic pills LetterTopicChips builds from a list of ids and how it lays them out.
 * The expected names come from defaultTopics(), the same table the ids are taken from, so the
 * tests don't depend on particular topics. The helpers turn that table and the built items into
 * string lists that can be compared whole.
 */
#include "features/letters/presentation/widgets/letter_topic_chips.h"

#include "data/default_topics.h"
#include "features/letters/domain/letter_topics.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// The table is indexed without a bounds check, so count must not exceed its size; the tests ask
// for five at most.
QStringList topicChipIds(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        ids.append(defaultTopics()[i].id);
    }
    return ids;
}

QStringList topicChipNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(defaultTopics()[i].name);
    }
    return names;
}

QStringList topicPillTexts(const LetterTopicChips &chips)
{
    QStringList texts;
    for (QWidget *item : chips.items()) {
        // The "+N" item is a LetterTopicPill as well, so its text comes last in this list.
        texts.append(qobject_cast<LetterTopicPill *>(item)->text());
    }
    return texts;
}

} // namespace

TEST(LetterTopicChips, ShowTheFirstTopicsThenTheCountLeftOut)
{
    ASSERT_GE(defaultTopics().size(), 5);
    struct Case
    {
        const char *what;
        QStringList ids;
        int maxVisible;
        bool showOverflow;
        QStringList pills;
        int overflow;
    };
    // With five ids and room for two, the overflow is 5 - 2 = 3; with showOverflow off it is
    // reported as 0 although three topics are left out. Repeated and unknown ids are dropped
    // before counting, so neither adds to the overflow.
    const QStringList five = topicChipIds(5);
    for (const Case &c : std::vector<Case>{
             {"five, at most two, with overflow", five, 2, true, topicChipNames(2) + QStringList{"+3"}, 3},
             {"five, at most two, without", five, 2, false, topicChipNames(2), 0},
             {"three, at most four", topicChipIds(3), 4, true, topicChipNames(3), 0},
             {"a repeated id", QStringList{five[0], five[0], five[1]}, 4, true, topicChipNames(2), 0},
             {"unknown ids only", QStringList{"no-such-topic", "nor-this"}, 4, true, {}, 0},
         }) {
        SCOPED_TRACE(c.what);
        LetterTopicChips chips(c.ids, c.maxVisible, 4, c.showOverflow);
        EXPECT_EQ(topicPillTexts(chips), c.pills);
        EXPECT_EQ(chips.overflowCount(), c.overflow);
        if (c.pills.isEmpty()) {
            EXPECT_EQ(chips.sizeHint(), QSize(0, 0));
            EXPECT_EQ(chips.heightForWidth(300), 0);
        } else {
            // topicNames() leaves out the "+N" pill: for "+3" the three pills are cut to the two
            // names.
            EXPECT_EQ(chips.topicNames(), c.pills.mid(0, c.pills.size() - (c.overflow ? 1 : 0)));
        }
    }
}

TEST(LetterTopicChips, PillsTakeTheTopicsColourAndWrapFourApart)
{
    const Topic &topic = defaultTopics()[0];
    LetterTopicChips chips(topicChipIds(5), 5, 4, false);
    const auto *first = qobject_cast<LetterTopicPill *>(chips.items().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->borderColor(), letterTopicColor(topic.color).withOpacity(0.55));

    LetterTopicChips overflow(topicChipIds(5), 1, 4, true);
    const auto *more = qobject_cast<LetterTopicPill *>(overflow.items().back());
    EXPECT_EQ(more->text(), QStringLiteral("+4"));
    EXPECT_EQ(more->borderColor(), AppColors::border());

    // Laid out narrower than one line: the pills wrap, 4 apart across and down.
    const int oneLine = chips.heightForWidth(2000);
    // The width leaves 10 px beside the first pill, of which the gap takes 4, so the second pill
    // has to move to the next line.
    chips.resize(first->sizeHint().width() + 10, chips.heightForWidth(first->sizeHint().width() + 10));
    chips.show();
    TestSupport::pumpFrame();
    EXPECT_GT(chips.height(), oneLine);
    const QList<QWidget *> items = chips.items();
    EXPECT_EQ(items[1]->y(), items[0]->y() + items[0]->height() + 4);
}
