#include "emu_local_run_storage.h"

#include "backend_emulator.h"

#include "services/asset_packs/asset_pack.h"
#include "utils/json.h"

void EmuLocalRunStorage::seed(BackendEmulator &emulator)
{
    // Build 0 is below every build, so no build is offered; the note says why it is there.
    const Json manifest{{"build", 0}, {"note", "The local backend publishes no desktop build."}};
    emulator.putObject(QString::fromLatin1(kDesktopBuildsBucket), QString::fromLatin1(kDesktopManifest), toJsonBytes(manifest),
        QByteArrayLiteral("application/json"));
    const QByteArray emptyList = toJsonBytes(Json{{"version", 1}, {"files", Json::array()}});
    for (const AssetPack &pack : assetPacks()) {
        emulator.putObject(QString::fromLatin1(kAssetPacksBucket), pack.id + QStringLiteral("/files.json"), emptyList,
            QByteArrayLiteral("application/json"));
    }
}
