#pragma once

#include <QString>

#include <optional>

class LocationNavigator;

// The reader route: "/bible" with `book`, `chapter`, `verse`, `translation`, `drawer`,
// `tab` and `flash`, the one way every feature opens the reader at a place.

struct BibleAtOptions
{
    // A drawer tab key ("commentaries", "interlinear").
    std::optional<QString> drawerTab;
    // Flash the verse on landing. Callers that know no verse pass verse 1 without it.
    bool flash = true;
    bool openDrawer = false;
    // The translation to read in, written right after the verse; none keeps the reader's.
    std::optional<QString> translationId = {};
};

// "/bible?book=john&chapter=3&verse=16", then "&translation=", "&drawer=open", "&tab=" and the
// landing flash as the options ask. Values are percent-encoded, which leaves the valid ids (lower-case
// letters, digits and hyphens) as they are and keeps any other text from changing the query.
QString bibleAtLocation(const QString &bookId, int chapter, int verse, const BibleAtOptions &options = {});

// "/bible?book=john&chapter=4&translation=kjv": a chapter from its top, as the reader's own
// chapter steps go there. Values are percent-encoded as above.
QString bibleChapterLocation(const QString &bookId, int chapter, const QString &translationId);

// Opens the reader at a verse, replacing the current location (never pushed above it).
void openBibleAt(LocationNavigator &router, const QString &bookId, int chapter, int verse, const BibleAtOptions &options = {});

// The first verse of a passage id as the study store writes them ("john_3_16-18",
// "1-samuel_17_45"): none for an id that is not of that form.
struct PassagePlace
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool operator==(const PassagePlace &) const = default;
};
std::optional<PassagePlace> passagePlaceOf(const QString &passageId);
