/*
 * Names a step for display and turns its kind into the key used in the usage counts. The keys are
 * spelled out, not built from the enumerators, so renaming an enumerator leaves the counted key as
 * it was.
 */
#include "features/devotional/domain/devotional_step.h"

QString DevotionalStep::toolLabel() const
{
    return title;
}

QString devotionalStepKindKey(DevotionalStepKind kind)
{
    switch (kind) {
    case DevotionalStepKind::scripture:
        return QStringLiteral("scripture");
    case DevotionalStepKind::catechism:
        return QStringLiteral("catechism");
    case DevotionalStepKind::topicQuiz:
        return QStringLiteral("topic_quiz");
    case DevotionalStepKind::confession:
        return QStringLiteral("confession");
    case DevotionalStepKind::wordStudy:
        return QStringLiteral("word_study");
    case DevotionalStepKind::lexiconQuiz:
        return QStringLiteral("lexicon_quiz");
    case DevotionalStepKind::letter:
        return QStringLiteral("letter");
    case DevotionalStepKind::hymn:
        return QStringLiteral("hymn");
    case DevotionalStepKind::synthesis:
        return QStringLiteral("synthesis");
    case DevotionalStepKind::reflect:
        return QStringLiteral("reflect");
    case DevotionalStepKind::practice:
        return QStringLiteral("practice");
    }
    // Reached only by a value outside the enumeration, which is then counted as Scripture.
    return QStringLiteral("scripture");
}
