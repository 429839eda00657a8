#pragma once

#include "features/bible/application/commentary/range_consensus_service.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_sheet.h"
#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"
#include "features/bible/presentation/widgets/commentary/consensus_view_column.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class RangeConsensusViewModel;
class TickerProvider;

// The commentator comparison over a range of verses: it starts by itself when shown
// (unless the range is kept or running), shows the voices the backend reports as they
// arrive, the result streaming in and kept, or the failure with "Try again". No
// introduction and no two-column form. Removing it leaves its run going.
class RangeConsensusView : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        ConsensusRange range;
        bool split = false;
        QWidget *splitHeader = nullptr;
        std::function<void()> onClose = {};
        // The process's when null.
        RangeConsensusService *service = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit RangeConsensusView(Config config, QWidget *parent = nullptr);
    ~RangeConsensusView() override;

    RangeConsensusViewModel &model() const { return *m_model; }
    ConsensusSplitLayout *splitLayout() const { return m_column.split(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QList<ConsensusPiece> content();
    // The doors row of the range's chapter, kept while the voices stay the same.
    QWidget *doors();

    Config m_config;
    RangeConsensusViewModel *m_model;
    QueuedRebuild m_rebuild;
    ConsensusViewColumn m_column;
    QPointer<QWidget> m_doors;
    QList<CommentaryVoice> m_doorVoices;
};

// The range comparison in a sheet, titled "How the commentators read <range label>".
class RangeConsensusSheet : public ConsensusSheetFrame
{
    Q_OBJECT

public:
    RangeConsensusSheet(const ConsensusRange &range, bool split, RangeConsensusService *service = nullptr, QWidget *parent = nullptr);
};

// Opens the range comparison in a sheet and completes when it is closed. `split`: the
// form to use; default consensusSheetSplit().
Task<> showRangeConsensusSheet(
    QWidget *context, ConsensusRange range, std::optional<bool> split = std::nullopt, RangeConsensusService *service = nullptr);
