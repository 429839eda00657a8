#include "features/devotional/presentation/widgets/devotional_letter_view.h"

#include <utility>

DevotionalLetterView::DevotionalLetterView(QString route, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
