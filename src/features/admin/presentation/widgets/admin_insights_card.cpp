/*
 * Hands the model made by insightsUsageCard to the shared usage card.
 */
#include "features/admin/presentation/widgets/admin_insights_card.h"

AdminInsightsCard::AdminInsightsCard(const InsightsUsage &usage, const QString &windowLabel, QWidget *parent)
    : AdminUsageCard(insightsUsageCard(usage, windowLabel), {}, parent)
{ }
