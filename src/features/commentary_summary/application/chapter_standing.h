#pragma once

#include "features/commentary_summary/application/chapter_summary_service.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where a commentator's summary of a chapter stands, from least to most at hand.
enum class ChapterStanding { none, unwritten, writing, ready, onDevice };

// A commentator's standing on a chapter with what it was decided from.
struct ChapterSummaryStanding
{
    ChapterStanding standing = ChapterStanding::none;
    std::optional<ChapterQuoteItem> item;
    // Only for onDevice.
    std::optional<ChapterSummary> summary;

    // The summary's headline, else a ready item's; none when neither is there.
    std::optional<QString> headline() const;
    // A row's accessible label: the name and what stands.
    QString spoken(const QString &name) const;
    // The row's second line: "Nothing of theirs on this chapter", "Writing the summary…",
    // the headline, or "N verses · W words".
    QString detailLine() const;
    // The row's tag: "Writing…", "On this device", "Written", or empty.
    QString tag() const;
};

// Decides in this order: held in this session → onDevice; a run under way → writing; no
// item → none; a ready item → ready; else unwritten.
ChapterSummaryStanding chapterStanding(ChapterSummaryService &service, const QString &bookId, int chapter, const QString &commentatorId,
    const std::optional<ChapterQuoteItem> &item);

// Whether a comparison can be made: "Needs two summaries written · none yet", "… · <name>'s
// is ready", "N summaries ready".
QString compareReadinessLine(const QStringList &readyNames);

// This session holds the summary in memory.
bool chapterSummaryOnDevice(ChapterSummaryService &service, const QString &commentatorId, const QString &bookId, int chapter);
