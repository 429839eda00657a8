#pragma once

#include "features/admin/application/admin_insights_models.h"
#include "features/admin/presentation/widgets/admin_usage_card.h"

// "Insights sections": the section cards looked at, touched and stayed on, and where the page opened.
class AdminInsightsCard : public AdminUsageCard
{
    Q_OBJECT

public:
    AdminInsightsCard(const InsightsUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};
