#include "features/devotional/presentation/widgets/devotional_hymn_view.h"

#include <utility>

DevotionalHymnView::DevotionalHymnView(QString route, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
