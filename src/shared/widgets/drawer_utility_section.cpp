#include "shared/widgets/drawer_utility_section.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QVBoxLayout>

DrawerUtilitySection::DrawerUtilitySection(const QString &title, QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
{
    setObjectName(QStringLiteral("DrawerUtilitySection"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(16), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_title = plainTextLabel(title, fontPx(16, QFont::Bold), AppColors::text(), card, true);
    column->addWidget(m_title);
    body->setParent(card);
    column->addWidget(body);
}
