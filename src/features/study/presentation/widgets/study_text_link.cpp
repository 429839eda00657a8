/*
 * Builds a flat QPushButton that looks like a link and passes its clicks to the given handler
 * through runGuarded.
 */
#include "features/study/presentation/widgets/study_text_link.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPushButton>

QPushButton *studyTextLink(const QString &text, double px, std::function<void()> onTap, QWidget *parent)
{
    auto *link = new QPushButton(text, parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(fontPx(px, QFont::Bold));
    QPalette palette = link->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    link->setPalette(palette);
    QObject::connect(link, &QPushButton::clicked, link, [onTap = std::move(onTap)] {
        // An empty handler makes the click do nothing, since calling an empty std::function would
        // throw std::bad_function_call.
        if (onTap) {
            runGuarded(onTap, QStringLiteral("[StudyTextLink]"));
        }
    });
    return link;
}
