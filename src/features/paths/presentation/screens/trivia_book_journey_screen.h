#pragma once

#include "features/paths/application/paths_home.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class TriviaScreenData;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;
class TriviaJourneyStrip;
class TriviaLevelBand;

// One book's trivia journey ("/paths/trivia/book/<id>"): the journey strip with its way
// back over a level band per four chapters, stacked (at most 720 wide) or paired on two
// pages. It opens scrolled once to the level of the first unfinished chapter.
class TriviaBookJourneyScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TriviaBookJourneyScreen(QString bookId, TriviaScreenDeps deps = {}, QWidget *parent = nullptr);
    ~TriviaBookJourneyScreen() override;

    QString bookId() const { return m_bookId; }
    const TriviaJourneyPlan &plan() const { return m_plan; }
    // The journey's scroll view and strip once built.
    QScrollArea *scrollView() const { return m_scroll; }
    TriviaJourneyStrip *strip() const { return m_strip; }
    QWidget *content() const { return m_content; }
    bool jumped() const { return m_jumped; }
    // How many jumps were carried out (at most one).
    int jumpsMade() const { return m_jumpsMade; }

    // The band of level `position`; `height` for the grid's fixed panel.
    TriviaLevelBand *band(int position, std::optional<double> height = std::nullopt);

    // The moves of the journey: the one jump to the current level, and playing a chapter.
    void _jumpToLevel(int currentLevel, const QList<QList<int>> &levels);
    void _play(int chapter, std::optional<QRectF> origin);

private:
    void scheduleBuild();
    void build();
    void setContent(QWidget *content);
    bool twoPages() const;
    void openPlate(const PlateEntry &plate);
    void jumpAfterFrame(int currentLevel, int attempt);

    QString m_bookId;
    TriviaScreenDeps m_deps;
    TriviaScreenData *m_data;
    TriviaJourneyPlan m_plan;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    QPointer<QScrollArea> m_scroll;
    QPointer<TriviaJourneyStrip> m_strip;
    bool m_twoPagesBuilt = false;
    bool m_jumped = false;
    int m_jumpsMade = 0;
    QueuedRebuild m_buildQueue{this, [this] { build(); }};
};

void registerTriviaBookJourneyScreen(ScreenFactory &screens);
