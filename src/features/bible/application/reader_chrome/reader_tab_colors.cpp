/*
 * Chooses every ink from the live palette on each call: the idle ink measures the secondary text
 * before accepting it, and the others leave the choice to shared colour functions.
 */
#include "features/bible/application/reader_chrome/reader_tab_colors.h"

#include "shared/state/app_colors.h"

Color ReaderTabColors::idleInk()
{
    const Color secondary = AppColors::textSecondary();
    return contrastRatio(secondary, AppColors::surface()) >= 4.5 ? secondary : legibleOn(AppColors::surface());
}

Color ReaderTabColors::sliver()
{
    return controlToneOn(AppColors::background());
}

Color ReaderTabColors::onFill()
{
    return readableHueOn(AppColors::primary(), AppColors::background(), 4.5);
}

Color ReaderTabColors::barInk()
{
    return accentOn(AppColors::surface());
}
