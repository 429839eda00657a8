#pragma once

#include <QString>

// What a screen tells the study assistant about itself when it opens the assistant: a
// short label, a one-sentence description, its content as plain text and the hint of the
// assistant's input while it is open there. Each screen writes its own wording.
struct ScreenChatContext
{
    static constexpr int kSummaryLimit = 6000;

    QString label;
    QString description;
    QString summary;
    // Not sent; the panel shows "Ask the study assistant…" when empty.
    QString hint;

    // The summary as it is sent: unchanged up to 6000 UTF-16 units, else its first 6000
    // followed by "\n\n[truncated — N more chars]".
    QString trimmedSummary() const
    {
        if (summary.size() <= kSummaryLimit) {
            return summary;
        }
        return summary.left(kSummaryLimit) + QStringLiteral("\n\n[truncated — ") + QString::number(summary.size() - kSummaryLimit)
            + QStringLiteral(" more chars]");
    }

    bool operator==(const ScreenChatContext &) const = default;
};
