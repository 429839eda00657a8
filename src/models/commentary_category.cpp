/*
 * Converts between the category enum and its label text. The switch is the single source of the
 * labels, and the reverse lookup compares against its results, so rewording a label changes both
 * directions at once.
 */
#include "models/commentary_category.h"

QString commentaryCategoryToLabel(CommentaryCategory category)
{
    switch (category) {
    case CommentaryCategory::puritans:
        return QStringLiteral("Puritans");
    case CommentaryCategory::westernTheology:
        return QStringLiteral("Western Theology");
    case CommentaryCategory::byzantineTheology:
        return QStringLiteral("Byzantine Theology");
    case CommentaryCategory::earlyFathers:
        return QStringLiteral("Early Fathers");
    case CommentaryCategory::externalWitnesses:
        return QStringLiteral("External Witnesses");
    case CommentaryCategory::secondTemple:
        return QStringLiteral("Second Temple");
    }
    return QStringLiteral("Western Theology");
}

CommentaryCategory commentaryCategoryFromLabel(const QString &label)
{
    // westernTheology is absent because the final return covers it. A category added to the enum
    // has to be listed here too, or its label would read back as westernTheology. The match is
    // exact, so "puritans" in lower case falls through.
    for (const CommentaryCategory category : {CommentaryCategory::puritans, CommentaryCategory::byzantineTheology,
             CommentaryCategory::earlyFathers, CommentaryCategory::externalWitnesses, CommentaryCategory::secondTemple}) {
        if (label == commentaryCategoryToLabel(category)) {
            return category;
        }
    }
    return CommentaryCategory::westernTheology;
}
