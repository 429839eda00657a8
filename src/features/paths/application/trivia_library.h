#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/domain/trivia_play_request.h"
#include "models/trivia_question.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

class AssetSource;

// One book's questions: its chapters in file order, each with its questions in file order.
struct TriviaBook
{
    QList<std::pair<int, QList<TriviaQuestion>>> chapters;

    // The chapter's questions; empty for a chapter the book does not have.
    QList<TriviaQuestion> chapter(int number) const;
    int questionCount() const;
    bool isEmpty() const { return chapters.isEmpty(); }
};

// The built-in trivia bank below "assets/trivia/": the index, one question file per book,
// the chapter headings in English and Spanish and the Spanish texts per book. Each file is
// read at most once per run; concurrent requests share one load. A missing or malformed
// file, or a book id that could leave the folder, gives the empty value, which is not kept,
// so the next request reads again. No operation throws.
class TriviaLibrary
{
public:
    static inline const QString kIndexPath = QStringLiteral("assets/trivia/index.json");
    static inline const QString kHeadingsPath = QStringLiteral("assets/trivia/headings.json");
    static inline const QString kSpanishHeadingsPath = QStringLiteral("assets/trivia/headings_es.json");
    static inline const QString kFolder = QStringLiteral("assets/trivia/");
    static inline const QString kSpanishFolder = QStringLiteral("assets/trivia/es/");

    static TriviaLibrary &instance();
    // Default: AssetSource::instance(), looked up at each read.
    explicit TriviaLibrary(const AssetSource *assets = nullptr);

    Task<TriviaIndex> index();
    Task<TriviaBook> book(QString bookId);
    // The chapter's questions; empty when there are none.
    Task<QList<TriviaQuestion>> chapter(QString bookId, int chapter);
    // The questions of the ids in their order. An id that is not "<book>.<chapter>.<n>" with
    // a whole-number chapter, or names no question, is skipped; chapters load one by one.
    Task<QList<TriviaQuestion>> byIds(QStringList ids);
    // The Spanish headings for Spanish, the English ones otherwise.
    Task<TriviaHeadings> headings(StudyLanguage language);
    // For Spanish, each question that has a Spanish text translated (same length and order);
    // otherwise the list as given. Each book's texts load one after the other.
    Task<QList<TriviaQuestion>> _inLanguage(QList<TriviaQuestion> questions, StudyLanguage language);

    // A book's file as the library reads it (the chapters in file order); throws for a
    // question that does not decode. Tools read the generated files back through it.
    static TriviaBook bookFromJson(const QString &bookId, const Json &json);
    // A Spanish file's entries by question id; its chapter keys are not interpreted.
    static QHash<QString, TriviaQuestionText> spanishFromJson(const Json &json);

    template<typename T>
    struct Slot
    {
        std::optional<T> value;
        std::optional<SharedFuture<std::optional<T>>> loading;
    };

private:
    using SpanishTexts = QHash<QString, TriviaQuestionText>;

    Task<std::optional<TriviaIndex>> _readIndex();
    Task<std::optional<TriviaBook>> _readBook(QString bookId);
    Task<std::optional<TriviaHeadings>> _readHeadings(bool es);
    Task<SpanishTexts> _spanishFor(QString bookId);
    Task<std::optional<SpanishTexts>> _readSpanish(QString bookId);
    // The asset decoded as a JSON object; none (logged) when it is missing or malformed.
    Task<std::optional<Json>> readObject(QString path);

    const AssetSource *m_assets;
    // Node-based maps: a slot stays where it is while loads of other keys are added.
    std::map<QString, Slot<TriviaIndex>> m_index;
    std::map<QString, Slot<TriviaHeadings>> m_headings;
    std::map<QString, Slot<TriviaBook>> m_books;
    std::map<QString, Slot<SpanishTexts>> m_spanish;
};

// The questions of a round for the request: a chapter round's questions easy to hard; the
// first `count` missed ids that still resolve, shuffled by the seed; for the other scopes
// 3 × count chapters sampled from the scope's books (all books of the sample loaded
// together), dealt by level and count. The canon's book ids give the book order.
Task<QList<TriviaQuestion>> loadTriviaRound(
    TriviaPlayRequest request, QStringList canonBookIds, TriviaLibrary &library, QStringList missedIds, qint64 seed);
