// The read card of a session step: the kind's own view given what the route supplies, the
// step header over every view but the passage and the hymn ("QUIZ" over the quizzes in
// either language), and the preview where there is no view, with "Open in app" only when
// the session gives an open action.

#include "features/devotional/presentation/widgets/devotional_read_card.h"

#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// The steps differ only in kind and route, so the tests can compare titles, subtitles and labels
// with fixed texts. A test that needs another shape changes the returned copy, as the practice
// step does when it clears its detail.
DevotionalStep readCardStep(DevotionalStepKind kind, QString route)
{
    DevotionalStep step;
    step.id = devotionalStepKindKey(kind);
    step.kind = kind;
    step.title = QStringLiteral("Sit with the verse");
    step.subtitle = QStringLiteral("John 3:16");
    step.detail = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
                                 "not perish, but have everlasting life.");
    step.icon = QStringLiteral("edit_note");
    step.route = std::move(route);
    return step;
}

// A page of the session's size holding one card.
struct ReadCardPage
{
    // The language is set on the page before a card is parented to it, so a card can find it from
    // its construction on. A test in another language therefore needs a page of its own.
    explicit ReadCardPage(StudyLanguage language = StudyLanguage::en, QSize size = QSize(420, 760))
    {
        page.resize(size);
        // The session's page colour, as the card stands on it in the app.
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        StudyLanguageScope::set(&page, language);
        // A layout built with the page as its parent installs itself there. show() reaches it
        // through page.layout(), which would be null without this line.
        new QVBoxLayout(&page);
    }

    // The page owns the card as its parent, but the tests delete each card before they show the
    // next. Two cards in the one layout would share its height, and the geometry checked for the
    // quizzes would no longer hold.
    DevotionalReadCard *show(const DevotionalStep &step, DevotionalReadCardActions actions = {})
    {
        auto *card = new DevotionalReadCard(step, std::move(actions), &page);
        page.layout()->addWidget(card);
        page.show();
        // The layout gives the card its final size only once the page is shown and its events have
        // run, so callers get the card after that and may read geometry at once.
        pumpFrame();
        pumpFrame();
        return card;
    }

    QWidget page;
};

// The two routes differ only in the verse part: "16-18" gives a passage its focus from 16 to 18,
// while "16" is the single verse that a word study needs.
const QString kJohnRange = QStringLiteral("/bible?book=john&chapter=3&verse=16-18");
const QString kJohnVerse = QStringLiteral("/bible?book=john&chapter=3&verse=16");

} // namespace

// One page serves all the kinds in turn. Each block checks the view's class first and then the
// values that the card took out of the route or handed on with it.
TEST(DevotionalReadCardTest, TheKindViewsGetWhatTheRouteSupplies)
{
    ScopedMotionPolicy motion{false};
    ReadCardPage host;
    DevotionalReadCard *card = host.show(readCardStep(DevotionalStepKind::scripture, kJohnRange));
    // qobject_cast gives null both for a missing view and for a view of another class, so the one
    // assertion below covers presence and type.
    auto *passage = qobject_cast<DevotionalPassageView *>(card->kindView());
    ASSERT_TRUE(passage);
    EXPECT_EQ(passage->book(), QStringLiteral("john"));
    EXPECT_EQ(passage->chapter(), 3);
    EXPECT_EQ(passage->focusStart(), 16);
    EXPECT_EQ(passage->focusEnd(), 18);
    EXPECT_EQ(passage->headerLabel(), QStringLiteral("Sit with the verse · John 3:16"));
    // The passage carries its own header.
    EXPECT_FALSE(card->header());
    EXPECT_FALSE(card->preview());
    delete card;

    // "x" focuses nothing, but the passage still shows.
    card = host.show(readCardStep(DevotionalStepKind::scripture, QStringLiteral("/bible?book=john&chapter=3&verse=x")));
    passage = qobject_cast<DevotionalPassageView *>(card->kindView());
    ASSERT_TRUE(passage);
    // A verse that is no number leaves both ends unset, and the book and chapter are enough for
    // the view. A chapter that is no number, as in "chapter=three" below, costs the step its view.
    EXPECT_FALSE(passage->focusStart());
    EXPECT_FALSE(passage->focusEnd());
    delete card;

    card = host.show(readCardStep(DevotionalStepKind::wordStudy, kJohnVerse));
    auto *word = qobject_cast<DevotionalWordStudyView *>(card->kindView());
    ASSERT_TRUE(word);
    EXPECT_EQ(word->book(), QStringLiteral("john"));
    EXPECT_EQ(word->chapter(), 3);
    EXPECT_EQ(word->verse(), 16);
    ASSERT_TRUE(card->header());
    EXPECT_EQ(card->header()->kickerText(), QStringLiteral("READ"));
    EXPECT_EQ(card->header()->labelText(), QStringLiteral("Sit with the verse · John 3:16"));
    delete card;

    // A range is no single verse: the preview, as for a scripture step without a chapter.
    for (const DevotionalStep &step : {readCardStep(DevotionalStepKind::wordStudy, kJohnRange),
             readCardStep(DevotionalStepKind::scripture, QStringLiteral("/bible?book=john&chapter=three"))}) {
        card = host.show(step);
        EXPECT_FALSE(card->kindView());
        EXPECT_TRUE(card->preview());
        delete card;
    }

    card = host.show(readCardStep(DevotionalStepKind::hymn, QStringLiteral("/hymns?id=amazing-grace")));
    auto *hymn = qobject_cast<DevotionalHymnView *>(card->kindView());
    ASSERT_TRUE(hymn);
    // The hymn view receives the whole route and not just the id in it.
    EXPECT_EQ(hymn->route(), QStringLiteral("/hymns?id=amazing-grace"));
    EXPECT_FALSE(card->header());
    delete card;

    // The route here names no book, chapter or id, which shows that these two kinds get their view
    // whatever the route holds.
    for (DevotionalStepKind kind : {DevotionalStepKind::catechism, DevotionalStepKind::letter}) {
        card = host.show(readCardStep(kind, QStringLiteral("/somewhere?x=1")));
        EXPECT_TRUE(card->header()) << devotionalStepKindKey(kind).toStdString();
        // The two casts give pointers to unrelated view classes, which a conditional expression
        // cannot bring to one type, so each is turned into a bool first.
        EXPECT_TRUE(kind == DevotionalStepKind::catechism ? bool(qobject_cast<DevotionalCatechismView *>(card->kindView()))
                                                          : bool(qobject_cast<DevotionalLetterView *>(card->kindView())));
        delete card;
    }

    card = host.show(readCardStep(DevotionalStepKind::synthesis, QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16")));
    EXPECT_TRUE(qobject_cast<DevotionalSynthesisView *>(card->kindView()));
    EXPECT_EQ(card->header()->kickerText(), QStringLiteral("READ"));
    delete card;
}

// The Spanish round expects the same "QUIZ" as the English one, and the catechism card at the end
// shows that the page's language did reach the cards.
TEST(DevotionalReadCardTest, QuizzesStandUnderAQuizHeaderInBothLanguages)
{
    ScopedMotionPolicy motion{false};
    for (StudyLanguage language : {StudyLanguage::en, StudyLanguage::es}) {
        ReadCardPage host(language);
        // One counter serves the three callbacks. It is declared outside the loop over the kinds,
        // so it outlives every card whose actions refer to it.
        int solved = 0;
        DevotionalReadCardActions actions;
        actions.onLexiconQuizSolved = [&] { ++solved; };
        actions.onTopicQuizSolved = [&] { ++solved; };
        actions.onConfessionQuizSolved = [&] { ++solved; };
        for (DevotionalStepKind kind : {DevotionalStepKind::lexiconQuiz, DevotionalStepKind::topicQuiz, DevotionalStepKind::confession}) {
            // The actions are passed by value, so each card gets its own copy and the same set can
            // be used again for the next kind.
            DevotionalReadCard *card = host.show(readCardStep(kind, kJohnVerse), actions);
            ASSERT_TRUE(card->header());
            EXPECT_EQ(card->header()->kickerText(), QStringLiteral("QUIZ"));
            QWidget *view = card->kindView();
            ASSERT_TRUE(view);
            // The view takes the height left under the header and its 10 px gap.
            EXPECT_GE(view->geometry().top(), card->header()->geometry().bottom() + 10);
            // The view's geometry is in its parent's coordinates and the card's rect in the card's
            // own, so the two compare only while the view is a direct child of the card.
            EXPECT_EQ(view->geometry().bottom(), card->rect().bottom());
            // The chain finds out which quiz this is, and its last branch asserts the confession
            // view, so a view of a fourth class fails instead of passing unnoticed.
            if (auto *lexicon = qobject_cast<DevotionalLexiconQuizView *>(view)) {
                EXPECT_EQ(lexicon->route(), kJohnVerse);
                EXPECT_TRUE(lexicon->hasSolvedAction());
            } else if (auto *topic = qobject_cast<DevotionalTopicQuizView *>(view)) {
                EXPECT_TRUE(topic->hasSolvedAction());
            } else {
                ASSERT_TRUE(qobject_cast<DevotionalConfessionQuizView *>(view));
                EXPECT_TRUE(qobject_cast<DevotionalConfessionQuizView *>(view)->hasSolvedAction());
            }
            // One kind stands for the three in the pictures, and each language has its own name so
            // that the second does not replace the first.
            if (kind == DevotionalStepKind::lexiconQuiz) {
                grabBoth(&host.page,
                    language == StudyLanguage::es ? QStringLiteral("devotional-read-card-quiz-es")
                                                  : QStringLiteral("devotional-read-card-quiz"));
            }
            delete card;
        }
        // Nothing was answered, so showing and deleting the quizzes must not have reported one as
        // solved.
        EXPECT_EQ(solved, 0);
        // The other kinds keep the header's own kicker.
        DevotionalReadCard *catechism = host.show(readCardStep(DevotionalStepKind::catechism, QString()));
        EXPECT_EQ(catechism->header()->kickerText(), language == StudyLanguage::es ? QStringLiteral("LEER") : QStringLiteral("READ"));
        delete catechism;
    }
}

TEST(DevotionalReadCardTest, ReflectAndPracticeShowThePreviewAndOpenOnlyWithAnAction)
{
    ScopedMotionPolicy motion{false};
    ReadCardPage host;
    DevotionalReadCard *card = host.show(readCardStep(DevotionalStepKind::reflect, QStringLiteral("/add-note?verse=john_3_16")));
    ASSERT_TRUE(card->preview());
    EXPECT_FALSE(card->kindView());
    EXPECT_EQ(card->preview()->kickerText(), QStringLiteral("READ & Write"));
    EXPECT_EQ(card->preview()->titleText(), QStringLiteral("Sit with the verse"));
    EXPECT_EQ(card->preview()->subtitleText(), QStringLiteral("John 3:16"));
    EXPECT_TRUE(card->preview()->detailLabel());
    // The step does have a route, yet no button stands there: the open action decides, not the
    // route.
    EXPECT_FALSE(card->preview()->openButton());
    grabBoth(&host.page, QStringLiteral("devotional-read-card-reflect"));
    delete card;

    int opened = 0;
    DevotionalReadCardActions actions;
    actions.onOpen = [&] { ++opened; };
    DevotionalStep practice = readCardStep(DevotionalStepKind::practice, QStringLiteral("/add-note"));
    // Without a detail text the preview builds no detail label at all, where the reflect step
    // above had one.
    practice.detail = QString();
    card = host.show(practice, actions);
    ASSERT_TRUE(card->preview());
    EXPECT_FALSE(card->preview()->detailLabel());
    ASSERT_TRUE(card->preview()->openButton());
    EXPECT_EQ(card->preview()->openButton()->text(), QStringLiteral("Open in app"));
    grabBoth(&host.page, QStringLiteral("devotional-read-card-practice"));
    // The content fits: no scroll bar stands beside it.
    for (const QScrollArea *area : card->preview()->findChildren<QScrollArea *>()) {
        // isVisible() is also false for a child of a hidden widget, so this check means something
        // only because show() has put the page on screen.
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }
    // click() runs the connected handlers before it returns, so the counter can be read on the
    // next line.
    card->preview()->openButton()->click();
    EXPECT_EQ(opened, 1);
    delete card;

    // The kicker is the same in Spanish.
    ReadCardPage spanish(StudyLanguage::es);
    // The route is empty here and the preview still stands, since a reflect step takes its texts
    // from the step itself.
    card = spanish.show(readCardStep(DevotionalStepKind::reflect, QString()), actions);
    EXPECT_EQ(card->preview()->kickerText(), QStringLiteral("READ & Write"));
    delete card;
}
