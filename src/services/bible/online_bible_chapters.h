#pragma once

#include "constants/bible_translations.h"
#include "constants/usfm_codes.h"
#include "models/bible_mark_models.h"
#include "models/bible_models.h"
#include "services/bible/chapter_marks.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// One chapter as the backend's "bible-text" function returns it, checked and converted.
struct OnlineChapter
{
    struct Verse
    {
        int number = 0;
        QString text;
    };

    QList<Verse> verses; // at least one, texts exactly as sent
    QList<int> paragraphs;
    QList<int> poetry;
    VerseLines lines;
    VerseHeadings headings;
    VerseQuotations quotes;
    VerseSmallCaps smallCaps;
    bool completeLines = false; // the reply's format is 3
};

// Requests single chapters of online translations from the backend function "bible-text".
// Every failure (no backend, unknown book, call error, malformed reply) answers none.
class ApiBibleService
{
public:
    // Invokes a backend function with a JSON body and answers its JSON reply; throws on
    // a failed call or an error status.
    using FunctionCall = std::function<Task<Json>(QString functionName, Json body)>;

    struct Deps
    {
        FunctionCall callFunction; // default: SupabaseClient::invokeFunction of the shared client
        std::optional<QString> baseUrl; // default: BuildConfig::supabaseUrl()
    };

    inline static const QString kFunctionName = QStringLiteral("bible-text");

    static ApiBibleService &instance();
    ApiBibleService();
    explicit ApiBibleService(Deps deps);

    Task<std::optional<OnlineChapter>> fetchChapter(QString bibleId, QString bookId, int chapter);

    // The request body: {"bibleId", "chapterId": "<USFM>.<chapter>", "format": 3}.
    static Json requestBody(const QString &bibleId, const QString &usfmCode, int chapter);
    // Reads a reply; none when it is not an object, has no verse list, keeps no verse, or
    // holds a line pair whose level is not a number.
    static std::optional<OnlineChapter> parseReply(const Json &reply);

private:
    Deps m_deps;
};

// The chapters of online translations fetched so far, for the life of the process. A
// chapter that cannot be had is not remembered, so the next read asks again; two
// simultaneous reads of one chapter both ask.
class OnlineBibleChapters
{
public:
    struct Deps
    {
        ApiBibleService *api = nullptr; // default: the shared instance
        BibleMarkServices marks; // default: the shared mark services
    };

    OnlineBibleChapters();
    explicit OnlineBibleChapters(Deps deps);

    // The chapter's verses (number and text, in reply order), or an empty list. A fetched
    // chapter is cached and its marks handed to the mark services.
    Task<QList<BibleVerseData>> verses(BibleTranslation entry, QString bookId, int chapter);
    std::optional<QList<BibleVerseData>> cached(const QString &translationId, const QString &bookId, int chapter) const;

private:
    static QString key(const QString &translationId, const QString &bookId, int chapter);

    Deps m_deps;
    QHash<QString, QList<BibleVerseData>> m_chapters;
};
