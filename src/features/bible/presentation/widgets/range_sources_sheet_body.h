#pragma once

#include "features/bible/domain/passage_copy.h"

#include <QWidget>

#include <functional>

class ReaderActionButton;

// Stand-in for the range sheet until the verse and range sheets bring theirs: the range's
// reference with a close button over "Copy", "Share" and "New study".
class RangeSourcesSheetBody : public QWidget
{
    Q_OBJECT

public:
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

private:
    StudyRange m_range;
    QList<ReaderActionButton *> m_buttons;
};
