#include "features/devotional/presentation/widgets/devotional_catechism_view.h"

#include <utility>

DevotionalCatechismView::DevotionalCatechismView(QString route, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(route))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
