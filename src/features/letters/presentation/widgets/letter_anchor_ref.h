#pragma once

#include "shared/widgets/reader_row.h"

#include <QString>

#include <functional>

// One anchor of a long reading page, built by the page: the key of the row spot it stands
// for (the page keeps the same key for the same spot across rebuilds), its label in the
// rail, the "Contents" sheet and the quick scroller's bubble, whether it opens a group
// (more room above, a larger and stronger label), whether the part of the label before
// the first " · " is drawn extra bold, and what runs when the user jumps to it, before
// the page scrolls.
struct LetterAnchorRef
{
    AnchorKey key;
    QString label;
    bool isHeading = false;
    bool emphasizeLead = false;
    std::function<void()> onJump;
};
