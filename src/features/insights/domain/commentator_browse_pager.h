#pragma once

#include <QString>

// The position line of a commentator browser's pager: "4–6 of 7", or "7 of 7" for a page
// of one entry. `page` counts from 0, `pageSize` entries to a page, `onPage` on this one.
QString commentatorBrowsePagerText(int page, int pageSize, int onPage, int total);
