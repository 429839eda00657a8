/*
 * Turns Bible usage figures into a card model that AdminUsageCard draws.
 */
#include "features/admin/presentation/widgets/admin_bible_card.h"

AdminBibleCard::AdminBibleCard(const BibleUsage &usage, const QString &windowLabel, QWidget *parent)
    : AdminUsageCard(bibleUsageCard(usage, windowLabel), {}, parent)
{ }
