#include "features/devotional/presentation/widgets/devotional_passage_view.h"

#include <utility>

DevotionalPassageView::DevotionalPassageView(
    QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, QString headerLabel, QWidget *parent)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_focusStart(focusStart)
    , m_focusEnd(focusEnd)
    , m_headerLabel(std::move(headerLabel))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
