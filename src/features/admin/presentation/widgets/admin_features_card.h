#pragma once

#include "features/admin/application/admin_feature_models.h"
#include "features/admin/presentation/widgets/admin_usage_card.h"

// "Feature usage": the screens by the people who opened them, with their opens and average time.
class AdminFeaturesCard : public AdminUsageCard
{
    Q_OBJECT

public:
    AdminFeaturesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};
