/*
 * Sets the three fields back to their in-class initial values.
 */
#include "services/onboarding/welcome_carousel_memory.h"

void WelcomeCarouselMemory::reset()
{
    m_page = 0;
    m_themePickerOffset = 0;
    m_themeTeaserPlayed = false;
}
