#pragma once

// The generated commentaries the local backend serves (packs/commentaries/<id>/
// index.compact.json.gz), parsed once per program, for benchmarks that measure how their
// texts are shown.

#include "bench_support.h"

#include "models/commentary_compact_index.h"
#include "services/commentary/commentary_text.h"
#include "services/downloads/gunzip.h"

#include <QFile>

#include <cstdlib>
#include <map>

namespace BenchSupport {

// The commentary `id` as the app holds it once installed; null when it was not generated.
inline const CommentaryCompactIndex *generatedCommentary(const QString &id)
{
    static std::map<QString, std::optional<CommentaryCompactIndex>> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        std::optional<CommentaryCompactIndex> index;
        for (const QString &root : FileAssetSource::defaultRoots()) {
            QFile file(root + QStringLiteral("/packs/commentaries/") + id + QStringLiteral("/index.compact.json.gz"));
            if (file.open(QIODevice::ReadOnly)) {
                index = CommentaryCompactIndex::fromJson(parseJsonObject(gunzip(file.readAll())));
                break;
            }
        }
        found = loaded.emplace(id, std::move(index)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The first passage on a verse as a card shows it (after the reader's clean-up); empty
// when there is none.
inline QString generatedCommentaryText(const QString &id, const QString &book, int chapter, int verse)
{
    const CommentaryCompactIndex *index = generatedCommentary(id);
    if (!index) {
        return {};
    }
    const QList<CommentaryCompactEntry> passages = index->passages(book, chapter, verse);
    return passages.isEmpty() ? QString() : sanitizeCommentaryText(passages.first().text);
}

// The cleaned passage of `id` whose length is nearest `length` (the first in file order on
// a tie): a typical entry rather than a hand-picked one.
inline QString generatedCommentaryTextNear(const QString &id, qsizetype length)
{
    const CommentaryCompactIndex *index = generatedCommentary(id);
    if (!index) {
        return {};
    }
    const CommentaryCompactEntry *best = nullptr;
    for (const QString &book : index->books) {
        for (const auto &verses : index->entries.value(book)) {
            for (const auto &passages : verses) {
                for (const CommentaryCompactEntry &entry : passages) {
                    if (!best || std::abs(entry.text.size() - length) < std::abs(best->text.size() - length)) {
                        best = &entry;
                    }
                }
            }
        }
    }
    return best ? sanitizeCommentaryText(best->text) : QString();
}

inline bool skipWithoutCommentary(benchmark::State &state, const QString &text)
{
    if (!text.isEmpty()) {
        return false;
    }
    state.SkipWithError("the commentaries were not generated (packs/commentaries)");
    return true;
}

} // namespace BenchSupport
