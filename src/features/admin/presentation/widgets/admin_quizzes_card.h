#pragma once

#include "features/admin/application/admin_quiz_models.h"
#include "features/admin/presentation/widgets/admin_usage_card.h"

// "Test your knowledge": for each quiz, who tapped an offer, reached the quiz and finished a round.
class AdminQuizzesCard : public AdminUsageCard
{
    Q_OBJECT

public:
    AdminQuizzesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};
