#pragma once

#include "features/admin/application/admin_bible_models.h"
#include "features/admin/presentation/widgets/admin_usage_card.h"

// "Bible page": where the verse and word drawer was opened from, its panels and the reader actions.
class AdminBibleCard : public AdminUsageCard
{
    Q_OBJECT

public:
    AdminBibleCard(const BibleUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};
