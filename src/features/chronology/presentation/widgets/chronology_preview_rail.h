#pragma once

#include "models/pericope.h"

#include <QWidget>

#include <optional>

class ChronologyIndex;
class ChronologyRailBands;
class ChronologyRailCursor;
class ChronologyRailMeta;

// The date rail as the reading settings' sample shows it, inert: a 22 px strip of the era
// bands across the whole rail with the cursor at the passage's place (undated only for a
// passage before the record without a count from creation), a bottom border line in the
// border colour, and the label line of the passage without its hold state or "meanwhile".
class ChronologyPreviewRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStripHeight = 22;

    ChronologyPreviewRail(const ChronologyIndex *index, std::optional<Pericope> pericope, QWidget *parent = nullptr);

    ChronologyRailBands *bands() const { return m_bands; }
    ChronologyRailCursor *cursor() const { return m_cursor; }
    ChronologyRailMeta *meta() const { return m_meta; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChronologyRailBands *m_bands = nullptr;
    ChronologyRailCursor *m_cursor = nullptr;
    ChronologyRailMeta *m_meta = nullptr;
};
