#pragma once

#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"

#include <QWidget>

#include <functional>
#include <optional>

class RainbowHeaderPill;
class TickerProvider;

// "Compare" in a commentary header: a rainbow-ringed pill that opens the comparison of
// the commentators on a passage, through `onTap` or, without one, in a sheet. While the
// host still gathers the voices it is muted and still and only says so.
class CommentaryConsensusButton : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString referenceLabel;
        QList<CommentaryVoice> voices;
        std::function<void()> onTap;
        bool gathering = false;
        std::optional<ChapterScope> scope;
        TickerProvider *ticker = nullptr;
    };

    explicit CommentaryConsensusButton(Config config, QWidget *parent = nullptr);

    bool isGathering() const { return m_config.gathering; }
    RainbowHeaderPill *pill() const { return m_pill; }

private:
    void tap();

    Config m_config;
    RainbowHeaderPill *m_pill;
};
