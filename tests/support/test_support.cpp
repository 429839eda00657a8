#include "test_support.h"

#include "config/build_config.h"

namespace TestSupport {

QString sourceRoot()
{
    return QString::fromUtf8(BuildConfigValues::kSourceAssetRoot);
}

QString generatedAssetRoot()
{
    return QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot);
}

} // namespace TestSupport
