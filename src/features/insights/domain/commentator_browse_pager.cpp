/*
 * Turns a zero-based page into one-based entry numbers: page 2 at size 3 starts at entry 7.
 */
#include "features/insights/domain/commentator_browse_pager.h"

QString commentatorBrowsePagerText(int page, int pageSize, int onPage, int total)
{
    const int first = page * pageSize + 1;
    if (onPage == 1) {
        return QStringLiteral("%1 of %2").arg(first).arg(total);
    }
    return QStringLiteral("%1–%2 of %3").arg(first).arg(page * pageSize + onPage).arg(total);
}
