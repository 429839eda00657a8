#pragma once

#include "models/pericope.h"
#include "shared/widgets/reader_lead_in_painter.h"

#include <memory>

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
