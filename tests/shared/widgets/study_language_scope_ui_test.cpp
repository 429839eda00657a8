/*
 * Checks which language a widget's texts come in, given the study language scopes set on it or
 * above it, for the devotional, streak, quiz, paths and trivia families. Each row of a table
 * builds a small widget tree, sets its scopes and answers the widget that asks; a template then
 * looks up each family from that widget. The second test takes families directly by language and
 * compares whole sentences with their values filled in.
 */
#include "shared/widgets/study_language_scope.h"

#include "l10n/devotional_strings.h"
#include "l10n/paths_strings.h"
#include "l10n/quiz_strings.h"
#include "l10n/streak_strings.h"
#include "l10n/trivia_strings.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Whether `view` gets the Spanish family of `Strings`, checking that `of` is `forLanguage`
// of the language in scope and that each family is one object.
template<typename Strings>
bool spanishFamilyOf(const QWidget *view)
{
    const Strings &strings = Strings::of(view);
    // Addresses are compared, not texts, so an equal copy made for the lookup would fail.
    EXPECT_EQ(&strings, &Strings::forLanguage(StudyLanguageScope::of(view)));
    // This holds for a language without texts of its own as well: German must land on the English
    // object, not on a third one.
    EXPECT_TRUE(&strings == &Strings::english() || &strings == &Strings::spanish());
    return strings.isSpanish();
}

} // namespace

TEST(StudyLanguageScope, TheTextFamiliesAreSpanishOnlyBelowASpanishScope)
{
    struct Case
    {
        const char *what;
        // Builds the tree into `root` and answers the view that asks.
        std::function<const QWidget *(QWidget &root, QWidget &sheet)> build;
        bool spanish;
    };
    const std::vector<Case> cases = {
        {"no scope anywhere", [](QWidget &root, QWidget &) { return new QWidget(new QWidget(&root)); }, false},
        {"deep below a Spanish screen",
            [](QWidget &root, QWidget &) {
                StudyLanguageScope::set(&root, StudyLanguage::es);
                return new QWidget(new QWidget(&root));
            },
            true},
        {"the Spanish screen itself",
            [](QWidget &root, QWidget &) {
                // A scope counts for the widget it is set on, not only for those below it.
                StudyLanguageScope::set(&root, StudyLanguage::es);
                return &root;
            },
            true},
        {"an English panel inside a Spanish screen",
            [](QWidget &root, QWidget &) {
                StudyLanguageScope::set(&root, StudyLanguage::es);
                auto *panel = new QWidget(&root);
                // The nearest scope wins: the lookup stops at the panel and does not reach the
                // Spanish root.
                StudyLanguageScope::set(panel, StudyLanguage::en);
                return new QWidget(panel);
            },
            false},
        {"a language the families do not cover",
            [](QWidget &root, QWidget &) {
                StudyLanguageScope::set(&root, StudyLanguage::fromCode(QStringLiteral("de")));
                return new QWidget(&root);
            },
            false},
        {"a sheet that carries its Spanish page's language",
            [](QWidget &root, QWidget &sheet) {
                StudyLanguageScope::set(&root, StudyLanguage::es);
                // The source widget has no scope of its own, so what is carried is the language in
                // effect there, inherited from the root.
                StudyLanguageScope::carry(new QWidget(&root), &sheet);
                return new QWidget(&sheet);
            },
            true},
        {"a sheet opened without carrying it",
            [](QWidget &root, QWidget &sheet) {
                // The sheet is a separate top-level widget with no parent link to the root, so the
                // root's scope cannot reach it and the texts are English, as with no scope at all.
                StudyLanguageScope::set(&root, StudyLanguage::es);
                return new QWidget(&sheet);
            },
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both widgets are new in each round, so no scope leaks into the next case. They own
        // whatever `build` creates, which keeps `view` valid until the round ends.
        QWidget root;
        QWidget sheet;
        const QWidget *view = c.build(root, sheet);
        EXPECT_EQ(spanishFamilyOf<DevotionalStrings>(view), c.spanish);
        EXPECT_EQ(spanishFamilyOf<StreakStrings>(view), c.spanish);
        EXPECT_EQ(spanishFamilyOf<QuizStrings>(view), c.spanish);
        EXPECT_EQ(spanishFamilyOf<PathsStrings>(view), c.spanish);
        EXPECT_EQ(spanishFamilyOf<TriviaStrings>(view), c.spanish);
    }
}

// Chained QString::arg calls search the text already filled in, so a "%1" inside a title could
// take a value meant for another place; filling all places at once avoids that.
TEST(StudyLanguageScope, CountedTextsPutTheirValuesInOnePass)
{
    // A path title that itself reads like a placeholder stays as it is.
    EXPECT_EQ(PathsStrings::english().sessionTitle(3, QStringLiteral("Sum %1")), QStringLiteral("Path 3 \u00B7 Sum %1"));
    EXPECT_EQ(PathsStrings::spanish().sessionTitle(3, QStringLiteral("Ley")), QStringLiteral("Senda 3 \u00B7 Ley"));
    EXPECT_EQ(PathsStrings::spanish().finishFirst(2), QStringLiteral("Termina primero la senda 2: las sendas se abren en orden."));
    // The position comes first and the total second; swapped, this would read "Pregunta 10 de 2".
    EXPECT_EQ(QuizStrings::forLanguage(StudyLanguage::es).questionCount(2, 10), QStringLiteral("Pregunta 2 de 10"));
    EXPECT_EQ(QuizStrings::forLanguage(StudyLanguage::en).questionCount(2, 10), QStringLiteral("Question 2 of 10"));
}
