#pragma once

#include "features/confessions/application/confession_reader_quiz_teaser.h"
#include "models/confession_document.h"

#include <QWidget>

#include <functional>
#include <optional>

class Clock;
class ConfessionsQuizCard;
class ReviewStore;
class TickerProvider;

struct ConfessionReaderQuizCardDeps
{
    // Default: the app's review store.
    ReviewStore *review = nullptr;
    // Default: the wall clock.
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// The reader's compact quiz card: the day's teaser of the document (built again when the
// document or the local day changes) and the due and learned counts of its cards, counted
// at every build. It builds when made, when shown and whenever the review store changes.
// `onOpenQuiz` left empty pushes the document's quiz on the card's router.
class ConfessionReaderQuizCard : public QWidget
{
    Q_OBJECT

public:
    ConfessionReaderQuizCard(ConfessionDocument document, std::function<void()> onOpenQuiz = {}, ConfessionReaderQuizCardDeps deps = {},
        QWidget *parent = nullptr);
    ~ConfessionReaderQuizCard() override;

    // "/confessions/quiz?doc=<id>".
    static QString quizLocation(const QString &documentId);

    void setDocument(const ConfessionDocument &document);
    const ConfessionDocument &document() const { return m_document; }
    const std::optional<ConfessionQuizTeaser> &teaser() const { return m_teaser; }
    QuizProgress progress() const { return m_progress; }
    // How many times the teaser was built (not reused).
    int teaserBuilds() const { return m_cache.builds(); }
    ConfessionsQuizCard *card() const { return m_card; }

    // Takes the current time, the day's teaser and the counts again.
    void rebuild();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openQuiz();

    ConfessionDocument m_document;
    std::function<void()> m_onOpenQuiz;
    ConfessionReaderQuizCardDeps m_deps;
    ConfessionReaderQuizTeaserCache m_cache;
    std::optional<ConfessionQuizTeaser> m_teaser;
    QuizProgress m_progress;
    ConfessionsQuizCard *m_card = nullptr;
};
