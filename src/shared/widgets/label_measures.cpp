/*
 * Measurements are held against a snapshot of the label's properties, so holdFor() has to run
 * before anything is read or kept: a differing snapshot empties the lot.
 */
#include "shared/widgets/label_measures.h"

#include <QLabel>

bool LabelMeasures::holdFor(const QLabel &label)
{
    Source now{label.text(), label.font(), label.contentsMargins(), label.margin(), label.indent(),
        int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0), label.minimumSize()};
    if (m_source && *m_source == now) {
        return true;
    }
    forget();
    m_source = std::move(now);
    return false;
}

void LabelMeasures::forget()
{
    m_source.reset();
    hint.reset();
    minimum.reset();
    m_count = 0;
    m_next = 0;
}

std::optional<int> LabelMeasures::height(int width) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_heights[i].first == width) {
            return m_heights[i].second;
        }
    }
    return std::nullopt;
}

void LabelMeasures::keep(int width, int height)
{
    // The slots are used in a ring: a fifth width overwrites the first. Duplicates are not looked
    // for, so ask height() first.
    m_heights[m_next] = {width, height};
    m_next = (m_next + 1) % int(m_heights.size());
    m_count = std::min(m_count + 1, int(m_heights.size()));
}
