#pragma once

#include "models/pericope.h"
#include "shared/widgets/reader_lead_in_painter.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What other features show of the chronology (features/chronology), filled by
// `installFeatureViews`. Which books each card covers is asked of the chronology's
// domain (`ChronologyCharts::patriarchsCoverBook`, `synchronismCoversBook`).

// The insights page's card of the patriarchs' lives; hidden until its data loads.
struct PatriarchCardView
{
    static constexpr const char *name = "patriarch card";
    using Signature = QWidget *();
};

// The insights page's "Kings & Prophets" card; hidden until its data loads.
struct SynchronismCardView
{
    static constexpr const char *name = "synchronism card";
    using Signature = QWidget *();
};

// The card the reader paints before the first passage of an era: the era's number, name,
// years and reading note, three events of the wider world and "Open this era", whose press
// the reader handles.
struct EraGatewayCardView
{
    static constexpr const char *name = "era gateway card";
    using Signature = std::shared_ptr<const ReaderLeadInPainter>(BibleEra era);
};

class ChronologyIndex;
class HarmonyIndex;
class QFont;
class ReaderChronologyRail;
class ReadingPreferencesStore;
class TickerProvider;
class Scheduler;

// The reader's date rail over `index` (the app's when null).
struct ChronologyRailView
{
    static constexpr const char *name = "chronology rail";
    using Signature = ReaderChronologyRail *(const ChronologyIndex *index);
};

// The heading before a dated passage in the running text: its title and date, laid out in
// the reading font at the reading size.
struct PericopeHeadingView
{
    static constexpr const char *name = "pericope heading";
    using Signature = std::shared_ptr<const ReaderLeadInPainter>(Pericope pericope, QFont readingFont, double textSize);
};

// Opens the Meanwhile sheet of `pericope` on the root navigator of `context`, keeping the
// screen above `ceiling` in view; a picked row closes it and goes to `onOpen`. Null
// indexes and store are the app's.
struct MeanwhileSheetView
{
    static constexpr const char *name = "meanwhile sheet";
    using Signature = void(QWidget *context, std::function<void(const Pericope &)> onOpen, Pericope pericope, double ceiling,
        const ChronologyIndex *chronology, const HarmonyIndex *harmony, ReadingPreferencesStore *reading);
};

// The reading settings' inert date rail over a loaded `index`: the era bands across the
// whole rail (22 px, no window, no highlights) with the cursor at `pericope`'s place (or
// none), a bottom border line, then the rail's label line for the passage.
struct ChronologyPreviewRailView
{
    static constexpr const char *name = "chronology preview rail";
    using Signature = QWidget *(const ChronologyIndex *index, std::optional<Pericope> pericope);
};
