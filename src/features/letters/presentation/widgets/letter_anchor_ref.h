#pragma once

#include "shared/widgets/reader_row.h"

#include <QString>

#include <functional>

// Stand-in: the record only. One anchor of the contents aids of a long page: the key of
// the place it leads to, its label, whether it is drawn as a heading (larger, with more
// space above), whether the part of the label before " · " is drawn extra bold, and what
// runs before the page scrolls there. The aids that take it come with the letter reader.
struct LetterAnchorRef
{
    AnchorKey targetKey;
    QString label;
    bool heading = false;
    bool lead = false;
    std::function<void()> onJump;
};
