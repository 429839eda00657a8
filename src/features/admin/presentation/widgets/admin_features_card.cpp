/*
 * Hands the model made by featureUsageCard to the shared usage card.
 */
#include "features/admin/presentation/widgets/admin_features_card.h"

AdminFeaturesCard::AdminFeaturesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent)
    : AdminUsageCard(featureUsageCard(usage, windowLabel), {}, parent)
{ }
