#include "services/backend/paged_select.h"

#include "services/backend/supabase_client.h"

Task<QList<Json>> selectAllPages(SupabaseClient &client, PostgrestQuery query, int pageSize)
{
    QList<Json> rows;
    int offset = 0;
    while (true) {
        PostgrestQuery page = query;
        page.limit(pageSize).offset(offset);
        auto reading = client.selectCounted(std::move(page));
        const SupabaseClient::CountedRows reply = co_await reading;
        if (!reply.rows.is_array()) {
            throw FormatError(QStringLiteral("Expected a list of rows from ") + query.table());
        }
        for (const Json &row : reply.rows) {
            rows.append(row);
        }
        const int received = int(reply.rows.size());
        offset += received;
        // A page shorter than asked is the end only when the backend counts nothing: one
        // that caps pages below our size says in its range that rows remain.
        const bool done = reply.total ? received == 0 || offset >= *reply.total : received < pageSize;
        if (done) {
            co_return rows;
        }
    }
}
