#pragma once

#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_shaping.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The Strong's numbers of the words of source-language verses. Tagged text comes from
// offline files first (the Septuagint pack, built-in and asset-pack files) and, for
// books with no offline file, from the backend table "tagged_original_text". Chapters
// are folded into tokens once and kept for the process; nothing fails outward: any
// failure is a chapter without tokens, and a backend failure is asked again next time.
class SupabaseClient;

class TaggedTextService
{
public:
    using ChapterTokens = QMap<int, QList<TaggedToken>>;
    // The rows of one chapter from the backend, in verse and position order.
    using BackendRowsReader = std::function<Task<QList<TaggedRow>>(QString source, QString bookId, int chapter)>;

    struct Deps
    {
        OfflineTaggedText *offline = nullptr; // default: OfflineTaggedText::instance()
        // Default: backendTaggedRows on the process's backend client; no rows without one.
        BackendRowsReader backendRows;
    };

    static TaggedTextService &instance();
    TaggedTextService();
    explicit TaggedTextService(Deps deps);

    // "LXXGK" for lxxgr, "TAGNT" for Greek texts, "TAHOT" for Hebrew texts, else none.
    static std::optional<QString> sourceForTranslation(const QString &translationId);

    // "<norm>|<occurrence>" -> Strong's number for the verse. Hebrew texts in Masoretic
    // numbering are converted first, so one verse may span two common verses.
    Task<QHash<QString, QString>> verseStrongMap(QString bookId, int chapter, QString source, QString translationId, int verse);
    // The number of the occurrence-th appearance of a folded word, else of its first.
    Task<std::optional<QString>> strongForWord(
        QString bookId, int chapter, QString foldedWord, int occurrence, QString source, QString translationId, int verse);

    // The one folding of Greek and Hebrew words for comparison: Hebrew keeps its bare
    // consonants; Greek becomes unaccented lower-case letters (final sigma as sigma),
    // and everything that is not a Greek letter is dropped.
    static QString normalizeAncient(const QString &text);
    // True when the text holds any Greek, Greek Extended or Hebrew character.
    static bool hasAncientScript(const QString &text);

    // A chapter's words from the table "tagged_original_text", read page by page (a long
    // chapter such as Psalm 119 has more words than one response holds). No rows when
    // the client has no backend configured; other failures reach the caller.
    static Task<QList<TaggedRow>> backendTaggedRows(SupabaseClient &client, QString source, QString bookId, int chapter);

private:
    Task<ChapterTokens> chapterTokens(QString source, QString bookId, int chapter);
    Task<ChapterTokens> loadChapterTokens(QString source, QString bookId, int chapter);
    Task<QList<TaggedRow>> chapterRows(QString source, QString bookId, int chapter);

    Deps m_deps;
    QHash<QString, ChapterTokens> m_chapters;
    QHash<QString, SharedFuture<ChapterTokens>> m_inFlight;
};
