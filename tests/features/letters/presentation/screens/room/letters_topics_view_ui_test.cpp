// The letters room's Topics view and focused topic list offscreen: counts over the shown
// letters only, the search over names and ids, an unknown topic's card and list, and a
// topic of one letter.

#include "features/letters/presentation/screens/room/letters_topics_view.h"

#include "data/default_topics.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/lazy_row_list.h"

#include "test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Topics are not part of the letter: the view takes them in a separate map keyed by letter id, so
// the id given here decides which topics apply.
Letter topicsUiLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.author = QStringLiteral("Writer");
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

TEST(LettersTopicsViewUi, CardsCountOnlyShownLettersAndTheSearchKeepsNamesOrIds)
{
    const Topic &known = defaultTopics().first();
    // The view is given the letter "shown" but not "hidden", so the topic of the latter must not
    // add a card or raise the count.
    const QHash<QString, QStringList> topics{{"shown", {known.id, QStringLiteral("end-times")}}, {"hidden", {defaultTopics()[1].id}}};
    QString chosen;
    LettersTopicsView view({topicsUiLetter("shown")}, topics, [&](const QString &id) { chosen = id; });
    view.resize(420, 800);
    view.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(view.countLine(), "2 topics");
    ASSERT_TRUE(view.grid());
    EXPECT_EQ(view.grid()->cardCount(), 2);
    // An unknown id still gets a card, humanized, in the primary colour.
    bool humanized = false;
    for (auto *card : view.grid()->findChildren<LettersTopicCard *>()) {
        if (card->name() == "End Times") {
            humanized = true;
            EXPECT_EQ(card->color(), AppColors::primary());
            // Tapping reports the raw id, not the humanized name on the card.
            card->tap();
        }
    }
    EXPECT_TRUE(humanized);
    EXPECT_EQ(chosen, "end-times");

    // The query is trimmed and matched without regard to case, so it finds the id end-times.
    view.searchField()->setText(QStringLiteral("  END-TIMES "));
    EXPECT_EQ(view.countLine(), "1 topic");
    // The card reads "End Times", yet this query finds nothing: for an unknown topic the search
    // looks at the id, which has a hyphen, and not at the humanized name.
    view.searchField()->setText(QStringLiteral("end times"));
    EXPECT_TRUE(view.showsNoMatch());
    EXPECT_EQ(view.countLine(), "0 topics");
}

TEST(LettersTopicsViewUi, AFocusedUnknownTopicShowsTheRawIdAndOneLetterNeedsNoLoadingRow)
{
    LettersFocusedTopicList::Input input;
    input.topicId = QStringLiteral("end-times");
    input.letters = {topicsUiLetter("a")};
    input.visible = 25;
    bool cleared = false;
    LettersFocusedTopicList list(input, {}, [&] { cleared = true; });
    // For an unknown id the pill falls back to the word Topic, while the header shows the id
    // itself.
    EXPECT_EQ(list.pillLabel(), "Topic: Topic");
    EXPECT_EQ(list.headerTitle(), "end-times");
    EXPECT_EQ(list.headerCountLine(), "1 letter in this topic");
    EXPECT_FALSE(list.hasLoadingRow());
    // One letter plus two fixed rows; no loading row, since 1 is below the 25 visible.
    EXPECT_EQ(list.list()->rowCount(), 3);
    list.clear();
    EXPECT_TRUE(cleared);

    const Topic &known = defaultTopics().first();
    input.topicId = known.id;
    input.letters.clear();
    for (int i = 0; i < 30; ++i) {
        input.letters << topicsUiLetter(QString::number(i));
    }
    // The same widget takes a new topic and new letters, so nothing of the unknown topic may
    // linger in its labels.
    list.setInput(input);
    EXPECT_EQ(list.pillLabel(), QStringLiteral("Topic: ") + known.name);
    EXPECT_EQ(list.shownRows(), 25);
    // 25 letters, the two fixed rows and a loading row for the 5 letters still to come.
    EXPECT_EQ(list.list()->rowCount(), 28);
}

} // namespace
