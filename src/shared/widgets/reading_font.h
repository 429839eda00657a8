#pragma once

#include <QFont>
#include <QString>

#include <optional>

class AssetSource;

// Drawing text in a reading font. Fonts come from fontconfig (the families the setup
// installs) and, for the families no Debian package has, from the built-in assets, which
// are registered the first time a family is asked for; "KJV1611" is the app's own font,
// used by name.

// The toolkit weight of 100..900 in steps of 100; Normal for any other value.
QFont::Weight readingFontWeight(int weight);

// `font` in the reading font `fontId`, at `weight` when one is given. "system" and an
// empty id keep the default family; a family fontconfig does not have leaves the family
// as it was.
QFont applyReadingFont(const QString &fontId, QFont font, std::optional<int> weight = std::nullopt);

// `font` in the reading font `fontId` at its own weight, for a glimpse of the font (a row
// of the font sheet): of a family the built-in assets carry, only the face at that weight
// is registered, and the family's other faces wait for applyReadingFont.
QFont applyReadingFontFace(const QString &fontId, QFont font);

// `font` in the reading font when that font has Greek and Hebrew, else unchanged: original
// words keep the default family unless the reading font can draw them.
QFont applyOriginalLanguageFont(const QString &fontId, QFont font);

// Registers a family the built-in assets carry, once per process (later calls answer at
// once). True when at least one of its files registered; false for a family the assets
// do not carry. A family whose files name their face otherwise ("KJV1611" over the Fell
// types, Bitter's files as "Bitter Thin") is substituted by that face.
bool ensureStagedReadingFont(const QString &family, AssetSource *assets = nullptr);
bool isStagedReadingFont(const QString &family);

// Loads the font's glyphs before the first frame needs them.
void warmReadingFont(const QString &fontId, int weight);

// Lists the desktop's fonts once, on a worker, as the app starts: the first text measured
// would list them itself, a large part of the first frame. The font database locks itself,
// so a text measured before the listing ends waits for it rather than making it again. The
// same worker then looks up the default font's fallback families, which the toolkit keeps.
void warmFontDatabase();
