#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QString>

// The three looks of the keyword reveal card: over a living scene, on the app's light
// palette, and on its dark one.
enum class KeywordRevealStyle { onScene, light, dark };

// The card over a scene whatever the palette; else light or dark as the palette is.
KeywordRevealStyle keywordRevealStyle(bool onScene, bool paletteDark);

// Every colour of the card for one style; the app's slots fill the palette's entries.
struct KeywordRevealColors
{
    // The radial wash behind the card.
    Color base;
    Color headerCorrect;
    Color headerWrong;
    Color lemma;
    Color transliteration;
    Color echo;

    static KeywordRevealColors of(KeywordRevealStyle style, const AppColorSlots &palette);

    friend bool operator==(const KeywordRevealColors &, const KeywordRevealColors &) = default;
};

// "CORRECT · GEN 2:8" for a right pick, else "ANSWER: C · GEN 2:8"; the fixed part stays
// with an empty reference.
QString keywordRevealHeader(bool correct, const QString &answerLetter, const QString &reference);

// "ECHO · GENESIS 2:9".
QString keywordRevealEchoLine(const QString &echo);
