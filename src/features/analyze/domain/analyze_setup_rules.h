#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/domain/analyze_records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the analyze hub's set-up column shows for a selection, worked out apart from its
// views: the picker's pills, the mode line, the mode chips, the call-to-action and the
// explainer texts.

// The slot's colour on the anchor pill and its kicker.
inline constexpr quint32 kAnalyzeAnchorAccent = 0xFFB33A2E;
// The placeholder of an empty slot.
inline constexpr quint32 kAnalyzeEmptySlotText = 0xFFA6ADBA;
// Every dashed outline of the picker.
inline constexpr quint32 kAnalyzeDashColor = 0xFFC4CAD4;
// The pair's connector and the cluster's fan.
inline constexpr quint32 kAnalyzeConnectorColor = 0xFF5C6B80;
// The label on a hue chip.
inline constexpr quint32 kAnalyzeHueChipLabel = 0xFF2B3446;

// One slot of the picker. `slot` is the index the tap, the remove and the long press name.
struct AnalyzePillSpec
{
    QString kicker; // empty: no kicker
    std::optional<QString> value; // the passage's label; none for an empty slot
    int slot = 0;
    bool removable = false;
    bool anchor = false;
    // A long press makes the slot the anchor.
    bool makesAnchor = false;
    QString placeholder = QStringLiteral("Tap to select");
    bool compact = false;

    bool filled() const { return value.has_value(); }
    bool operator==(const AnalyzePillSpec &) const = default;
};

// Below three passages: pill A, the connector, pill B and, with two, the ghost pill.
struct AnalyzePairSpec
{
    AnalyzePillSpec a;
    AnalyzePillSpec b;
    bool linked = false;
    std::optional<QString> ghost; // "Add a third passage for Synthesis"
};

// From three passages: the anchor, the others' compact pills with the fan's arrow ends,
// and the add pill while fewer than six.
struct AnalyzeClusterSpec
{
    AnalyzePillSpec anchor;
    QList<AnalyzePillSpec> others;
    QList<double> fractions;
    std::optional<QString> add; // "Add passage · up to 6"
};

bool analyzeUsesCluster(const AnalyzeQueryState &state);
AnalyzePairSpec analyzePairSpec(const AnalyzeQueryState &state);
AnalyzeClusterSpec analyzeClusterSpec(const AnalyzeQueryState &state);
// The vertical shares of the fan's arrow ends for n others: (k + 0.5) / n.
QList<double> analyzeFanFractions(int others);

// "March 7": the month's English name and the day without a leading zero.
QString analyzeDateLabel(const QDate &date);

// "1 PASSAGE", "2 PASSAGES".
QString analyzePassageCountText(int count);
// "VERSE ANALYSIS", "REFERENCE ANALYSIS", "SYNTHESIS".
QString analyzeModeName(AnalyzeMode mode);
// The cross-fade key of the mode line: a new key only when the count or the mode changed.
QString analyzeModeLineKey(const AnalyzeQueryState &state);

// One mode chip: its label, whether it is the current choice, and what a tap sets.
struct AnalyzeModeChipSpec
{
    QString label;
    bool selected = false;
    std::variant<WeightKind, AnalyzeHub::ReferenceType> value;

    bool operator==(const AnalyzeModeChipSpec &) const = default;
};
// None in synthesis; the two weight kinds for one passage or none; the five types for two.
QList<AnalyzeModeChipSpec> analyzeModeChips(const AnalyzeQueryState &state);

// The call-to-action's Material icon and label for the mode.
struct AnalyzeCtaContent
{
    QString icon;
    QString label;

    bool operator==(const AnalyzeCtaContent &) const = default;
};
AnalyzeCtaContent analyzeCtaContent(AnalyzeMode mode);

// The three chips of a reference type's explainer; a type without an entry takes those of
// `samePerson`.
QList<ThreadChip> analyzeReferenceTypeChips(AnalyzeHub::ReferenceType type);
// The two sample threads of the synthesis explainer.
QList<ThreadChip> analyzeSynthesisSampleThreads();

QString analyzeVerseExplainer(const std::optional<QString> &anchorLabel);
QString analyzeReferenceExplainer(const std::optional<QString> &first, const std::optional<QString> &second);
// "all three texts" for 2..6, "every text" for any other count.
QString analyzeSynthesisCountPhrase(int count);
QString analyzeSynthesisExplainer(const std::optional<QString> &anchorLabel, int count);

// Which section the top card of the set-up column shows.
enum class AnalyzeTopCardKind { interpretive, topic, reference, synthesis };
AnalyzeTopCardKind analyzeTopCardKind(const AnalyzeQueryState &state);
// The top card's cross-fade key: the mode, and in verse mode the weight kind too.
QString analyzeTopCardKey(const AnalyzeQueryState &state);

// What the top card's section shows, and nothing else: two selections (and home data)
// with equal inputs show the same section, so the one already made can stay. Fields the
// kind does not show keep their defaults.
struct AnalyzeTopCardInputs
{
    AnalyzeTopCardKind kind = AnalyzeTopCardKind::interpretive;
    QString explainer; // interpretive, reference and synthesis
    AnalyzeHub::ReferenceType referenceType = AnalyzeHub::ReferenceType::samePerson; // reference: its chips
    std::optional<FeaturedVerse> verseOfTheDay; // interpretive
    std::optional<FeaturedTopicVerse> topicOfTheDay; // topic
    QList<HeavyVerse> heavyVerses; // topic
    QDate today; // interpretive and topic: the date their headers show

    bool operator==(const AnalyzeTopCardInputs &) const = default;
};
AnalyzeTopCardInputs analyzeTopCardInputs(const AnalyzeQueryState &state, const AnalyzeHomeData &home, QDate today);

// The seven senses of the interpretive explainer's palette, in display order: the label
// and the key of the sense colour table.
struct AnalyzeSense
{
    QString label;
    QString key;
};
const QList<AnalyzeSense> &analyzeSensePaletteSenses();
inline constexpr double kAnalyzeSenseStillOpacity = 0.3;
// Chip i's fill opacity at pulse value v: a wave from 0.2 to 0.4 across the chips.
double analyzeSenseChipOpacity(int index, double pulse);
