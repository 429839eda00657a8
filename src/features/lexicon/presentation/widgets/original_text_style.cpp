/*
 * Builds the font, line height and colour of the interlinear's English, Hebrew and Greek text from
 * the reader's preferences. Each call reads the preferences and the text colour afresh and keeps
 * nothing, so a caller has to ask again after either changes.
 */
#include "features/lexicon/presentation/widgets/original_text_style.h"

#include "constants/bible_translations.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"

namespace {

constexpr double kInterlinearEnglishPx = 17;
constexpr double kInterlinearEnglishLineHeight = 1.65;
constexpr double kInterlinearHebrewPx = 24;
constexpr double kInterlinearHebrewLineHeight = 1.8;
constexpr double kInterlinearGreekPx = 20;
constexpr double kInterlinearGreekLineHeight = 1.6;

} // namespace

OriginalTextStyle originalTextEnglishStyle(const ReadingPreferencesStore &reading)
{
    return {applyReadingFont(reading.fontFamily(), fontPx(kInterlinearEnglishPx), reading.fontWeight()), kInterlinearEnglishLineHeight,
        AppColors::text()};
}

OriginalTextStyle originalTextScriptStyle(const ReadingPreferencesStore &reading, bool hebrew)
{
    if (hebrew) {
        // The Hebrew font goes through the "wlc" translation's choice, since the reader's family
        // may lack Hebrew. No weight is passed for either script.
        const QString fontId = verseFontId(translationById(QStringLiteral("wlc")), reading.fontFamily());
        return {applyReadingFont(fontId, fontPx(kInterlinearHebrewPx)), kInterlinearHebrewLineHeight, AppColors::text()};
    }
    return {applyReadingFont(reading.fontFamily(), fontPx(kInterlinearGreekPx)), kInterlinearGreekLineHeight, AppColors::text()};
}
