#pragma once

#include "models/topic_suggestion.h"
#include "shared/widgets/press_bounce.h"

#include <functional>

// A suggested topic as a pill on the light surface with a primary border at 50 %: a plus
// (14 px, primary), 4 px, and the name at 12.5 px, weight 600, inside 10 px across and
// 6 px down. A tap runs the action.
class SuggestionChip : public PressableBase
{
    Q_OBJECT

public:
    SuggestionChip(TopicSuggestion suggestion, std::function<void()> onTap, QWidget *parent = nullptr);

    const TopicSuggestion &suggestion() const { return m_suggestion; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    TopicSuggestion m_suggestion;
};
