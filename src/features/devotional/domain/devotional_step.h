#pragma once

#include <QString>

#include <optional>

// What a step of the devotional is. The plan builds `scripture`, `synthesis`, `reflect` and
// `practice` steps; the other kinds have views in the session and appear in demo data.
enum class DevotionalStepKind {
    scripture,
    catechism,
    topicQuiz,
    confession,
    wordStudy,
    lexiconQuiz,
    letter,
    hymn,
    synthesis,
    reflect,
    practice
};

// The kind's key in the usage counts: "scripture", "topic_quiz", "word_study", ...
QString devotionalStepKindKey(DevotionalStepKind kind);

// One step of a day's level: its card and where it leads.
struct DevotionalStep
{
    // The id the streak records it under ("scripture", "synthesis~L5").
    QString id;
    DevotionalStepKind kind = DevotionalStepKind::scripture;
    // The card's heading.
    QString title;
    // A citation or a short description.
    QString subtitle;
    // The day's verse text, or an instruction.
    std::optional<QString> detail;
    int minutes = 0;
    // A Material icon name ("menu_book").
    QString icon;
    // The in-app location the step opens; empty for the review steps.
    QString route;
    // The reader link of the day's verse; on the fresh Scripture step only.
    std::optional<QString> sourceLink;

    // How the finish card and the session's step header name the step: its title.
    QString toolLabel() const;

    bool operator==(const DevotionalStep &) const = default;
};
