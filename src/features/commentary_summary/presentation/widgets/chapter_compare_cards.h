#pragma once

#include "models/chapter_summary_records.h"
#include "services/commentary/commentator_directory.h"

#include <QWidget>

class ConsensusExpandableCard;
class LocationNavigator;
class TickerProvider;

// A point the compared voices agree on: the point, their portraits, and opened, their own
// lines (the pill only when there are lines to open to).
class ChapterAgreementCard : public QWidget
{
    Q_OBJECT

public:
    ChapterAgreementCard(const CompareAgreement &agreement, const ChapterCompare &result, const CommentatorDirectory &directory,
        QWidget *parent = nullptr, LocationNavigator *navigator = nullptr, TickerProvider *ticker = nullptr);

    ConsensusExpandableCard *card() const { return m_card; }

private:
    ConsensusExpandableCard *m_card;
};

// A question the voices part on: each side's view with its voices, and opened, each side's
// own lines.
class ChapterDisagreementCard : public QWidget
{
    Q_OBJECT

public:
    ChapterDisagreementCard(const CompareDisagreement &disagreement, const ChapterCompare &result, const CommentatorDirectory &directory,
        QWidget *parent = nullptr, LocationNavigator *navigator = nullptr, TickerProvider *ticker = nullptr);

    ConsensusExpandableCard *card() const { return m_card; }

private:
    ConsensusExpandableCard *m_card;
};

// The portraits of `voiceIds` in a row as narrow as its content, announced by their names.
QWidget *chapterCompareVoiceRow(
    const QStringList &voiceIds, const ChapterCompare &result, const CommentatorDirectory &directory, QWidget *parent = nullptr);

// The voices' quoted lines with their portraits and names; "No single line of theirs
// states it." without any.
QWidget *chapterCompareQuotes(const QList<CompareQuote> &quotes, const ChapterCompare &result, const CommentatorDirectory &directory,
    QWidget *parent = nullptr, LocationNavigator *navigator = nullptr);
