#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where a portrait reference that came from outside (a catalogue row, a manifest, a
// downloaded letter or commentary) may be read from: a built-in asset ("assets/…" with a
// safe path), an http or https address, or a file inside one of the app's
// downloaded-content folders below the documents folder. Anything else is a placeholder
// and is never read.
enum class PortraitSource { placeholder, asset, address, deviceFile };

// The folders below the documents folder whose files a portrait may be.
const QStringList &portraitContentFolders();

// `documents`: the documents folder; empty when there is none (no file is then read).
PortraitSource portraitSourceOf(const std::optional<QString> &reference, const QString &documents);
