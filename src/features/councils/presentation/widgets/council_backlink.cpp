#include "features/councils/presentation/widgets/council_backlink.h"

CouncilBacklink::CouncilBacklink(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("council-backlink"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}
