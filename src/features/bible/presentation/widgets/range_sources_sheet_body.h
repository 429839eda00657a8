#pragma once

#include "features/bible/domain/passage_copy.h"

#include <QWidget>

#include <functional>

class BibleInspectorSurfaceFrame;
class ReaderActionButton;

// Stand-in for the range sheet until the verse and range sheets bring theirs: the range's
// reference with a close button over "Copy", "Share" and "New study". Always a bottom
// sheet, in the reader's surface frame at 0.55 of the height (0.85 belongs to an open
// multi-reference analysis, which it has not yet), the frame's bottom pulled 45 px lower.
class RangeSourcesSheetBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeightFactor = 0.55;
    static constexpr double kBottomInsetAdjust = -45.0;

    struct Actions
    {
        std::function<void()> close;
        std::function<void()> copy;
        std::function<void()> share;
        std::function<void()> newStudy;
    };

    RangeSourcesSheetBody(const StudyRange &range, const QString &reference, Actions actions, QWidget *parent = nullptr);

    const StudyRange &range() const { return m_range; }
    QList<ReaderActionButton *> actionButtons() const { return m_buttons; }
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }

private:
    StudyRange m_range;
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    QList<ReaderActionButton *> m_buttons;
};
