// The steps every analysis view's state takes, and the sentence a failed analysis shows.

#include "features/study/application/analysis/analysis_load_state.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

#include <memory>

// The sentence is picked by the error's type. A StateError passes its own text through, and the
// other three errors tried here yield the caller's fallback, however readable their text is. The
// context string appears in none of the returned sentences.
TEST(AnalysisLoadState, AStateErrorSaysItsOwnSentenceAnyOtherFailureTheFallback)
{
    const QString fallback = QStringLiteral("Couldn't analyze this.");
    const QString context = QStringLiteral("[Test] John 3:16");
    EXPECT_EQ(analysisFailureMessage(StateError(QStringLiteral("Sign in to analyze.")), fallback, context),
        QStringLiteral("Sign in to analyze."));
    // Other errors of ours, and anyone else's, carry sentences not meant for the user.
    EXPECT_EQ(analysisFailureMessage(FormatError(QStringLiteral("bad json at 4")), fallback, context), fallback);
    EXPECT_EQ(analysisFailureMessage(ArgumentError(QStringLiteral("no such book")), fallback, context), fallback);
    EXPECT_EQ(analysisFailureMessage(std::runtime_error("socket closed"), fallback, context), fallback);
}

TEST(AnalysisLoadState, TryAgainKeepsTheResultUntilTheNewOneAndClearsErrorAndPreview)
{
    AnalysisLoadState<int> state;
    EXPECT_TRUE(state.loading);
    EXPECT_FALSE(state.done);
    state.takePartial(1);
    state.fail(QStringLiteral("no"));
    EXPECT_FALSE(state.loading);
    // done means that the attempt has ended, not that it worked: fail() sets it without a result.
    EXPECT_TRUE(state.done);
    EXPECT_EQ(state.partial, 1) << "the last preview stays beside the error";

    state.begin();
    EXPECT_TRUE(state.loading);
    EXPECT_EQ(state.error, std::nullopt);
    EXPECT_EQ(state.partial, std::nullopt);
    // The second begin() runs while 7 is held, so 7 has to outlive it until finish(8) replaces it.
    state.finish(7);
    state.begin();
    EXPECT_EQ(state.result, 7);
    state.finish(8);
    EXPECT_EQ(state.result, 8);
    EXPECT_EQ(state.error, std::nullopt);
}

TEST(AnalysisLoadState, SaveStartsOnceWithAResultAndComesBackAfterAFailure)
{
    // A result held as a shared object takes the same steps.
    AnalysisLoadState<int, std::shared_ptr<const int>> state;
    EXPECT_FALSE(state.beginSave()) << "nothing to save yet";
    state.finish(std::make_shared<const int>(3));
    // beginSave() both asks and acts: true means that the save has started and saving is set, so
    // an endSave() has to follow.
    ASSERT_TRUE(state.beginSave());
    EXPECT_TRUE(state.saving);
    EXPECT_FALSE(state.beginSave()) << "already saving";

    state.endSave(AnalysisSaveResult::failed);
    EXPECT_FALSE(state.saving);
    EXPECT_FALSE(state.saved);
    ASSERT_TRUE(state.beginSave()) << "Save comes back for another try";
    // alreadyPresent counts as success: it sets saved, which makes the next beginSave() refuse.
    state.endSave(AnalysisSaveResult::alreadyPresent);
    EXPECT_TRUE(state.saved);
    EXPECT_FALSE(state.beginSave()) << "saved once";
}
