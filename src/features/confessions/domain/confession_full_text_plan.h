#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

// How the full-text view prints a selection of a document: one block per section whose
// text is not blank, with the headings its kind calls for. Headings:
// - a liturgy, or a section with a title: the section's label and title; a liturgy's
//   section that starts a chapter also carries the chapter's title as a service heading;
// - an untitled section of another kind than a creed: in a chapter of several sections,
//   its label as a section heading (with the chapter's label and title when it starts the
//   chapter); in a chapter of one section, the chapter's label and title when it starts
//   the chapter, else none;
// - an untitled section of a creed: none.
// The first block of a creed opens with a drop capital.

enum class ConfessionFullTextHeadingKind {
    none,
    heading, // `label` over `title`
    sectionHeading, // the chapter's label and title (when given) over the section's `label`
};

struct ConfessionFullTextBlock
{
    ConfessionSection section;
    // The wording shown, trimmed.
    QString text;
    std::optional<QString> serviceHeading;
    ConfessionFullTextHeadingKind headingKind = ConfessionFullTextHeadingKind::none;
    QString label;
    QString title;
    QString chapterLabel;
    QString chapterTitle;
    bool dropCapital = false;
    bool audioActive = false;
    // Pixels above the block: 0 for the first, 22 above one with a heading, 14 otherwise.
    int gapAbove = 0;

    bool hasHeading() const { return headingKind != ConfessionFullTextHeadingKind::none || serviceHeading.has_value(); }

    bool operator==(const ConfessionFullTextBlock &) const = default;
};

struct ConfessionFullTextGaps
{
    static constexpr int kWithHeading = 22;
    static constexpr int kWithoutHeading = 14;
};

QList<ConfessionFullTextBlock> confessionFullTextPlan(const ConfessionDocument &document, const QList<ConfessionSection> &sections,
    bool useModern, const std::optional<QString> &activeAudioSectionId);
