#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/domain/consensus_view_geometry.h"
#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnalysisReveal;
class ChapterSummaryService;
class CommentaryConsensusRose;
class ConsensusSenseLegend;
class LocationNavigator;
class QScrollArea;
class QVBoxLayout;
class TickerProvider;

// The views a commentator comparison places, top to bottom: the introduction before a run,
// the result body while it streams and when done, and the split layout with its side
// column of senses. They show only what they are given; a chosen sense goes back to the
// owner through the callback.

using ConsensusSenseSelect = std::function<void(std::optional<QString> key)>;

// The consensus's count per sense, the seven senses at 0 for none.
ConsensusSenseCounts consensusSenseCounts(const std::optional<CommentaryConsensus> &consensus);

// One view of a comparison's column with the space above it and how it stands in the
// width (none: stretched).
struct ConsensusPiece
{
    QWidget *view = nullptr;
    int above = 0;
    Qt::Alignment alignment = {};
};

// Lays `pieces` into `column` in place of what it held: views no longer listed are
// deleted, views listed again keep their state and move to their new place.
void placeConsensusPieces(QVBoxLayout *column, const QList<ConsensusPiece> &pieces);

// Where the comparison's commentators and their summaries are looked up and opened; the
// process's when null.
struct ConsensusDoorDeps
{
    ChapterSummaryService *summaries = nullptr;
    LocationNavigator *navigator = nullptr;
};

// A section's heading: a muted 14 px icon and the label in upper case.
class ConsensusSectionLabel : public PaintedTextWidget
{
    Q_OBJECT

public:
    ConsensusSectionLabel(const QString &label, const QString &icon, QWidget *parent = nullptr);
};

// A point the commentators share; opened, each one's own words on it.
class ConsensusAgreementCard : public ConsensusExpandableCard
{
    Q_OBJECT

public:
    ConsensusAgreementCard(const ConsensusAgreement &agreement, const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf,
        const ConsensusVoiceLookup &readingOf, bool open = false, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
};

// A commentator's avatar that opens their summary of the whole chapter when the directory
// knows them; a plain avatar otherwise. Follows the directory as it loads.
class ConsensusVoiceDoor : public QWidget
{
    Q_OBJECT

public:
    ConsensusVoiceDoor(const CommentaryVoice &voice, ChapterScope scope, QWidget *parent = nullptr, ConsensusDoorDeps deps = {});

    // The directory's id of the commentator; none for a plain avatar.
    std::optional<QString> commentatorId() const { return m_commentatorId; }
    QWidget *button() const { return m_button; }

private:
    void build();

    CommentaryVoice m_voice;
    ChapterScope m_scope;
    ConsensusDoorDeps m_deps;
    std::optional<QString> m_commentatorId;
    QWidget *m_button = nullptr;
};

// The side column's senses: one item per sense with its dot, label and count; a tap picks
// the sense or clears it, an item of count 0 is no button.
class ConsensusSenseColumn : public QWidget
{
    Q_OBJECT

public:
    ConsensusSenseColumn(ConsensusSenseCounts counts, std::optional<QString> selected, ConsensusSenseSelect onSelect,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // In place: the items animate to their new look.
    void setData(ConsensusSenseCounts counts, std::optional<QString> selected);
    QList<QWidget *> items() const { return m_items; }

private:
    QList<QWidget *> m_items;
};

// The comparison beside a side column on a sheet split across a hinge: the header and the
// content in one scrolling list, and a 120 px column with the close button over the
// senses.
class ConsensusSplitLayout : public QWidget
{
    Q_OBJECT

public:
    ConsensusSplitLayout(QWidget *header, std::function<void()> onClose, ConsensusSenseSelect onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    // In place: the content's kept views keep their state.
    void setContent(const QList<ConsensusPiece> &content);
    // The side column of senses, or none when `show` is off.
    void setSenses(bool show, const ConsensusSenseCounts &counts, const std::optional<QString> &selected);
    ConsensusSenseColumn *senseColumn() const { return m_senses; }
    QWidget *closeButton() const { return m_close; }
    QScrollArea *list() const { return m_list; }

private:
    ConsensusSenseSelect m_onSelect;
    TickerProvider *m_ticker;
    QScrollArea *m_list;
    QVBoxLayout *m_content;
    QVBoxLayout *m_side;
    QWidget *m_close;
    ConsensusSenseColumn *m_senses = nullptr;
};

// What the introduction is made from.
struct ConsensusIntroInputs
{
    QWidget *doors = nullptr;
    std::optional<QString> notice;
    std::function<void()> onCompare;
    std::function<void()> onGenerateAnalysis;
    std::optional<ChapterScope> scope;
    // Every voice on the passage; the digest's voices are those that fit.
    int allVoices = 0;
    QList<CommentaryVoice> voices;
    ConsensusDoorDeps doorDeps;
    TickerProvider *ticker = nullptr;
};

// The introduction: what the comparison does, the empty wheel, the voices, and the compare
// button (or the notice and "Generate analysis").
QList<ConsensusPiece> consensusIntro(const ConsensusIntroInputs &inputs);

// The result body's views kept between builds while a comparison streams: the rose grows
// once, and cards and rows whose content did not change stay as they are (an opened card
// stays open). Only for the body of one list of voices; other voices start it afresh.
struct ConsensusBodyKeep
{
    struct Card
    {
        QPointer<QWidget> view;
        QPointer<ConsensusExpandableCard> card;
        std::optional<ConsensusAgreement> agreement;
        std::optional<ConsensusDisagreement> disagreement;
    };
    struct Row
    {
        QPointer<QWidget> view;
        ConsensusVoiceReading reading;
    };

    QList<CommentaryVoice> voices;
    QPointer<CommentaryConsensusRose> rose;
    QPointer<ConsensusSenseLegend> legend;
    // By "agree-<i>" and "differ-<i>".
    QMap<QString, Card> cards;
    // By voice number.
    QMap<int, Row> rows;
};

// What the result body is made from.
struct ConsensusResultInputs
{
    QWidget *doors = nullptr;
    bool split = false;
    ConsensusSenseSelect onSelect;
    std::optional<CommentaryConsensus> consensus;
    bool running = false;
    std::optional<QString> sense;
    // The voices the comparison was made over: voice number n is voices[n - 1].
    QList<CommentaryVoice> voices;
    bool wide = false;
    TickerProvider *ticker = nullptr;
};

// The result: progress and summary, the rose and legend, where they agree and differ, each
// voice's reading, and the closing note. `keep`, when given, is read and updated.
QList<ConsensusPiece> consensusResult(const ConsensusResultInputs &inputs, ConsensusBodyKeep *keep = nullptr);

// The failure card: the message, "Try again" (or `retryLabel`) and the doors.
QWidget *consensusFailure(const QString &message, QWidget *doors, std::function<void()> onRetry,
    const QString &retryLabel = QStringLiteral("Try again"), QWidget *parent = nullptr);
