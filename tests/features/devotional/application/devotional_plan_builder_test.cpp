// The plan builder: which day's verse each level asks for, the steps of the fresh, practice
// and legendary levels with their ids, texts, minutes, icons and routes, and what a verse
// without a link or a title still gives.

#include "features/devotional/application/devotional_plan_builder.h"

#include "devotional_fixtures.h"
#include "test_support.h"

#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

using DevotionalFixtures::FakeDailyContent;
using TestSupport::runTask;

namespace {

// Profiles are written as JSON and read through fromJson, so a test names just the keys it is
// about and the other fields take what fromJson gives a missing key.
DevotionalProfile builderProfile(const char *json)
{
    return DevotionalProfile::fromJson(TestSupport::json(json));
}

// The builder is handed a pointer to the fake content, so content is declared first and outlives
// it. A test steers a build by editing content.answer or content.failure and reads what the
// builder asked for from content.requests. GoogleTest makes a new fixture for each test, so such
// edits do not leak into the next one.
class DevotionalPlanBuilderTest : public ::testing::Test
{
protected:
    // The translation asked for is web, yet the routes expected below say translation=kjv. The
    // builder takes that part from the link of the verse it was answered with, not from this
    // argument.
    QList<DevotionalStep> build(int level, const DevotionalProfile &profile, StudyLanguage language = StudyLanguage::en)
    {
        return runTask(builder.build(PlanReading{"romans", 8}, QStringLiteral("westminster-shorter-catechism"), level, date, profile,
            QStringLiteral("web"), language));
    }

    // Built without a zone, so this is local time, and the day the tests count from is 29 March
    // 2026 wherever they run.
    const QDateTime date{QDate(2026, 3, 29), QTime(8, 30)};
    FakeDailyContent content;
    DevotionalPlanBuilder builder{DevotionalPlanBuilderDeps{&content}};
};

TEST_F(DevotionalPlanBuilderTest, EachLevelAsksForItsOwnDaysVerse)
{
    // The table below keeps pointers to these two profiles, so they must stay alive for the whole
    // loop.
    const DevotionalProfile curated = builderProfile(R"({"readingMode":"curated","depth":"verse"})");
    const DevotionalProfile shuffled = builderProfile(R"({"readingMode":"shuffle","shuffleSalt":4242,"depth":"verse"})");
    const struct
    {
        const DevotionalProfile *profile;
        int level;
        QString id;
        // Levels 1 to 3 move on by 173 days each, 173 * (level - 1): from 29 March 2026 level 2
        // asks for 18 September 2026 and level 3 for 10 March 2027. Level 5 is back on the day
        // itself.
        int daysOn;
        // With a salt the step is 13 places for each level instead, 13 * (level - 1), so level 3
        // gives 26. In each row at most one of daysOn and offset is other than 0.
        qint64 offset;
    } cases[] = {
        {&curated, 1, QStringLiteral("scripture"), 0, 0},
        {&curated, 2, QStringLiteral("scripture~L2"), 173, 0},
        {&curated, 3, QStringLiteral("scripture~L3"), 346, 0},
        {&curated, 5, QStringLiteral("scripture~L5"), 0, 0},
        // A salted walk keeps the day and moves along the shuffle instead.
        {&shuffled, 1, QStringLiteral("scripture"), 0, 0},
        {&shuffled, 2, QStringLiteral("scripture~L2"), 0, 13},
        {&shuffled, 3, QStringLiteral("scripture~L3"), 0, 26},
        {&shuffled, 5, QStringLiteral("scripture~L5"), 0, 0},
    };
    for (const auto &c : cases) {
        // The fake keeps adding to its list, so it is emptied before each build and the count of
        // one below belongs to this case alone.
        content.requests.clear();
        const QList<DevotionalStep> steps = build(c.level, *c.profile);
        // An assertion rather than an expectation, because first() on an empty list is undefined.
        ASSERT_FALSE(steps.isEmpty()) << c.level;
        EXPECT_EQ(steps.first().id, c.id);
        ASSERT_EQ(content.requests.size(), 1) << c.id.toStdString();
        const DevotionalContentRequest &request = content.requests.first();
        EXPECT_EQ(request.when.date(), date.date().addDays(c.daysOn)) << c.id.toStdString();
        EXPECT_EQ(request.shuffleOffset, c.offset) << c.id.toStdString();
        // Compared with the profile's own answer, so the row without a salt is held to the same
        // rule as the salted one.
        EXPECT_EQ(request.salt, c.profile->votdShuffleSalt());
        EXPECT_EQ(request.pool, DailyVersePool::curated);
        EXPECT_EQ(request.kind, QStringLiteral("votd"));
        EXPECT_FALSE(request.lordsDayAware);
        EXPECT_EQ(request.window, (LordsDayWindow{true, 7, 0, 7, 1440, false}));
        EXPECT_EQ(request.translationId, QStringLiteral("web"));
        EXPECT_EQ(request.catechismSourceId, QStringLiteral("westminster-shorter-catechism"));
        EXPECT_EQ(request.chapter, (PlanReading{"romans", 8}));
    }

    // The chapter modes draw from the whole canon.
    content.requests.clear();
    build(1, builderProfile(R"({"readingMode":"canonical"})"));
    EXPECT_EQ(content.requests.at(0).pool, DailyVersePool::wholeCanon);

    // The day is the local day of the time given.
    content.requests.clear();
    // 23:30 in Tokyo is 14:30 UTC, which on a machine at UTC+13 is already 03:30 on 30 March. The
    // expected value is therefore worked out with toLocalTime() and not written as a fixed date.
    const QDateTime lateInTokyo(QDate(2026, 3, 29), QTime(23, 30), QTimeZone("Asia/Tokyo"));
    runTask(builder.build(std::nullopt, QString(), 1, lateInTokyo, curated, QStringLiteral("kjv")));
    EXPECT_EQ(content.requests.at(0).when, lateInTokyo.toLocalTime());
    // QDateTime compares moments, so the check above would also pass for the Tokyo time left as it
    // was. The time spec is what shows that it was converted.
    EXPECT_EQ(content.requests.at(0).when.timeSpec(), Qt::LocalTime);
}

// One answered verse is shown at three depths. Depth changes the citation, the minutes and the
// verse part of the route, while the text and the source link are the same in each case.
TEST_F(DevotionalPlanBuilderTest, TheFreshStepAtEachDepth)
{
    const struct
    {
        const char *depth;
        QString subtitle;
        int minutes;
        // The verse parameter follows the citation: 28 for a verse, 28-32 for a passage, and none
        // at all for a chapter.
        QString route;
    } cases[] = {
        {"verse", QStringLiteral("Romans 8:28"), 2, QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv")},
        {"passage", QStringLiteral("Romans 8:28-32"), 3, QStringLiteral("/bible?book=romans&chapter=8&verse=28-32&translation=kjv")},
        {"chapter", QStringLiteral("Romans 8"), 4, QStringLiteral("/bible?book=romans&chapter=8&translation=kjv")},
    };
    for (const auto &c : cases) {
        // The faith stage is fixed because it decides the title: growing gives the plain
        // "Scripture", while a seeker would get another wording.
        const DevotionalProfile profile = DevotionalProfile::fromJson(Json{{"depth", c.depth}, {"faithStage", "growing"}});
        const QList<DevotionalStep> steps = build(1, profile);
        ASSERT_EQ(steps.size(), 1) << c.depth;
        const DevotionalStep &step = steps.first();
        EXPECT_EQ(step.kind, DevotionalStepKind::scripture);
        EXPECT_EQ(step.title, QStringLiteral("Scripture"));
        EXPECT_EQ(step.toolLabel(), QStringLiteral("Scripture"));
        EXPECT_EQ(step.subtitle, c.subtitle) << c.depth;
        EXPECT_EQ(step.minutes, c.minutes) << c.depth;
        EXPECT_EQ(step.route, c.route) << c.depth;
        EXPECT_EQ(step.icon, QStringLiteral("menu_book"));
        EXPECT_EQ(step.detail, DevotionalFixtures::romansContent().body);
        // The source link is passed on exactly as answered, while the route above is rewritten for
        // the depth. The two can therefore differ in their verse part.
        EXPECT_EQ(step.sourceLink, DevotionalFixtures::romansContent().deepLink);
    }
    const QList<DevotionalStep> passage = build(1, builderProfile(R"({"depth":"passage"})"));
    // Read back through QUrlQuery to show that the range arrives as one value, hyphen included.
    EXPECT_EQ(QUrlQuery(QUrl(passage.first().route)).queryItemValue(QStringLiteral("verse")), QStringLiteral("28-32"));
}

TEST_F(DevotionalPlanBuilderTest, TheFreshStepInTheUsersFaithStageAndLanguage)
{
    // Title and text are replaced but the link stays as the fake had it. The Psalm in the expected
    // subtitles can thus come only from the title, not from the route's book and chapter.
    content.answer.title = QStringLiteral("Psalm 23:1");
    content.answer.body.clear();
    const struct
    {
        // The stage picks the wording of the title and leaves the subtitle alone. Seeker and
        // newBeliever have wordings of their own; growing and mature share the plain one.
        const char *stage;
        StudyLanguage language;
        QString title;
        // The language also reaches the citation: the answered "Psalm 23:1" becomes "Salmo 23:1"
        // in Spanish.
        QString subtitle;
    } cases[] = {
        {"seeker", StudyLanguage::en, QStringLiteral("A Passage to Consider"), QStringLiteral("Psalm 23:1")},
        {"newBeliever", StudyLanguage::en, QStringLiteral("Today's Reading"), QStringLiteral("Psalm 23:1")},
        {"mature", StudyLanguage::en, QStringLiteral("Scripture"), QStringLiteral("Psalm 23:1")},
        {"seeker", StudyLanguage::es, QStringLiteral("Un pasaje para considerar"), QStringLiteral("Salmo 23:1")},
        {"newBeliever", StudyLanguage::es, QStringLiteral("Lectura de hoy"), QStringLiteral("Salmo 23:1")},
        {"growing", StudyLanguage::es, QStringLiteral("Escritura"), QStringLiteral("Salmo 23:1")},
    };
    for (const auto &c : cases) {
        const DevotionalProfile profile = DevotionalProfile::fromJson(Json{{"depth", "verse"}, {"faithStage", c.stage}});
        // The step is copied out, since the list that build returns is gone at the end of this
        // statement.
        const DevotionalStep step = build(1, profile, c.language).first();
        EXPECT_EQ(step.title, c.title) << c.stage;
        EXPECT_EQ(step.subtitle, c.subtitle) << c.stage;
        EXPECT_FALSE(step.detail) << "an empty verse text is no detail";
    }

    // Without a title the citation is today's passage, in the devotional's language.
    content.answer.title.clear();
    // An empty title does not leave the subtitle empty: a fallback phrase takes its place, and the
    // next line shows it follows the language too.
    EXPECT_EQ(build(1, builderProfile(R"({"depth":"verse"})")).first().subtitle, QStringLiteral("today's passage"));
    EXPECT_EQ(build(1, builderProfile(R"({"depth":"verse"})"), StudyLanguage::es).first().subtitle, QStringLiteral("el pasaje de hoy"));
}

TEST_F(DevotionalPlanBuilderTest, PracticeLevelsAreTheThreeReviewDecks)
{
    // Three levels are tried, since the number must show up in the ids and change nothing else.
    for (int level : {4, 6, 10}) {
        content.requests.clear();
        const QList<DevotionalStep> steps = build(level, builderProfile(R"({"readingMode":"shuffle","shuffleSalt":7})"));
        // A practice level makes its steps from the level alone. The shuffle mode and salt given
        // above have no effect, and a verse that cannot be had could not fail it.
        EXPECT_TRUE(content.requests.isEmpty()) << "no content asked at level " << level;
        // The level is appended to the id, so level 6 gives practice-vocab~L6 and the same deck on
        // two levels has two different ids.
        const QString suffix = QStringLiteral("~L") + QString::number(level);
        ASSERT_EQ(steps.size(), 3);
        const struct
        {
            QString id;
            QString title;
            QString icon;
        } expected[] = {
            {QStringLiteral("practice-catechism") + suffix, QStringLiteral("Catechism Practice"), QStringLiteral("history_edu")},
            {QStringLiteral("practice-scripture") + suffix, QStringLiteral("Scripture Memory"), QStringLiteral("menu_book")},
            {QStringLiteral("practice-vocab") + suffix, QStringLiteral("Original Words"), QStringLiteral("translate")},
        };
        // The order is part of what is checked: row i of the table must be step i.
        for (int i = 0; i < 3; ++i) {
            const DevotionalStep &step = steps.at(i);
            EXPECT_EQ(step.id, expected[i].id);
            EXPECT_EQ(step.kind, DevotionalStepKind::practice);
            EXPECT_EQ(step.title, expected[i].title);
            EXPECT_EQ(step.icon, expected[i].icon);
            EXPECT_EQ(step.subtitle, QStringLiteral("Review decks"));
            EXPECT_EQ(step.minutes, 2);
            // Practice is the kind without a route. Scripture, synthesis and reflect steps keep
            // one even when the verse has no link.
            EXPECT_TRUE(step.route.isEmpty());
            EXPECT_EQ(step.detail,
                QStringLiteral("Tap Continue and answer the review card — spaced repetition keeps what you have learned fresh."));
            EXPECT_FALSE(step.sourceLink);
        }
    }
    // The same in Spanish.
    EXPECT_EQ(build(4, DevotionalProfile::defaultProfile(), StudyLanguage::es), DevotionalPlanBuilder::practiceSteps(4));
}

TEST_F(DevotionalPlanBuilderTest, LegendaryLevelsGoDeeperIntoTheDaysChapter)
{
    // Passage depth and Spanish are passed on purpose, and neither shows in the result: the
    // reading covers the whole chapter and the titles stay English.
    const QList<DevotionalStep> steps = build(5, builderProfile(R"({"depth":"passage"})"), StudyLanguage::es);
    ASSERT_EQ(steps.size(), 3);
    const struct
    {
        QString id;
        DevotionalStepKind kind;
        QString title;
        QString subtitle;
        int minutes;
        QString icon;
        // All three routes come from the one link. The reading drops the verse, the synthesis adds
        // level and hard=1, and the note joins book, chapter and verse into the id romans_8_28.
        QString route;
    } expected[] = {
        {QStringLiteral("scripture~L5"), DevotionalStepKind::scripture, QStringLiteral("Legendary Read"), QStringLiteral("Romans 8"), 5,
            QStringLiteral("menu_book"), QStringLiteral("/bible?book=romans&chapter=8&translation=kjv")},
        {QStringLiteral("synthesis~L5"), DevotionalStepKind::synthesis, QStringLiteral("Legendary Synthesis"),
            QStringLiteral("A closer look at Romans 8"), 3, QStringLiteral("balance"),
            QStringLiteral("/devotional/synthesis?book=romans&chapter=8&verse=28&level=5&hard=1")},
        {QStringLiteral("reflect~L5"), DevotionalStepKind::reflect, QStringLiteral("Reflect Again"),
            QStringLiteral("A second reflection on Romans 8"), 2, QStringLiteral("edit_note"),
            QStringLiteral("/add-note?passageId=romans_8_28&instant=1")},
    };
    for (int i = 0; i < 3; ++i) {
        const DevotionalStep &step = steps.at(i);
        EXPECT_EQ(step.id, expected[i].id);
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.title, expected[i].title);
        EXPECT_EQ(step.subtitle, expected[i].subtitle);
        EXPECT_EQ(step.minutes, expected[i].minutes);
        EXPECT_EQ(step.icon, expected[i].icon);
        EXPECT_EQ(step.route, expected[i].route);
        // The fake answers with a text and a link here as well, but a legendary step carries
        // neither, unlike the fresh scripture step.
        EXPECT_FALSE(step.detail);
        EXPECT_FALSE(step.sourceLink);
    }
    // The number in the id is the level that was asked for, not a fixed 5.
    EXPECT_EQ(build(7, DevotionalProfile::defaultProfile()).at(1).id, QStringLiteral("synthesis~L7"));

    // A verse without a link or a title still gives every step a route and a text.
    content.answer.deepLink.clear();
    content.answer.title.clear();
    // With no link to read, the parts taken from it are left out and the fixed ones stay: the
    // synthesis route keeps level=5 and hard=1, the note route keeps instant=1.
    const QList<DevotionalStep> bare = build(5, DevotionalProfile::defaultProfile());
    EXPECT_EQ(bare.at(0).route, QStringLiteral("/bible"));
    EXPECT_EQ(bare.at(0).subtitle, QStringLiteral("today's passage"));
    EXPECT_EQ(bare.at(1).subtitle, QStringLiteral("A closer look at today's passage"));
    EXPECT_EQ(bare.at(1).route, QStringLiteral("/devotional/synthesis?level=5&hard=1"));
    EXPECT_EQ(bare.at(2).route, QStringLiteral("/add-note?instant=1"));
    // A fresh step does carry a source link, and for an empty one it falls back to /bible.
    EXPECT_EQ(build(1, DevotionalProfile::defaultProfile()).first().sourceLink, QStringLiteral("/bible"));

    // A failed verse fails the level.
    content.failure = QStringLiteral("Daily verse pool is empty: curated");
    // Level 5 needs a verse, so the failure reaches the caller with its message unchanged. A
    // practice level would not do for this check, as it asks for none.
    EXPECT_EQ(TestSupport::failureOf(builder.build(std::nullopt, QString(), 5, date, DevotionalProfile::defaultProfile(), QString())),
        QStringLiteral("Daily verse pool is empty: curated"));
}

} // namespace
