/*
 * Turns plain flags, colours and strings into the reveal card's look and wording, keeping no
 * state. A caller first reduces its scene and palette flags to a style, then passes that style
 * with the app's slots to get the colours. The two text builders depend on neither step.
 */
#include "features/living_scene/application/keyword_reveal_style.h"

KeywordRevealStyle keywordRevealStyle(bool onScene, bool paletteDark)
{
    if (onScene) {
        return KeywordRevealStyle::onScene;
    }
    return paletteDark ? KeywordRevealStyle::dark : KeywordRevealStyle::light;
}

KeywordRevealColors KeywordRevealColors::of(KeywordRevealStyle style, const AppColorSlots &palette)
{
    switch (style) {
    case KeywordRevealStyle::onScene:
        return {Color::rgb(0x0A121E), Color::rgb(0x34C759), Color::rgb(0xE5484D), Color::rgb(0xF1EADB), Color::rgb(0xCFC6B5),
            Color::rgb(0xD9B46A)};
    case KeywordRevealStyle::light:
        return {palette.background, Color::rgb(0x2F7D4A), Color::rgb(0xA9562B), Color::rgb(0x2A2419), Color::rgb(0x4F4636),
            Color::rgb(0x7A5A22)};
    // Dark leaves the switch for the return below, which takes both text colours from the palette,
    // where light takes just the background.
    case KeywordRevealStyle::dark:
        break;
    }
    return {palette.background, Color::rgb(0x34C759), Color::rgb(0xE5484D), palette.text, palette.textSecondary, Color::rgb(0xD9B46A)};
}

QString keywordRevealHeader(bool correct, const QString &answerLetter, const QString &reference)
{
    if (correct) {
        return QStringLiteral("CORRECT · ") + reference;
    }
    return QStringLiteral("ANSWER: ") + answerLetter + QStringLiteral(" · ") + reference;
}

QString keywordRevealEchoLine(const QString &echo)
{
    return QStringLiteral("ECHO · ") + echo.toUpper();
}
