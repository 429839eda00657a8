#pragma once

#include "utils/curves.h"

#include <QString>

// The timing of the short celebration a banked step plays (an inline card in the session,
// an overlay over the synthesis page): where the pop, the count-up and the fades stand at
// a value of the form's one animation, and the texts the flourish reads.
namespace DevotionalFlourishMotion {

inline constexpr int kCardMs = 1250;
inline constexpr int kOverlayMs = 1650;
inline constexpr int kContentSize = 168;

// 0 at or before `a`, 1 at or after `b`, else `curve` of (v − a) / (b − a).
double _phase(double v, double a, double b, const Curve &curve = Curves::ease());
// The integer nearest to a + (b − a) × x.
int _lerpInt(int a, int b, double x);

struct Frame
{
    // The content's scale about its centre.
    double scale = 1;
    // The count-up's progress, 0 … 1.
    double t = 1;
    // The whole view's opacity (the card never fades).
    double opacity = 1;
    // The backdrop's black alpha (0 for the card).
    double backdropAlpha = 0;
};

// The card pops to full size in its first third while the numbers count between 30 % and
// 78 %; with reduced motion scale and progress are final from the first frame.
Frame cardFrame(double v, bool reducedMotion);
// The overlay fades in and out at its ends around the same pop and count-up; reduced
// motion keeps only the fades.
Frame overlayFrame(double v, bool reducedMotion);

// "1 day streak", "7 day streak"; "Racha de 1 día", "Racha de 7 días".
QString streakLine(int streak, bool spanish);
// "2/3 today"; "2/3 hoy".
QString tallyText(int done, int total, bool spanish);

} // namespace DevotionalFlourishMotion
