// The inline answer card of a checked trivia question: its border and first line, the
// explanation, the read button that loads the verses once, and what the verses area shows.

#include "features/paths/presentation/widgets/trivia_answer_panel.h"

#include "features/paths/application/trivia_library.h"
#include "generated_kjv_text.h"
#include "services/assets/asset_source.h"
#include "shared/widgets/circular_progress.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

using TestSupport::grabBoth;
using TestSupport::pumpFrame;

namespace {

// A loader the test answers by hand, counting how often it was started.
struct TriviaVersesScript
{
    // Counts runs of the loader, not calls of loader() itself.
    int calls = 0;
    Promise<TriviaAnswerVerses> reply;

    // Static, with the future taken by value, so the coroutine's frame holds its own copy and
    // needs nothing from the script while it is suspended.
    static Task<TriviaAnswerVerses> await(SharedFuture<TriviaAnswerVerses> future) { co_return co_await future; }

    // The returned loader keeps a pointer to this script, so the tests declare the script before
    // the panel that uses it.
    TriviaAnswerVersesLoader loader()
    {
        return [this] {
            ++calls;
            return await(reply.future());
        };
    }
};

// The plain text of the labels on show, in the order findChildren gives them. isVisibleTo asks
// whether a label would show if the panel did, so labels hidden on purpose are left out even when
// the panel itself is not on screen. Going through fromHtml drops markup, which lets the tests
// compare bare words.
QStringList triviaPanelTexts(const QWidget *panel)
{
    QStringList texts;
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        if (label->isVisibleTo(panel)) {
            texts.append(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
        }
    }
    return texts;
}

// Samples the middle of the top pixel row, which is clear of the corners and lies on the border.
QColor triviaBorderColour(QWidget *panel)
{
    const QImage image = TestSupport::renderWidget(panel);
    return image.pixelColor(image.width() / 2, 0);
}

TEST(TriviaAnswerPanel, ShowsTheResultInGreenOrRed)
{
    TriviaVersesScript script;
    TriviaAnswerPanel right(
        true, QStringLiteral("light"), QStringLiteral("God speaks light into being."), QStringLiteral("Genesis 1:3"), script.loader());
    TriviaAnswerPanel wrong(false, QStringLiteral("light"), QString(), QStringLiteral("Genesis 1:3"), script.loader());
    for (TriviaAnswerPanel *panel : {&right, &wrong}) {
        // heightForWidth is -1 for a widget whose height doesn't depend on its width; the size
        // hint is used then.
        panel->resize(360, panel->heightForWidth(360) > 0 ? panel->heightForWidth(360) : panel->sizeHint().height());
        panel->show();
        pumpFrame();
    }
    EXPECT_EQ(triviaPanelTexts(&right),
        (QStringList{QStringLiteral("Correct"), QStringLiteral("God speaks light into being."), QStringLiteral("Genesis 1:3 · Read")}));
    // No explanation, no explanation line.
    EXPECT_EQ(triviaPanelTexts(&wrong), (QStringList{QStringLiteral("Answer: light"), QStringLiteral("Genesis 1:3 · Read")}));

    const QColor green = triviaBorderColour(&right);
    const QColor red = triviaBorderColour(&wrong);
    // Comparing channels by a margin of 60 tells green from red without tying the test to exact
    // theme colours.
    EXPECT_GT(green.green(), green.red() + 60);
    EXPECT_GT(red.red(), red.green() + 60);
    grabBoth(&right, QStringLiteral("trivia_answer_panel_correct"));
    grabBoth(&wrong, QStringLiteral("trivia_answer_panel_wrong"));
    // Building, showing and rendering both cards, which share this script, must not start a load.
    EXPECT_EQ(script.calls, 0);
}

TEST(TriviaAnswerPanel, LoadsTheVersesOnceAndShowsThemAsOneParagraph)
{
    TriviaVersesScript script;
    TriviaAnswerPanel panel(true, QStringLiteral("light"), QString(), QStringLiteral("Genesis 1:3-4"), script.loader());
    panel.resize(360, 200);
    panel.show();
    // versesText is optional and passes through three stages: no value before the first read, an
    // empty string while loading, then the text.
    EXPECT_FALSE(panel.versesText());

    panel.readVerses();
    // The second call comes while the first load is still pending and must not start another.
    panel.readVerses();
    pumpFrame();
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(panel.readButtonText(), QStringLiteral("Genesis 1:3-4"));
    // An optional without a value would not equal an empty string, so this also proves that the
    // verses area is open.
    EXPECT_EQ(panel.versesText(), QString());
    EXPECT_EQ(panel.findChildren<CircularProgress *>().size(), 1);

    // Answers the pending load. The verses are joined as number, space, text, space, which is why
    // the expected paragraph ends in a space.
    script.reply.setValue({{3, QStringLiteral("And God said, Let there be light: and there was light.")},
        {4, QStringLiteral("And God saw the light, that it was good.")}});
    // The dereference is valid because readVerses has already given versesText a value.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel.versesText()->isEmpty(); }));
    EXPECT_EQ(panel.versesText(),
        QStringLiteral("3 And God said, Let there be light: and there was light. 4 And God saw the light, that it was good. "));
    pumpFrame();
    // The spinner may still exist as a child, so the check is that it is hidden, not that it is
    // gone.
    for (const CircularProgress *spinner : panel.findChildren<CircularProgress *>()) {
        EXPECT_FALSE(spinner->isVisibleTo(&panel));
    }
    panel.resize(360, panel.sizeHint().height());
    pumpFrame();
    // The paragraph takes the card's width, not the spinner's place at the left.
    const QList<QLabel *> labels = panel.findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    // The last label found is taken as the paragraph; on a card 360 wide it has to be wider than
    // 270.
    EXPECT_GT(labels.last()->width(), panel.width() * 3 / 4);
    grabBoth(&panel, QStringLiteral("trivia_answer_panel_verses"));
    // A third call, now with the verses loaded, must not load again either.
    panel.readVerses();
    EXPECT_EQ(script.calls, 1);
}

TEST(TriviaAnswerPanel, SaysWhenTheVersesCouldNotBeLoaded)
{
    // A load that throws and a load that returns no verses must end in the same message. Each pass
    // has its own script and panel, so the first outcome can't leak into the second.
    for (const bool fails : {true, false}) {
        TriviaVersesScript script;
        TriviaAnswerPanel panel(false, QStringLiteral("light"), QString(), QStringLiteral("Genesis 1:3"), script.loader());
        panel.show();
        panel.readVerses();
        if (fails) {
            script.reply.setException(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
        } else {
            script.reply.setValue({});
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel.versesText()->isEmpty(); }));
        EXPECT_EQ(panel.versesText(), QStringLiteral("The verses could not be loaded."));
        pumpFrame();
        EXPECT_TRUE(triviaPanelTexts(&panel).contains(QStringLiteral("The verses could not be loaded.")));
    }
}

// Reads the verses one after another, so they stay in the question's order. The question is passed
// by value and lives in the coroutine's frame across the awaits; the text source is only pointed
// to and must outlive the task.
Task<TriviaAnswerVerses> triviaKjvVerses(BibleTextSource *text, TriviaQuestion question)
{
    TriviaAnswerVerses verses;
    for (const int verse : question.verses) {
        auto reading = text->getVerse(question.book, question.chapter, verse, QStringLiteral("kjv"));
        verses.append({verse, co_await reading});
    }
    co_return verses;
}

// A question of the generated bank, answered wrongly, its verse read from the generated KJV
// through the button, in a window of its own (grabbed from the screen under an X server).
TEST(TriviaAnswerPanel, ShowsAQuestionOfTheGeneratedBank)
{
    TestSupport::GeneratedKjvText kjv;
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // Both the KJV and the question bank are build products, so a tree without them skips the test
    // instead of failing it.
    if (!kjv.available() || !assets.exists(TriviaLibrary::kIndexPath)) {
        GTEST_SKIP() << "the KJV or the trivia bank was not generated";
    }
    TriviaLibrary library(&assets);
    const QList<TriviaQuestion> questions = TestSupport::runTask(library.chapter(QStringLiteral("ruth"), 1));
    ASSERT_FALSE(questions.isEmpty());
    const TriviaQuestion question = questions.first();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Trivia answer panel"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *label = new QLabel(question.question, &window);
    label->setWordWrap(true);
    layout->addWidget(label);
    BibleTextSource *text = &kjv.text;
    auto *panel = new TriviaAnswerPanel(
        false, question.answer, question.explanation, QStringLiteral("Ruth 1:%1").arg(question.verses.first()),
        [text, question] { return triviaKjvVerses(text, question); }, &window);
    layout->addWidget(panel);
    // The stretch takes the spare height, so the label and the card stay together at the top.
    layout->addStretch(1);
    window.resize(420, 420);
    window.show();
    pumpFrame();
    panel->readVerses();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->versesText()->isEmpty(); }));
    pumpFrame();
    // The expected words are read through kjv.json, not through the kjv.text source that the
    // panel's loader uses.
    const QString verse
        = TestSupport::runTask(kjv.json.getVerse(question.book, question.chapter, question.verses.first(), QStringLiteral("kjv")));
    // Only the first verse is in the expected string, so this holds for a question that cites a
    // single verse.
    EXPECT_EQ(panel->versesText(), QString::number(question.verses.first()) + QLatin1Char(' ') + verse + QLatin1Char(' '));
    EXPECT_TRUE(triviaPanelTexts(panel).contains(QStringLiteral("Answer: ") + question.answer));
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("trivia_answer_panel_generated"));
    TestSupport::saveScreenGrab(&window, QStringLiteral("trivia_answer_panel_generated"));
}

} // namespace
