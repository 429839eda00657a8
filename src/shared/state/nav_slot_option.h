#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class IconStyle { Outlined, Rounded };

// One tab a bottom-bar slot can open, with the glyph that stands for it.
struct NavSlotOption
{
    int tab = 0;
    // The Material symbol drawn when there is no SVG asset ("local_fire_department").
    QString iconName;
    IconStyle iconStyle = IconStyle::Outlined;
    // Short label under the glyph.
    QString label;
    // Replaces the icon when present ("assets/icons/letter.svg").
    std::optional<QString> svgAsset;
    // The SVG is drawn at this fraction of the glyph size.
    double glyphScale = 1.0;
};

// The sixteen options in the order they are offered, which is also the order fallback
// tabs are taken in. The Bible (2), the library (4) and the councils (11) are not offered:
// the Bible is the fixed middle seal.
const QList<NavSlotOption> &navSlotOptions();

// Whether the tab's page opens in this build: a pinned creed's document ships its text or
// is installed; every other tab's page always does. An option whose page would only say
// "Unable to load this document." is not offered.
bool navSlotOpens(int tab);
