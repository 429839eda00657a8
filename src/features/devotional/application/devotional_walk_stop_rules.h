#pragma once

#include "constants/study_language.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/devotional_step.h"
#include "models/commentary_category.h"
#include "models/letters/letter.h"
#include "services/commentary/commentary_voice.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// What the stops of the devotional walk show, worked out away from their cards.

// The scripture hero's two colours: the accent is the step kind's colour
// (devotionalStepKindColor, the scripture colour for a kind it does not know); the base
// is #0E0B1A blended 20 % of the way towards it.
struct DevotionalHeroColors
{
    Color accent;
    Color base;

    bool operator==(const DevotionalHeroColors &) const = default;
};
DevotionalHeroColors devotionalHeroColors(DevotionalStepKind kind);

// The hero's button: white with the label and arrow in the accent blended 40 % towards
// black, or, once the step is done today, white at 14 % with a check and white text.
struct DevotionalHeroButtonLook
{
    QString label;
    Color fill;
    Color foreground;
    bool check = false;

    bool operator==(const DevotionalHeroButtonLook &) const = default;
};
DevotionalHeroButtonLook devotionalHeroButtonLook(bool done, Color accent, StudyLanguage language);

// The hero's minutes: the number and " min" in both languages.
QString devotionalHeroMinutes(int minutes);

// The line under a commentator's name: "Puritans · on Psalm 23:1", or in Spanish the same
// English category label, " · sobre " and the citation with the Spanish book name.
QString devotionalCommentaryLine(CommentaryCategory category, const QString &citation, StudyLanguage language);

// Under a quoted letter's author: the short title (the title without one), then " · " and
// the year written only when it is known.
QString devotionalQuoteSourceLine(const Letter &letter);

// What the collect stop shows for the variant chosen: the modern text only when the
// collect has one and `modern` is chosen; the toggle only when a modern text exists; the
// footer is the modern rendering's label while it shows and the label is not empty, else
// the prayer book's name.
struct DevotionalCollectShown
{
    QString text;
    QString footer;
    bool showsModern = false;
    bool showsToggle = false;

    bool operator==(const DevotionalCollectShown &) const = default;
};
DevotionalCollectShown devotionalCollectShown(
    const Collect &collect, CommentaryTranslationVariant variant, const QString &work, const QString &modernLabel);

// The prayer book opened at the collect: "/confessions/bcp-1662-collects?section=collect-"
// and the id, which goes in as an encoded query value (an id cannot add parameters).
QString collectReaderRoute(const Collect &collect);
