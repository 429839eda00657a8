#pragma once

#include "features/review/application/review_quiz_session.h"
#include "models/confession_document.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ReviewStore;

// Where a confession quiz gets its documents, review memory and seeds. Left empty: the
// process's confession library and review store and a random seed.
struct ConfessionQuizSessionDeps
{
    std::function<Task<ConfessionDocument>(QString documentId)> loadDocument = {};
    std::function<Task<QList<ConfessionDocument>>()> loadCatalog = {};
    ReviewStore *review = nullptr;
    // A round's seed, from 0 to 2^30 - 1.
    std::function<int()> nextSeed = {};
};

// One open confession quiz: the complete-the-sentence cards of one document (or of every
// document), the round of eight being asked, and the answers so far. Each answer is graded
// in the review store before the next card shows. Work that completes after it is gone
// changes nothing (the store keeps a grade).
class ConfessionQuizSession : public ReviewQuizSession
{
    Q_OBJECT

public:
    static constexpr int kRoundLength = 8;
    static inline const QString kAnyDocumentTitle = QStringLiteral("Any creed, confession, or catechism");

    // `documentId` quizzes on that document; none on every document of the library.
    explicit ConfessionQuizSession(std::optional<QString> documentId, ConfessionQuizSessionDeps deps = {}, QObject *parent = nullptr);

    // Loads the documents, makes sure the review store has read its states, builds the
    // cards and the title, then starts the first round. A failed load ends in `failed()`.
    Task<> load();
    // A fresh seed and a new round from the cards due now (cards never graded are due);
    // "Another round".
    void startRound();

    // The index of the question on screen (the number answered so far).
    int index() const { return answered(); }
    // Every question of the round has been answered.
    bool roundDone() const { return !loading() && !failed() && !round().isEmpty() && index() >= round().size(); }

private:
    std::optional<QString> m_documentId;
    ConfessionQuizSessionDeps m_deps;
};
