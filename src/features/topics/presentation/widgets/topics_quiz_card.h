#pragma once

#include "features/topics/application/topics_quiz_card_model.h"

#include <QWidget>

#include <functional>

class AnimationController;
class QuizTeaserCard;
class TickerProvider;

struct TopicsQuizCardDeps
{
    // Left out: the study store's topics, the day's shared teaser, the app's review store.
    TopicsQuizCardModelDeps model;
    TickerProvider *ticker = nullptr;
    // Default: a push on the router the card sits under.
    std::function<void(const QString &location)> navigate;
};

// The topics screen's invitation into the topic quiz: the teaser card over today's
// proof-text question and the "topic:" cards' due and mastered counts. Its height moves to
// a new size over 250 ms.
class TopicsQuizCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kResizeDuration{250};

    explicit TopicsQuizCard(TopicsQuizCardDeps deps = {}, QWidget *parent = nullptr);
    ~TopicsQuizCard() override;

    TopicsQuizCardModel &model() const { return *m_model; }
    QuizTeaserCard *teaserCard() const { return m_card; }
    void startRound();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    int targetHeight(int width) const;
    void followHeight();

    TopicsQuizCardDeps m_deps;
    TopicsQuizCardModel *m_model;
    QuizTeaserCard *m_card;
    AnimationController *m_resize;
    double m_fromHeight = -1;
    double m_toHeight = -1;
};
