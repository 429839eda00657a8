/*
 * Wraps a round hero button that opens a tour, and keeps the set of tours that can be opened. That
 * set is shared by all instances and consulted when a button is built.
 */
#include "shared/widgets/feature_tour_hero_button.h"

#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/page_header.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSet>

namespace {

QSet<int> &registeredTours()
{
    // Created empty on first use, so every tour counts as unregistered until setRegistered adds
    // it.
    static QSet<int> tours;
    return tours;
}

} // namespace

FeatureTourHeroButton::FeatureTourHeroButton(FeatureTour tour, QWidget *parent)
    : QWidget(parent)
    , m_tour(tour)
{
    setObjectName(QStringLiteral("FeatureTourHeroButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QPointer<FeatureTourHeroButton> self(this);
    m_button = new HeroCircleButton(
        QStringLiteral("info_outline"), FeatureTourButton::tooltipFor(tour),
        [self] {
            if (!self) {
                return;
            }
            openFeatureTour(self, self->m_tour);
        },
        this);
    row->addWidget(m_button);
    setFixedSize(HeroCircleButton::kSize, HeroCircleButton::kSize);
    // Checked only here: a tour must be registered before its button is built, as later changes to
    // the set neither show nor hide it.
    if (!isRegistered(tour)) {
        hide();
    }
}

bool FeatureTourHeroButton::isRegistered(FeatureTour tour)
{
    return registeredTours().contains(int(tour));
}

void FeatureTourHeroButton::setRegistered(FeatureTour tour, bool registered)
{
    if (registered) {
        registeredTours().insert(int(tour));
    } else {
        registeredTours().remove(int(tour));
    }
}
