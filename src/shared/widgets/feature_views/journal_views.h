#pragma once

#include <QString>

#include <functional>
#include <optional>

class JournalTabController;
class QWidget;
enum class JournalRefsMode;

// What other features show of the journal (features/journal), filled by
// `installFeatureViews`.

// The four tabs of an entry as the two-by-two grid whose thumb follows `controller`.
struct JournalSegmentedGridView
{
    static constexpr const char *name = "journal segmented grid";
    using Signature = QWidget *(JournalTabController &controller, QWidget *parent);
};

// The references tab's mode pills with their counts; `onSelect` takes the chosen mode.
struct JournalRefsModePillsView
{
    static constexpr const char *name = "journal refs mode pills";
    using Signature = QWidget *(JournalRefsMode mode, int passages, int theologians, int words, int topics,
        std::function<void(JournalRefsMode)> onSelect, QWidget *parent);
};

// A cited author's row: icon, title, quotation and link label; `chevron` as given.
struct JournalCitationRowView
{
    static constexpr const char *name = "journal citation row";
    using Signature = QWidget *(QString icon, QString title, QString subtitle, QString link, bool chevron, QWidget *parent);
};

// A studied word's (or a topic's) row: title, subtitle, body and icon; `chevron` as given.
struct JournalWordRowView
{
    static constexpr const char *name = "journal word row";
    using Signature = QWidget *(QString title, QString subtitle, QString body, QString icon, bool chevron, QWidget *parent);
};
