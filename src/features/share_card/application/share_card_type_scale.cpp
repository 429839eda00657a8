/*
 * Turns the length of a text into a type size through step tables, one for each kind of text. The
 * steps are upper bounds tested in ascending order and the first match wins, so a new step must
 * keep that order. Font ids matter just for line heights, where blackletter gets more room.
 */
#include "features/share_card/application/share_card_type_scale.h"

#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_fonts.h"

#include <algorithm>

double shareCardBodyFactor(int length)
{
    if (length <= 39) {
        return 1.75;
    }
    if (length <= 69) {
        return 1.3;
    }
    if (length <= 100) {
        return 1.0;
    }
    if (length <= 180) {
        return 0.9;
    }
    if (length <= 280) {
        return 0.78;
    }
    if (length <= 420) {
        return 0.66;
    }
    if (length <= 560) {
        return 0.56;
    }
    if (length <= 720) {
        return 0.48;
    }
    return 0.42;
}

double shareCardBodySize(int length, double baseSize, double minSize)
{
    const double size = baseSize * shareCardBodyFactor(length);
    // With a base of 20 and a minimum of 12, 500 characters give 11.2 and are raised to 12. At 420
    // characters the minimum does not apply, and 13.2 stands as computed.
    return length > 420 ? std::max(size, minSize) : size;
}

double shareCardBodyLineHeight(double styleLineHeight, const QString &fontId)
{
    return isBlackletter(fontId) ? styleLineHeight + 0.12 : styleLineHeight;
}

double shareCardMarginSize(int length)
{
    if (length <= 100) {
        return 22;
    }
    if (length <= 180) {
        return 19;
    }
    if (length <= 280) {
        return 16.5;
    }
    if (length <= 420) {
        return 14.5;
    }
    if (length <= 560) {
        return 12.5;
    }
    if (length <= 720) {
        return 11;
    }
    return 9.5;
}

double shareCardMarginLineHeight(const QString &fontId)
{
    return isBlackletter(fontId) ? 1.5 : 1.4;
}

double shareCardIlluminatedSize(int length)
{
    if (length <= 100) {
        return 20;
    }
    if (length <= 180) {
        return 17;
    }
    // This step ends at 300, not at 280 as in the body and Margin tables.
    if (length <= 300) {
        return 15;
    }
    if (length <= 420) {
        return 13;
    }
    if (length <= 560) {
        return 11.5;
    }
    if (length <= 720) {
        return 10.5;
    }
    return 9.5;
}

double shareCardLemmaSize(const QString &lemma, double lemmaBase)
{
    // Counting clusters keeps combining marks from shrinking a word: a letter with its accents
    // counts once. Twelve clusters with a base of 40 give 32.
    const int clusters = graphemeClusterCount(lemma);
    if (clusters <= 10) {
        return lemmaBase;
    }
    return clusters <= 16 ? lemmaBase * 0.8 : lemmaBase * 0.62;
}

double shareCardGlossSize(int length)
{
    if (length <= 90) {
        return 17;
    }
    return length <= 160 ? 15 : 13;
}
