#pragma once

// Taps on the study workspace's topic picker, as a pointer does: the row is brought into
// view and pressed and released at its middle.

#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "shared/widgets/reader_scroll_view.h"
#include "ui_test_support.h"

inline bool tapPickerTopic(PassageTopicPicker *picker, const QString &topicId)
{
    PassageTopicPickerRow *row = picker ? picker->revealRow(topicId) : nullptr;
    if (!row) {
        return false;
    }
    for (const RowSlot &slot : picker->list()->rowsInViewport()) {
        if (slot.row == row) {
            TestSupport::tapAt(picker->list()->viewport(), QPointF(picker->list()->viewport()->width() / 2.0, slot.top + 20));
            return true;
        }
    }
    return false;
}

// The picker of the popup on top of `navigator`'s routes, or null.
template<typename NavigatorT>
PassageTopicPicker *topicPickerOnTop(const NavigatorT &navigator)
{
    auto *route = qobject_cast<PopupRoute *>(navigator.topRoute());
    return route && route->content() ? route->content()->template findChild<PassageTopicPicker *>() : nullptr;
}
