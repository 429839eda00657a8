#pragma once

#include "services/backend/postgrest_query.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>

class SupabaseClient;

// The backend answers at most this many rows per request (its max-rows setting), so any
// read that may be longer goes page by page.
inline constexpr int kBackendPageSize = 1000;

// Every row of a select, fetched in pages of kBackendPageSize (offset 0, 1000, ...)
// until a page comes back short. The query must order by a unique key, or rows can be
// skipped or repeated between pages. A reply that is not a list fails with FormatError;
// other failures of a page fail the whole read. A smaller `pageSize` serves tests of the
// paging itself.
QCoro::Task<QList<Json>> selectAllPages(SupabaseClient &client, PostgrestQuery query, int pageSize = kBackendPageSize);
