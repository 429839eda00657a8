#pragma once

#include "services/backend/postgrest_query.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>

class SupabaseClient;

// The backend answers at most this many rows per request (its max-rows setting), so any
// read that may be longer goes page by page.
inline constexpr int kBackendPageSize = 1000;

// Every row of a select, fetched in pages of up to kBackendPageSize. Each page asks the
// backend to count the whole result, and the next page starts where the last one's rows
// ended, until the count is reached: a backend whose max-rows is below the page size
// still hands over every row. From a backend that counts nothing, a page that comes back
// short ends the read. The query must order by a unique key, or rows can be skipped or
// repeated between pages. A reply that is not a list fails with FormatError; other
// failures of a page fail the whole read. A smaller `pageSize` serves tests of the paging
// itself.
Task<QList<Json>> selectAllPages(SupabaseClient &client, PostgrestQuery query, int pageSize = kBackendPageSize);
