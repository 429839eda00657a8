#include "services/backend/paged_select.h"

#include "services/backend/supabase_client.h"

QCoro::Task<QList<Json>> selectAllPages(SupabaseClient &client, PostgrestQuery query, int pageSize)
{
    QList<Json> rows;
    for (int offset = 0;; offset += pageSize) {
        PostgrestQuery page = query;
        page.limit(pageSize).offset(offset);
        const Json reply = co_await client.select(std::move(page));
        if (!reply.is_array()) {
            throw FormatError(QStringLiteral("Expected a list of rows from ") + query.table());
        }
        for (const Json &row : reply) {
            rows.append(row);
        }
        if (int(reply.size()) < pageSize) {
            co_return rows;
        }
    }
}
