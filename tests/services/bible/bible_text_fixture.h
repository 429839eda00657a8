#pragma once

#include "services/assets/asset_source.h"
#include "utils/json.h"

// A small "kjv" translation for text-service tests: an index of John, Psalms and Jude
// and their book files (a few chapters and verses each).
namespace BibleTextFixture {

inline const QString kJohn316 = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth "
                                               "in him should not perish, but have everlasting life.");
inline const QString kJohn317
    = QStringLiteral("For God sent not his Son into the world to condemn the world; but that the world through him might be saved.");
inline const QString kJohn318
    = QStringLiteral("He that believeth on him is not condemned: but he that believeth not is condemned already.");

Json kjvIndex();
Json johnBook(const QString &translation = QStringLiteral("KJV"));
Json psalmsBook();
Json judeBook();

// Adds index and books under "assets/bible/translations/kjv/".
void addKjv(FakeAssetSource &assets);

} // namespace BibleTextFixture
