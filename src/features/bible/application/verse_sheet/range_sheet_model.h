#pragma once

#include "features/bible/domain/passage_copy.h"
#include "features/bible/domain/reference_card_rules.h"
#include "models/bible_models.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

// The range sheet's view state and texts: which tab shows, whether the header is folded,
// the references ticked for an analysis and the open analysis. GUI-free, so the sheet
// only renders what this says.

enum class RangeTab { commentaries, references, topics, notes, studies };

// Notes and Studies share one button of the tab bar.
bool isRangeNotesGroup(RangeTab tab);
// What the panel telemetry is told is shown: "range_commentaries" … "range_studies".
QString rangePanelKind(RangeTab tab);

class RangeSheetModel
{
public:
    static constexpr int kMaxSelectedReferences = 6;
    static constexpr double kHeightFactor = 0.55;
    static constexpr double kSynthesisHeightFactor = 0.85;

    RangeTab tab() const { return m_tab; }
    bool expanded() const { return m_expanded; }
    const std::optional<ReferenceWeightTarget> &weightTarget() const { return m_weightTarget; }
    const std::optional<MultiReferenceTarget> &multiTarget() const { return m_multiTarget; }
    const QSet<QString> &selectedReferenceIds() const { return m_selectedIds; }
    bool markPageOpen() const { return m_markPageOpen; }

    // The tab shown, collapsed, with both analyses closed; ticks and the mark page stay.
    void selectTab(RangeTab tab);
    // The group button "Notes": selects the notes tab unless the group is already current.
    // Answers whether it changed anything.
    bool tapNotesGroup();
    // Flips expanded; answers true when it expanded (which the reader counts as "expand").
    bool toggleExpanded();
    // Removes a ticked id, or adds one while fewer than six are ticked.
    void toggleReference(const QString &linkId);
    void clearReferences();
    void openWeight(ReferenceWeightTarget target);
    void closeWeight();
    void openSynthesis(MultiReferenceTarget target);
    void closeSynthesis();
    void setMarkPageOpen(bool open) { m_markPageOpen = open; }

    bool headerShown() const;
    double heightFactor() const;

private:
    RangeTab m_tab = RangeTab::commentaries;
    bool m_expanded = false;
    std::optional<ReferenceWeightTarget> m_weightTarget;
    std::optional<MultiReferenceTarget> m_multiTarget;
    QSet<QString> m_selectedIds;
    bool m_markPageOpen = false;
};

// "Romans 8:28–30", with an en dash between the verses.
QString rangeLabel(const QString &bookName, const StudyRange &range);
// The range's book as the translation's index names it; the index's first book when the
// index lacks it.
QString rangeBookName(const BibleIndex &index, const QString &bookId);

// The analyses of the References tab: the range is the source ("Romans 8:28–30", its last
// verse as the source's end); a target range keeps its hyphen ("John 3:16-17").
ReferenceWeightArgs rangeReferenceWeightArgs(
    const ReferenceWeightTarget &target, const StudyRange &range, const QString &bookName);
MultiReferenceWeightArgs rangeMultiReferenceArgs(
    const MultiReferenceTarget &target, const StudyRange &range, const QString &bookName);
// "rw-range:romans:8:28:john_3_16-17" and "mrw-range:romans:8:28:deep:2": another range or
// target makes a fresh view.
QString rangeReferenceWeightKey(const StudyRange &range, const ReferenceWeightTarget &target);
QString rangeMultiReferenceKey(const StudyRange &range, const MultiReferenceTarget &target);
// The add-reference screen from the range: "/add-reference?fromBook=romans&fromChapter=8&
// fromVerse=28&fromVerseEnd=30", the book id URI-component encoded.
QString rangeAddReferenceRoute(const StudyRange &range);

// What the assistant is told about the selected range: the verses' text in the sendable
// translation when the chapter is at hand, else that the reader has the range selected.
QString rangeAssistantSummary(const QString &label, const StudyRange &range,
    const std::optional<QList<QPair<int, QString>>> &chapterVerses, const QString &translationLabel,
    const QString &provenanceNote);
QString rangeAssistantPrompt(const QString &label);
QString rangeAssistantDescription(const QString &label);
QString rangeAssistantInputHint(const QString &label);
