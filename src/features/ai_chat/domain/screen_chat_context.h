#pragma once

#include <QString>

// What a screen tells the study assistant about itself when it opens the assistant: a
// label, a one-line description, a plain-text summary (cut when sent) and the hint of the
// input field.
//
// Stand-in: the assistant sheet itself only shows the prompt until the assistant lands.
struct ScreenChatContext
{
    static constexpr int kSummaryLimit = 6000;

    QString label;
    QString description;
    QString summary;
    QString inputHint = QStringLiteral("Ask the study assistant…");

    // The summary as it is sent.
    QString sentSummary() const { return summary.left(kSummaryLimit); }

    bool operator==(const ScreenChatContext &) const = default;
};
