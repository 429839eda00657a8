/*
 * Converts quiz usage into card content and leaves the display to AdminUsageCard.
 */
#include "features/admin/presentation/widgets/admin_quizzes_card.h"

AdminQuizzesCard::AdminQuizzesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent)
    : AdminUsageCard(quizUsageCard(usage, windowLabel), {}, parent)
{ }
