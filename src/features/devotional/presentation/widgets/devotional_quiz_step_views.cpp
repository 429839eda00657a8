#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"

#include <utility>

DevotionalLexiconQuizView::DevotionalLexiconQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_onSolved(std::move(onSolved))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DevotionalTopicQuizView::DevotionalTopicQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_onSolved(std::move(onSolved))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

DevotionalConfessionQuizView::DevotionalConfessionQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_onSolved(std::move(onSolved))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
