#pragma once

#include "services/bible/tagged_text_shaping.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_table.h"
#include "utils/recent_values.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Tagged source-language books from files on the device: the tagged folder of the
// downloaded "lxxgr" pack (Septuagint only), then "assets/tagged_text/<source>_<book>.json"
// through the asset-pack reader. A book file maps chapter -> verse -> tokens, each token
// [form, strong?].
//
// Read books stay for the process, each chapter as its JSON text until it is asked for. A book that could not be read is remembered as
// unavailable until the asset packs change, so a missing file costs one read per run.
class OfflineTaggedText
{
public:
    using Book = std::shared_ptr<const JsonRowTable>;

    struct Deps
    {
        // Asset text by its path; fails when there is none. Default: the asset-pack reader.
        std::function<Task<QString>(QString path)> loadAsset;
        // The tagged folder of a downloaded translation pack. Default: the pack store's.
        std::function<Task<QString>(QString packId)> packTaggedDir;
        // Registers a callback for asset-pack changes. Default: the asset-pack change signal.
        std::function<QMetaObject::Connection(std::function<void()>)> listenForPackChanges;
    };

    static OfflineTaggedText &instance();
    explicit OfflineTaggedText(Deps deps = {});
    ~OfflineTaggedText();
    OfflineTaggedText(const OfflineTaggedText &) = delete;
    OfflineTaggedText &operator=(const OfflineTaggedText &) = delete;

    // The chapter's rows in verse and position order; an empty list when the book file
    // lacks the chapter; nullopt when no offline file of the book is available.
    Task<std::optional<QList<TaggedRow>>> rows(QString bookId, int chapter, QString source);

    // Forgets the books remembered as unavailable (decoded books stay).
    void invalidateMissingBooks();

private:
    Task<Book> book(QString source, QString bookId);
    Task<Book> readBook(QString source, QString bookId);
    Task<std::optional<QString>> readPackFile(QString bookId);
    void listenOnce();

    Deps m_deps;
    bool m_listening = false;
    QMetaObject::Connection m_packChanges;
    // Decoded books; a null entry is a book known to be unavailable.
    QHash<QString, Book> m_books;
    QHash<QString, SharedFuture<Book>> m_inFlight;
    // The rows of the chapters read last, newest first, with the book they came from: a
    // word study reads its chapter's rows again for every word tapped there, and turning
    // a chapter's tokens into rows costs more than the study's whole header.
    struct ChapterRows
    {
        Book book;
        QList<TaggedRow> rows;
    };
    static constexpr int kRecentChapters = 4;
    RecentValues<QString, ChapterRows> m_recentChapters{kRecentChapters};
};

// The process-wide offline layer's operations.
Task<std::optional<QList<TaggedRow>>> offlineTaggedRows(QString bookId, int chapter, QString source);
void invalidateMissingTaggedBooks();
