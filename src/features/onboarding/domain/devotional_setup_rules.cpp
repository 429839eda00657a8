/*
 * Holds the setup questions and turns the chosen option indexes into a devotional profile. Answers
 * are stored as plain positions, so the option texts and the constant arrays they index must keep
 * the same order. The depth answer decides how many reading modes are on offer, and the question,
 * the choice and the final profile all take that list from one function, which keeps them in
 * agreement. Indexes are clamped when read, so a stale answer still resolves to an entry.
 */
#include "features/onboarding/domain/devotional_setup_rules.h"

#include <algorithm>

namespace {

// Looks up an answer with the index pulled into range: in an array of four, -1 gives the first
// entry and 9 the last. The array must not be empty, as the upper bound would then be -1.
template<typename Array>
auto entryFor(const Array &values, int answer)
{
    return values[size_t(std::clamp(answer, 0, int(values.size()) - 1))];
}

} // namespace

const QList<DevotionalSetupQ> &devotionalSetupQuestions()
{
    // A question's position is its page number, and an option's position is the answer stored for
    // it. Moving either here means moving the matching page constant or enum array entry as well.
    static const QList<DevotionalSetupQ> questions = {
        {QStringLiteral("spa_outlined"), QStringLiteral("Where would you say you are right now?"),
            QStringLiteral("There's a place here for everyone — the curious, the new, and the seasoned. No wrong answer."),
            {QStringLiteral("Exploring / curious"), QStringLiteral("New to faith"), QStringLiteral("Growing in faith"),
                QStringLiteral("Walked with God for years")}},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("How familiar are you with the Bible?"),
            QStringLiteral("This just helps us pitch word studies and terms at the right level."),
            {QStringLiteral("I'm just starting out"), QStringLiteral("I know my way around a bit"), QStringLiteral("I read it regularly")}},
        {QStringLiteral("format_align_left"), QStringLiteral("How much Scripture feels right for one sitting?"),
            QStringLiteral("You can change this anytime — start where it's sustainable."),
            {QStringLiteral("A single verse to dwell on"), QStringLiteral("A short passage"), QStringLiteral("A full chapter")}},
        {QStringLiteral("shuffle"), QStringLiteral("How should your daily Scripture be chosen?"),
            QStringLiteral("A curated rotation, those verses shuffled, or a reading plan — the whole Bible, one book, a one-year "
                           "calendar, a genre each weekday, the New Testament, or Psalms & Proverbs. Change it anytime."),
            {QStringLiteral("A guided rotation"), QStringLiteral("Shuffle — surprise me"),
                QStringLiteral("The whole Bible, a chapter a day"), QStringLiteral("Read one book straight through"),
                QStringLiteral("Orlenby — the whole Bible in a year"), QStringLiteral("Genre plan — a different genre each day"),
                QStringLiteral("The New Testament in a year"), QStringLiteral("Psalms & Proverbs, a chapter a day")}},
    };
    return questions;
}

FaithStage faithStageForAnswer(int answer)
{
    return entryFor(kFaithStages, answer);
}

ScriptureFamiliarity familiarityForAnswer(int answer)
{
    return entryFor(kScriptureFamiliarities, answer);
}

DevotionalDepth depthForAnswer(int answer)
{
    return entryFor(kDevotionalDepths, answer);
}

QList<ScriptureReadingMode> devotionalSetupModes(DevotionalDepth depth)
{
    if (depth == DevotionalDepth::chapter) {
        return QList<ScriptureReadingMode>(kScriptureReadingModes.begin(), kScriptureReadingModes.end());
    }
    // These must stay in the order of the first two option texts of the mode question, because the
    // texts are cut by count and not matched by value.
    return {ScriptureReadingMode::curated, ScriptureReadingMode::shuffle};
}

DevotionalSetupQ devotionalSetupQuestionFor(int page, const DevotionalSetupAnswers &answers)
{
    const auto &questions = devotionalSetupQuestions();
    // This is a copy, so trimming the options and replacing the subtitle below leaves the shared
    // list untouched.
    DevotionalSetupQ question = questions.value(std::clamp(page, 0, int(questions.size()) - 1));
    if (page == kDevotionalSetupModePage) {
        const DevotionalDepth depth = depthForAnswer(answers[kDevotionalSetupDepthPage]);
        // Keeps the leading options: a single verse or a short passage leaves two of the eight, a
        // full chapter leaves them all.
        question.options = question.options.mid(0, devotionalSetupModes(depth).size());
        if (depth != DevotionalDepth::chapter) {
            question.subtitle = kDevotionalSetupShortModeSubtitle;
        }
    }
    return question;
}

int devotionalSetupSelectedIndex(int page, const DevotionalSetupAnswers &answers)
{
    const int count = int(devotionalSetupQuestionFor(page, answers).options.size());
    // The limit is the trimmed option count, so a stored mode of 6 with two options on offer
    // selects index 1.
    return std::clamp(answers[size_t(std::clamp(page, 0, kDevotionalSetupPages - 1))], 0, count - 1);
}

// Works on its own copy of the answers and returns it. A page out of range returns them unchanged.
DevotionalSetupAnswers devotionalSetupChoose(DevotionalSetupAnswers answers, int page, int option)
{
    if (page < 0 || page >= kDevotionalSetupPages) {
        return answers;
    }
    answers[size_t(page)] = option;
    if (page == kDevotionalSetupDepthPage) {
        const int offered = int(devotionalSetupModes(depthForAnswer(option)).size());
        // Going from a full chapter with mode 5 to a short passage leaves two modes, so the mode
        // falls back to 0, while mode 1 would be kept. Choosing the full chapter again does not
        // bring mode 5 back.
        if (answers[kDevotionalSetupModePage] >= offered) {
            answers[kDevotionalSetupModePage] = 0;
        }
    }
    return answers;
}

DevotionalProfile _profileFromAnswers(const DevotionalProfile &stored, const DevotionalSetupAnswers &answers, const Clock &clock)
{
    const DevotionalDepth depth = depthForAnswer(answers[kDevotionalSetupDepthPage]);
    const QList<ScriptureReadingMode> modes = devotionalSetupModes(depth);
    // Clamped against the modes for this depth, the same limit the selected index uses, so the
    // saved mode is the one shown as selected.
    const ScriptureReadingMode mode = modes[std::clamp(answers[kDevotionalSetupModePage], 0, int(modes.size()) - 1)];
    DevotionalProfile::Changes changes;
    changes.faithStage = faithStageForAnswer(answers[0]);
    changes.familiarity = familiarityForAnswer(answers[1]);
    changes.depth = depth;
    // Finishing the questions clears the mark that an earlier skip left.
    changes.skipped = false;
    // The mode is applied in a separate step because that step also takes the clock.
    return stored.copyWith(changes).withReadingMode(mode, clock);
}

// Starts from the default profile and takes no stored one, so earlier answers are not carried into
// the result.
DevotionalProfile devotionalSetupSkipProfile()
{
    DevotionalProfile profile = DevotionalProfile::defaultProfile();
    profile.skipped = true;
    return profile;
}
