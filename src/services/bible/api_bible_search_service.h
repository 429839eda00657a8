#pragma once

#include "services/backend/backend_functions.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// One verse of an online search reply, with the app's book id.
struct ApiBibleSearchVerse
{
    QString bookId;
    int chapter = 0;
    // As received.
    QString text;
    int verse = 0;

    bool operator==(const ApiBibleSearchVerse &) const = default;
};

// One page of an online search: the hits the service counts for the whole query and
// range, and up to a page of verses.
struct ApiBibleSearchPage
{
    int total = 0;
    QList<ApiBibleSearchVerse> verses;

    bool operator==(const ApiBibleSearchPage &) const = default;
};

// Searches translations whose text is read online through the backend function
// "bible-text", 15 verses a page, and counts hits for the edition chips. Pages (the 80
// stored last; the first stored is the first dropped, reading one does not keep it) and
// totals are kept for the process, so scrolling back, refiltering and recounting ask
// nothing again. Every failure answers none and is not kept; nothing is sent while the
// backend is not configured. UI thread only; two identical requests made before the
// first reply both go out.
class ApiBibleSearchService
{
public:
    static inline const QString kFunctionName = QStringLiteral("bible-text");
    static constexpr int kPageSize = 15;
    static constexpr int kPageCapacity = 80;

    struct Deps
    {
        BackendFunctions::Call call; // default: BackendFunctions::invoke
        std::function<bool()> isConfigured; // default: BackendFunctions::isConfigured
    };

    static ApiBibleSearchService &instance();
    ApiBibleSearchService();
    explicit ApiBibleSearchService(Deps deps);

    // The page at `offset` of the query in the online text `bibleId`, within `range` (a
    // USFM book code or a span such as "MAT-REV") or the whole Bible. Verses of a book
    // code the app does not know, and blank verses, are left out.
    Task<std::optional<ApiBibleSearchPage>> search(QString bibleId, int offset, QString query, std::optional<QString> range);
    // The whole-Bible number of hits of the query; a whole-Bible search has left it already.
    Task<std::optional<int>> count(QString bibleId, QString query);

private:
    static QString queryKey(const QString &bibleId, const std::optional<QString> &range, const QString &query);
    Task<std::optional<Json>> invoke(Json body);
    void storePage(const QString &key, ApiBibleSearchPage page);

    Deps m_deps;
    QHash<QString, ApiBibleSearchPage> m_pages;
    // Page keys, first stored first.
    std::deque<QString> m_pageOrder;
    QHash<QString, int> m_totals;
};
