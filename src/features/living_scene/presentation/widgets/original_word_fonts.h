#pragma once

#include "features/living_scene/application/original_word.h"

#include <QFont>
#include <QTextOption>

// The face an original-language word is shown in: Noto Serif Hebrew for Hebrew, the
// serif list Georgia, Times New Roman, serif for Greek and for every Latin line beside it.
QFont originalWordFont(bool hebrew, double px, QFont::Weight weight = QFont::Normal);
QFont originalWordSerif(double px, bool italic = false, QFont::Weight weight = QFont::Normal);
// Centred, right to left for Hebrew and left to right otherwise, never wrapped.
QTextOption originalWordOption(bool hebrew);
